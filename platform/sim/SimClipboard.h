#pragma once
#include "platform/clipboard.h"

namespace tarnwick::sim {

// The clipboard of one simulated machine, shared by Word and the add-in's windows.
class SimClipboard final : public platform::Clipboard {
 public:
  void Clear() override;
  bool Has(platform::ClipFormat format) const;
  void SetText(std::u16string_view text) override;
  std::optional<std::u16string> GetText() const override;
  void SetRtf(std::string_view rtf) override;
  std::optional<std::string> GetRtf() const override;
  void SetImage(platform::ClipFormat format, platform::ClipImage image) override;
  std::optional<platform::ClipImage> GetImage(platform::ClipFormat format) const override;

  // Another program keeps the clipboard open: every call fails as the system's does then.
  void SetHeld(bool held) { held_ = held; }

 private:
  void CheckFree() const;

  bool held_ = false;
  std::optional<std::u16string> text_;
  std::optional<std::string> rtf_;
  std::optional<platform::ClipImage> bitmap_;
  std::optional<platform::ClipImage> picture_;
};

}  // namespace tarnwick::sim
