#pragma once
#include "platform/codepage.h"

namespace tarnwick::win32 {

// Code pages through the system's conversion tables. The ANSI code page is the system's unless
// one is given (tests fix 936 whatever the system runs with).
class Win32CodePage : public platform::CodePage {
 public:
  Win32CodePage();
  explicit Win32CodePage(int32_t ansiCodePage) : ansi_(ansiCodePage) {}

  int32_t AnsiCodePage() const override { return ansi_; }
  void SetAnsiCodePage(int32_t codePage) { ansi_ = codePage; }
  bool Supports(int32_t codePage) const override;
  std::string Encode(std::u16string_view text, int32_t codePage,
                     platform::Unmappable mode = platform::Unmappable::kDefaultChar) const override;
  std::u16string Decode(std::string_view bytes, int32_t codePage) const override;

 private:
  int32_t ansi_;
};

}  // namespace tarnwick::win32
