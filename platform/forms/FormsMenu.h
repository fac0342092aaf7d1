/*
 * Declares a menu entry that owns its sub-entries as a tree. Each entry keeps a name, a caption,
 * visible and enabled flags (both true at first) and its children as unique pointers. AddItem
 * creates and appends a child and returns it, so callers can add to it in turn. Children are
 * separate heap objects, so pointers from AddItem and Items stay valid across later additions.
 * Names are not checked for duplicates, and Find returns the first match.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/FormsForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

class FormsMenu final : public platform::ui::Menu {
 public:
  FormsMenu(std::u16string name, std::u16string caption)
      : name_(std::move(name)), caption_(std::move(caption)) {}
  std::u16string Name() const override { return name_; }
  std::u16string Caption() const override { return caption_; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool v) override { visible_ = v; }
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool v) override { enabled_ = v; }
  platform::ui::Menu& AddItem(std::u16string_view name, std::u16string_view caption) override {
    items_.push_back(std::make_unique<FormsMenu>(std::u16string(name), std::u16string(caption)));
    return *items_.back();
  }
  std::vector<platform::ui::Menu*> Items() const override {
    std::vector<platform::ui::Menu*> out;
    for (auto& i : items_) out.push_back(i.get());
    return out;
  }
  FormsMenu* Find(std::u16string_view name);

 private:
  std::u16string name_;
  std::u16string caption_;
  bool visible_ = true;
  bool enabled_ = true;
  std::vector<std::unique_ptr<FormsMenu>> items_;
};

}  // namespace tarnwick::forms
