#pragma once
#include "platform/codepage.h"

namespace tarnwick::sim {

// Code pages on iconv. The ANSI code page is a setting (936 unless changed).
class SimCodePage final : public platform::CodePage {
 public:
  explicit SimCodePage(int32_t ansiCodePage = 936) : ansi_(ansiCodePage) {}

  int32_t AnsiCodePage() const override { return ansi_; }
  void SetAnsiCodePage(int32_t codePage) { ansi_ = codePage; }
  bool Supports(int32_t codePage) const override;

  std::string Encode(std::u16string_view text, int32_t codePage,
                     platform::Unmappable mode = platform::Unmappable::kDefaultChar) const override;
  std::u16string Decode(std::string_view bytes, int32_t codePage) const override;

 private:
  int32_t ansi_;
};

}  // namespace tarnwick::sim
