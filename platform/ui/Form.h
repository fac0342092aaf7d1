#pragma once
// A form: a top-level window of the forms engine and the owner of its controls. One object per
// name for the program's lifetime; loading creates the window and raises Load (where the owner
// builds its controls), unloading raises QueryUnload and Unload and destroys every control, while
// the owner's own fields keep their values.
#include <memory>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/UserControl.h"

namespace tarnwick::platform::ui {

class Form : public Window {
 public:
  Event<> Load;
  // cancel set to non-zero keeps the form loaded. unloadMode 0: closed by the user, 1: by code.
  Event<int16_t&, int16_t> QueryUnload;  // cancel  // cancel, unloadMode
  Event<int16_t&> Unload;
  Event<> Activate;
  Event<> Deactivate;

  virtual bool IsLoaded() const = 0;
  // Loads the form when it is not loaded; a form already loaded is left alone.
  virtual void LoadForm() = 0;
  // Loads when needed, then shows the form modeless and returns at once.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Returns false when a handler cancelled.
  virtual bool UnloadForm() = 0;

  virtual std::u16string Caption() const = 0;
  virtual void SetCaption(std::u16string_view text) = 0;
  virtual void SetBorderStyle(BorderStyle s) = 0;
  virtual void SetShowInTaskbar(bool v) = 0;
  virtual void SetKeyPreview(bool v) = 0;
  virtual void SetStartUpPosition(StartUpPosition p) = 0;
  // A window outside the forms engine the form stays above, as a tool window stays above the
  // program it serves (Word's window for the add-in's dialogs); 0 for none.
  virtual void SetOwnerWindow(WindowHandle owner) = 0;
  // The picture shown in the client area behind the controls.
  virtual void SetPicture(const platform::Picture& p) = 0;

  // Controls, created in `container` (the form itself when null); `index` >= 0 makes an element
  // of a control array. Names are unique per index within the form or user control that holds
  // them; PlatformError(kErrInvalidArgument) for a duplicate or when the form is not loaded.
  virtual Label& AddLabel(std::u16string_view name, Window* container = nullptr, int32_t index = -1) = 0;
  virtual PictureBox& AddPictureBox(std::u16string_view name, Window* container = nullptr,
                                    int32_t index = -1) = 0;
  virtual ImageBox& AddImage(std::u16string_view name, Window* container = nullptr, int32_t index = -1) = 0;
  virtual Frame& AddFrame(std::u16string_view name, Window* container = nullptr, int32_t index = -1) = 0;
  virtual Shape& AddShape(std::u16string_view name, Window* container = nullptr, int32_t index = -1) = 0;
  virtual Line& AddLine(std::u16string_view name, Window* container = nullptr, int32_t index = -1) = 0;
  virtual TextField& AddTextField(std::u16string_view name, bool multiLine, Window* container = nullptr,
                                  int32_t index = -1) = 0;
  virtual RichTextBox& AddRichTextBox(std::u16string_view name, Window* container = nullptr,
                                      int32_t index = -1) = 0;
  virtual ComboBox& AddComboBox(std::u16string_view name, Window* container = nullptr,
                                int32_t index = -1) = 0;
  virtual ListBox& AddListBox(std::u16string_view name, Window* container = nullptr, int32_t index = -1) = 0;
  virtual TreeView& AddTreeView(std::u16string_view name, Window* container = nullptr,
                                int32_t index = -1) = 0;
  virtual UserControl& AddUserControl(std::u16string_view name, std::u16string_view className,
                                      Window* container = nullptr, int32_t index = -1) = 0;
  virtual ImageList& AddImageList(std::u16string_view name) = 0;
  // A timer belongs to the form, or to the user control given (and goes with it).
  virtual Timer& AddTimer(std::u16string_view name, Window* container = nullptr) = 0;
  virtual Menu& AddMenu(std::u16string_view name, std::u16string_view caption) = 0;
  // Destroys a control created at run time, with everything in it.
  virtual void RemoveControl(Window& control) = 0;

  // The form's own controls by name (not those inside its user controls); null when absent.
  virtual Window* FindControl(std::u16string_view name, int32_t index = -1) const = 0;
  virtual std::vector<Window*> Controls() const = 0;

  // Shows a menu at a point of the form (its own scale) and waits until the user picks an item
  // or dismisses it; the picked item's Click runs before this returns.
  virtual void PopupMenu(Menu& menu, double x, double y) = 0;
};

}  // namespace tarnwick::platform::ui
