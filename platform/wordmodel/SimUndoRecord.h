#pragma once
// Application.UndoRecord of the simulated Word (Word 2010 and later): whether a custom undo record
// is open. The simulated Word gathers nothing into it; a test opens one to see what the add-in
// does while a macro or another add-in holds one open.
#include <memory>

#include "platform/word/Word.h"

namespace tarnwick::sim::word {

namespace pw = platform::word;

// Open custom records, nested ones counted; shared by every UndoRecord handle of one Word.
struct UndoRecordState {
  int32_t level = 0;
};

class SimUndoRecord final : public pw::UndoRecord {
 public:
  // Word's limit on a record's name.
  static constexpr size_t kMaxNameLength = 64;

  explicit SimUndoRecord(std::shared_ptr<UndoRecordState> state) : state_(std::move(state)) {}
  bool IsRecordingCustomRecord() const override { return state_->level > 0; }
  void StartCustomRecord(std::u16string_view name) override;
  void EndCustomRecord() override;

 private:
  std::shared_ptr<UndoRecordState> state_;
};

}  // namespace tarnwick::sim::word
