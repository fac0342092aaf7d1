#pragma once
#include "platform/clipboard.h"

namespace tarnwick::sim {

// The clipboard of one simulated machine, shared by Word and the add-in's windows.
class SimClipboard final : public platform::Clipboard {
 public:
  void Clear() override { *this = SimClipboard(); }
  bool Has(platform::ClipFormat format) const;
  void SetText(std::u16string_view text) override { text_ = std::u16string(text); }
  std::optional<std::u16string> GetText() const override { return text_; }
  void SetRtf(std::string_view rtf) override { rtf_ = std::string(rtf); }
  std::optional<std::string> GetRtf() const override { return rtf_; }
  void SetImage(platform::ClipFormat format, platform::ClipImage image) override;
  std::optional<platform::ClipImage> GetImage(platform::ClipFormat format) const override;

 private:
  std::optional<std::u16string> text_;
  std::optional<std::string> rtf_;
  std::optional<platform::ClipImage> bitmap_;
  std::optional<platform::ClipImage> picture_;
};

}  // namespace tarnwick::sim
