#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/FormsForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

class FormsComboBox final : public FormsWindow<platform::ui::ComboBox> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  FormsComboBox(FormsEngine& s, FormsForm* f, std::u16string n, int32_t i)
      : FormsWindow(s, u"ComboBox", false, f, std::move(n), i) {
    backColor_ = 0xFFFFFF;
  }
  bool CanTakeFocus() const override { return true; }
  intptr_t DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void OnKeyDown(int32_t vk, int16_t shift) override;

  void AddItem(std::u16string_view item, std::optional<int32_t> index) override;
  void RemoveItem(int32_t index) override;
  void Clear() override;
  int32_t ListCount() const override { return static_cast<int32_t>(items_.size()); }
  std::u16string List(int32_t index) const override;
  int32_t ListIndex() const override { return listIndex_; }
  void SetListIndex(int32_t index) override;
  std::u16string Text() const override {
    if (editable_) return text_;
    return listIndex_ >= 0 ? items_[listIndex_] : std::u16string();
  }
  bool DroppedDown() const { return dropped_; }
  void SetEditable(bool v) override;
  void SetText(std::u16string_view text) override {
    if (editable_) text_ = text;
  }
  void OnChar(char16_t ch) override;
  // The user picks an item of the open list with the mouse: it becomes the selection (Click
  // when it changed) and the list closes. PlatformError(kErrInvalidArgument) while the list is
  // closed or for an index out of the list.
  void PickFromDropDown(int32_t index);

 private:
  void CheckIndex(int32_t index) const;
  std::vector<std::u16string> items_;
  int32_t listIndex_ = -1;
  bool dropped_ = false;
  bool editable_ = false;
  std::u16string text_;  // what an editable box shows
};

}  // namespace tarnwick::forms
