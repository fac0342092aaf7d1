/*
 * Declares the forms engine's user control: a FormsWindow over the UserControl interface whose
 * drawing lives in a KeptImage and whose property persistence and events are handed to host
 * callbacks. It also holds whether it can take the focus, its access keys, an optional window
 * region and the names of properties changed since the last load or save.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/FormsForm.h"
#include "platform/forms/KeptImage.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

class FormsUserControl final : public FormsWindow<platform::ui::UserControl> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  FormsUserControl(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i, std::u16string className)
      : FormsWindow(s, std::move(className), false, f, std::move(n), i), image_(s) {}
  bool CanTakeFocus() const override { return canFocus_; }
  // Only the first access key is reported; with none set the key is 0.
  char16_t AccessKey() const override { return accessKeys_.empty() ? 0 : accessKeys_[0]; }
  void SetCanGetFocus(bool v) { canFocus_ = v; }

  void LoadProperties(const platform::ui::PropertyBag* layout) override;
  platform::ui::PropertyBag SaveProperties() override;
  void PropertyChanged(std::u16string_view propertyName) override;
  void RaiseEvent(std::u16string_view eventName, std::vector<platform::ui::PropValue>& args) override;
  using platform::ui::UserControl::RaiseEvent;
  platform::ui::AmbientProperties Ambient() const override;
  std::u16string AccessKeys() const { return accessKeys_; }
  void SetAccessKeys(std::u16string_view keys) override { accessKeys_ = keys; }
  void SetAutoRedraw(bool v) override { autoRedraw_ = v; }
  platform::Surface& surface() override;
  platform::Picture Image();
  void Cls() override;
  void OnResized() override;
  void SetWindowRgn(std::optional<platform::Region> region) override { region_ = std::move(region); }
  std::optional<platform::Region> WindowRgn() const { return region_; }

  // Properties reported changed since the layout was last saved.
  const std::vector<std::u16string>& ChangedProperties() const { return changed_; }

 private:
  // Built from the engine at construction, but its surface exists only after the first surface()
  // or Image() call.
  KeptImage image_;
  bool canFocus_ = true;
  bool autoRedraw_ = true;
  std::u16string accessKeys_;
  std::vector<std::u16string> changed_;
  // Empty means the whole window rectangle is painted; when set, Paint draws only the pixels the
  // region contains.
  std::optional<platform::Region> region_;
};

}  // namespace tarnwick::forms
