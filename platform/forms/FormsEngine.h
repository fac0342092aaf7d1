#pragma once
// The forms engine of one desktop: forms by name, every form and control by handle, the screen's
// scale, and the native windows it runs on.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/NativeWindows.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

class FormsForm;
class FormsNode;

class FormsEngine {
 public:
  explicit FormsEngine(NativeWindows& native);
  ~FormsEngine();
  FormsEngine(const FormsEngine&) = delete;
  FormsEngine& operator=(const FormsEngine&) = delete;

  NativeWindows& native() const { return native_; }

  // The one form of that name, created (not loaded) on first use.
  platform::ui::Form& GetForm(std::u16string_view name);
  platform::ui::Form* FindForm(std::u16string_view name) const;
  // Loaded forms, in loading order.
  std::vector<platform::ui::Form*> LoadedForms() const;
  platform::ui::Window* FromHandle(WindowHandle hwnd) const;
  FormsNode* NodeOf(WindowHandle hwnd) const;
  // Closes every form without asking (the desktop goes away).
  void DestroyAll();

  // Twips and pixels of the screen.
  int32_t Dpi() const { return native_.Dpi(); }
  double Twips(int32_t pixels) const { return pixels * 1440.0 / native_.Dpi(); }
  int32_t Pixels(double twips) const;
  platform::Canvas* canvas() const { return native_.canvas(); }

  // ==== Used by the forms and controls
  // Puts the node in its parent (front of its siblings) and gives a windowed node its window.
  void Register(FormsNode& node, FormsNode* parent);
  void Unregister(FormsNode& node);
  // The node is hidden, disabled or going: the forms' memory of focus inside it goes.
  void NodeGoingAway(FormsNode& node);
  // A destroyed control lives on until the input being handled is over: the handler that
  // unloaded its own form is still running on it.
  void Bury(std::unique_ptr<FormsNode> node);
  // Moves the focus along the tab order of the focused window's form.
  void TabMove(bool backwards);
  // An Alt combination: the control whose access key it is acts; false when none has it.
  bool AccessKey(FormsForm& form, char16_t key);
  uint32_t NextTimerId() { return ++lastTimerId_; }

 private:
  NativeWindows& native_;
  std::map<std::u16string, std::unique_ptr<FormsForm>> forms_;
  std::vector<FormsForm*> loadOrder_;
  std::map<WindowHandle, FormsNode*> nodes_;
  std::vector<std::unique_ptr<FormsNode>> buried_;
  bool burialPending_ = false;
  uint32_t lastTimerId_ = 0;
};

}  // namespace tarnwick::forms
