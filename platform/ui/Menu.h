#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Event.h"

namespace tarnwick::platform::ui {

// A menu of a form: a top-level menu holds items; a caption of "-" makes a separator. Hidden
// top-level menus serve as pop-up menus (Form::PopupMenu).
class Menu {
 public:
  virtual ~Menu() = default;

  Event<> Click;

  virtual std::u16string Name() const = 0;
  virtual std::u16string Caption() const = 0;
  virtual bool Visible() const = 0;
  virtual void SetVisible(bool v) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool v) = 0;
  // Adds an item at the end and returns it; items live as long as their menu.
  virtual Menu& AddItem(std::u16string_view name, std::u16string_view caption) = 0;
  virtual std::vector<Menu*> Items() const = 0;
};

}  // namespace tarnwick::platform::ui
