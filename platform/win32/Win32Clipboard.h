#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/canvas/Canvas.h"
#include "platform/clipboard.h"

namespace tarnwick::win32 {

// The system clipboard's Unicode text, "Rich Text Format", device-independent bitmaps (CF_DIB)
// and enhanced metafiles (CF_ENHMETAFILE). A bitmap is handed over as PNG bytes, which the canvas
// reads and writes; a picture as the bytes of an EMF file.
class Win32Clipboard final : public platform::Clipboard {
 public:
  // Without a canvas, bitmaps cannot be converted and each attempt is an error.
  explicit Win32Clipboard(const platform::Canvas* canvas = nullptr);
  ~Win32Clipboard() override;
  Win32Clipboard(const Win32Clipboard&) = delete;
  Win32Clipboard& operator=(const Win32Clipboard&) = delete;

  void Clear() override;
  bool Has(platform::ClipFormat format) const;
  void SetText(std::u16string_view text) override;
  std::optional<std::u16string> GetText() const override;
  void SetRtf(std::string_view rtf) override;
  std::optional<std::string> GetRtf() const override;
  void SetImage(platform::ClipFormat format, platform::ClipImage image) override;
  std::optional<platform::ClipImage> GetImage(platform::ClipFormat format) const override;

 private:
  void Put(unsigned format, const void* data, size_t size);
  // Hands a GDI object (a metafile) to the clipboard, which owns it from then on.
  void PutHandle(unsigned format, void* handle);
  std::optional<std::string> Take(unsigned format) const;
  const platform::Canvas& Codec() const;
  std::optional<platform::ClipImage> GetBitmap() const;
  std::optional<platform::ClipImage> GetMetafile() const;
  const platform::Canvas* canvas_;
  void* owner_ = nullptr;  // a message-only window: the clipboard keeps data only for an owner
  unsigned rtfFormat_ = 0;
};

// True when the bytes begin as an enhanced metafile does.
bool IsEnhMetafile(std::string_view bytes);

}  // namespace tarnwick::win32
