#pragma once
// The system clipboard: one set of formats at a time. Writers clear it, then put each format
// they offer (Word's copy offers rich text, plain text and, for a shape, a picture); readers take
// the richest format they understand.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick::platform {

enum class ClipFormat { kText, kRtf, kBitmap, kPicture };

// A bitmap or picture on the clipboard, held as PNG bytes with its size in pixels.
struct ClipImage {
  std::string png;
  int32_t width = 0;
  int32_t height = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  virtual void Clear() = 0;

  virtual void SetText(std::u16string_view text) = 0;
  virtual std::optional<std::u16string> GetText() const = 0;
  // RTF is 7-bit text with escapes; kept as bytes.
  virtual void SetRtf(std::string_view rtf) = 0;
  virtual std::optional<std::string> GetRtf() const = 0;
  // kBitmap or kPicture.
  virtual void SetImage(ClipFormat format, ClipImage image) = 0;
  virtual std::optional<ClipImage> GetImage(ClipFormat format) const = 0;
};

}  // namespace tarnwick::platform
