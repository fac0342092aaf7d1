#pragma once
#include "platform/clipboard.h"

namespace tarnwick::win32 {

// The system clipboard's Unicode text and "Rich Text Format". Pictures come with the canvas.
class Win32Clipboard final : public platform::Clipboard {
 public:
  Win32Clipboard();
  ~Win32Clipboard() override;
  Win32Clipboard(const Win32Clipboard&) = delete;
  Win32Clipboard& operator=(const Win32Clipboard&) = delete;

  void Clear() override;
  bool Has(platform::ClipFormat format) const override;
  void SetText(std::u16string_view text) override;
  std::optional<std::u16string> GetText() const override;
  void SetRtf(std::string_view rtf) override;
  std::optional<std::string> GetRtf() const override;
  void SetImage(platform::ClipFormat format, platform::ClipImage image) override;
  std::optional<platform::ClipImage> GetImage(platform::ClipFormat format) const override;

 private:
  void Put(unsigned format, const void* data, size_t size);
  std::optional<std::string> Take(unsigned format) const;
  void* owner_ = nullptr;  // a message-only window: the clipboard keeps data only for an owner
  unsigned rtfFormat_ = 0;
};

}  // namespace tarnwick::win32
