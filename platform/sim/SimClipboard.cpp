#include "platform/sim/SimClipboard.h"

#include "base/error.h"

namespace tarnwick::sim {

using platform::ClipFormat;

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
  if (format == ClipFormat::kBitmap) {
    bitmap_ = std::move(image);
  } else if (format == ClipFormat::kPicture) {
    picture_ = std::move(image);
  } else {
    throw PlatformError(kErrInvalidArgument, "not an image format");
  }
}

std::optional<platform::ClipImage> SimClipboard::GetImage(ClipFormat format) const {
  if (format == ClipFormat::kBitmap) return bitmap_;
  if (format == ClipFormat::kPicture) return picture_;
  return std::nullopt;
}

}  // namespace tarnwick::sim
