/*
 * Counts open custom undo records: a start refuses names over 64 characters and adds one, and an
 * end subtracts one but never goes below zero.
 */
#include "platform/wordmodel/SimUndoRecord.h"

#include "base/error.h"

namespace tarnwick::sim::word {

void SimUndoRecord::StartCustomRecord(std::u16string_view name) {
  if (name.size() > kMaxNameLength)
    throw PlatformError(pw::kWdErrBadParameter, "an undo record's name is 64 characters at most");
  ++state_->level;
}

void SimUndoRecord::EndCustomRecord() {
  if (state_->level > 0) --state_->level;
}

}  // namespace tarnwick::sim::word
