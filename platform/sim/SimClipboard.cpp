/*
 * Keeps one optional value per clipboard format in memory, with each setter replacing only its own
 * format and Clear emptying all four. Every getter and setter, and Clear, first calls CheckFree,
 * which throws a permission error while SetHeld(true) is in effect, so callers see a busy
 * clipboard until SetHeld(false).
 */
#include "platform/sim/SimClipboard.h"

#include "base/error.h"

namespace tarnwick::sim {

using platform::ClipFormat;

void SimClipboard::CheckFree() const {
  if (held_) throw PlatformError(kErrPermissionDenied, "the clipboard is in use");
}

void SimClipboard::Clear() {
  CheckFree();
  text_.reset();
  rtf_.reset();
  bitmap_.reset();
  picture_.reset();
}

void SimClipboard::SetText(std::u16string_view text) {
  CheckFree();
  text_ = std::u16string(text);
}

std::optional<std::u16string> SimClipboard::GetText() const {
  CheckFree();
  return text_;
}

void SimClipboard::SetRtf(std::string_view rtf) {
  CheckFree();
  rtf_ = std::string(rtf);
}

std::optional<std::string> SimClipboard::GetRtf() const {
  CheckFree();
  return rtf_;
}

// Has skips CheckFree, so it still answers while the clipboard is held; only the Set and Get calls
// and Clear fail then.
bool SimClipboard::Has(ClipFormat format) const {
  switch (format) {
    case ClipFormat::kText:
      return text_.has_value();
    case ClipFormat::kRtf:
      return rtf_.has_value();
    case ClipFormat::kBitmap:
      return bitmap_.has_value();
    case ClipFormat::kPicture:
      return picture_.has_value();
  }
  return false;
}

void SimClipboard::SetImage(ClipFormat format, platform::ClipImage image) {
  CheckFree();
  if (format == ClipFormat::kBitmap) {
    bitmap_ = std::move(image);
  } else if (format == ClipFormat::kPicture) {
    picture_ = std::move(image);
  } else {
    // Only kBitmap and kPicture hold images; passing a text format throws here, while GetImage
    // returns empty for it instead.
    throw PlatformError(kErrInvalidArgument, "not an image format");
  }
}

std::optional<platform::ClipImage> SimClipboard::GetImage(ClipFormat format) const {
  CheckFree();
  if (format == ClipFormat::kBitmap) return bitmap_;
  if (format == ClipFormat::kPicture) return picture_;
  return std::nullopt;
}

}  // namespace tarnwick::sim
