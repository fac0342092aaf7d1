#pragma once
#include <memory>
#include <vector>

#include "platform/forms/FormsWindow.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

class FormsTimer;
class FormsMenu;
class FormsImageList;

// A form: the owner of its controls, their names and tab order, its timers and menus.
class FormsForm final : public FormsWindow<platform::ui::Form> {
 public:
  FormsForm(FormsEngine& engine, std::u16string name);
  ~FormsForm() override;

  bool CanTakeFocus() const override { return true; }
  platform::ui::PixelRect NonClient() const override;
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  // A press and release on the close box close the window as the user does.
  intptr_t DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  // The caption's close box, from the window's top-left corner; empty for a window without a
  // caption.
  platform::ui::PixelRect CloseBox() const;
  WindowHandle OwnerHandle() const override { return ownerWindow_; }
  void Activated(bool active) override;

  bool IsLoaded() const override { return loaded_; }
  void LoadForm() override;
  void Show() override;
  void Hide() override;
  bool UnloadForm() override { return DoUnload(1); }
  // The user's close box: QueryUnload with mode 0.
  bool CloseByUser() { return DoUnload(0); }
  void SetVisible(bool v) override;

  std::u16string Caption() const override { return caption; }
  void SetCaption(std::u16string_view text) override { SetCaptionText(text); }
  void SetBorderStyle(platform::ui::BorderStyle s) override { border_ = s; }
  void SetShowInTaskbar(bool v) override { taskbar_ = v; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) override { keyPreview_ = v; }
  void SetStartUpPosition(platform::ui::StartUpPosition p) override { startUp_ = p; }
  void SetOwnerWindow(WindowHandle owner) override { ownerWindow_ = owner; }
  std::optional<platform::Picture> SmallIcon() const;
  void SetPicture(const platform::Picture& p) override { picture_ = p; }
  platform::ui::Window* DefaultControl() const { return default_; }
  // The control that Enter presses (its user controls see ambient DisplayAsDefault).
  void SetDefaultControl(platform::ui::Window* w);
  void SetBackColor(platform::ColorRef c) override;
  void SetForeColor(platform::ColorRef c) override;
  void SetFont(const platform::Font& f) override;

  platform::ui::Label& AddLabel(std::u16string_view name, platform::ui::Window* container,
                                int32_t index) override;
  platform::ui::PictureBox& AddPictureBox(std::u16string_view name, platform::ui::Window* container,
                                          int32_t index) override;
  platform::ui::ImageBox& AddImage(std::u16string_view name, platform::ui::Window* container,
                                   int32_t index) override;
  platform::ui::Frame& AddFrame(std::u16string_view name, platform::ui::Window* container,
                                int32_t index) override;
  platform::ui::Shape& AddShape(std::u16string_view name, platform::ui::Window* container,
                                int32_t index) override;
  platform::ui::Line& AddLine(std::u16string_view name, platform::ui::Window* container,
                              int32_t index) override;
  platform::ui::TextField& AddTextField(std::u16string_view name, bool multiLine,
                                        platform::ui::Window* container, int32_t index) override;
  platform::ui::RichTextBox& AddRichTextBox(std::u16string_view name, platform::ui::Window* container,
                                            int32_t index) override;
  platform::ui::ComboBox& AddComboBox(std::u16string_view name, platform::ui::Window* container,
                                      int32_t index) override;
  platform::ui::ListBox& AddListBox(std::u16string_view name, platform::ui::Window* container,
                                    int32_t index) override;
  platform::ui::TreeView& AddTreeView(std::u16string_view name, platform::ui::Window* container,
                                      int32_t index) override;
  platform::ui::UserControl& AddUserControl(std::u16string_view name, std::u16string_view className,
                                            platform::ui::Window* container, int32_t index) override;
  platform::ui::ImageList& AddImageList(std::u16string_view name) override;
  platform::ui::Timer& AddTimer(std::u16string_view name, platform::ui::Window* container) override;
  platform::ui::Menu& AddMenu(std::u16string_view name, std::u16string_view caption) override;
  void RemoveControl(platform::ui::Window& control) override;
  platform::ui::Window* FindControl(std::u16string_view name, int32_t index) const override;
  std::vector<platform::ui::Window*> Controls() const override;
  void PopupMenu(platform::ui::Menu& menu, double x, double y) override;

  // The next control added is one of the form's own: its name is unique in the form's scope even
  // when it is placed inside a user control, whose own parts have names of their own scope. A
  // window's description places its controls so.
  void NameNextInFormScope() { nextInFormScope_ = true; }

  // Focusable controls in tab order (TabIndex, then creation).
  std::vector<FormsNode*> TabOrder() const;
  // The control that had the focus when the form lost it.
  FormsNode* lastFocus = nullptr;

 private:
  template <class T, class... Args>
  T& AddControl(std::u16string_view name, platform::ui::Window* container, int32_t index, Args&&... args);
  FormsNode& Adopt(std::unique_ptr<FormsNode> control, FormsNode* parent, const FormsNode* scope);
  // The scope a new control's name goes in: the form's when asked for, else the nearest user
  // control holding it, else the form's.
  const FormsNode* NameScope(FormsNode* holder, bool inFormScope) const;
  void CheckName(std::u16string_view name, const FormsNode* scope, int32_t index) const;
  FormsNode* ContainerNode(platform::ui::Window* container);
  bool DoUnload(int16_t mode);
  void DestroyControls();
  void DestroyNode(FormsNode* node);
  void NotifyAmbient(std::u16string_view property);

  bool loaded_ = false;
  bool shownSinceLoad_ = false;
  bool closePressed_ = false;
  platform::ui::BorderStyle border_ = platform::ui::BorderStyle::kSizable;
  bool taskbar_ = true;
  bool keyPreview_ = false;
  platform::ui::StartUpPosition startUp_ = platform::ui::StartUpPosition::kManual;
  WindowHandle ownerWindow_ = 0;
  platform::Picture picture_;
  platform::ui::Window* default_ = nullptr;
  int32_t nextTab_ = 0;
  bool nextInFormScope_ = false;
  std::vector<std::unique_ptr<FormsNode>> controls_;
  std::vector<std::unique_ptr<FormsTimer>> timers_;
  std::vector<std::unique_ptr<FormsMenu>> menus_;
  std::vector<std::unique_ptr<FormsImageList>> imageLists_;
};

template <class Interface>
platform::ui::Form& FormsWindow<Interface>::ParentForm() {
  return *form_;
}

}  // namespace tarnwick::forms
