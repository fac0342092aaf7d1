#pragma once
// A flat text box: two borderless platform text fields (single- and multi-line, one shown at a
// time) inside a one-pixel outline. It forwards the text, keys and notifications of the field in
// use and can select its whole text on request.
#include <cstdint>
#include <string>

#include "controls/ControlEnv.h"
#include "controls/FlatBox.h"
#include "controls/PropertyTable.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TextField.h"

namespace tarnwick::controls {

class ucText {
 public:
  ucText(platform::ui::UserControl& frame, ControlEnv env);
  ucText(const ucText&) = delete;
  ucText& operator=(const ucText&) = delete;

  bool Enabled() const { return frame_.Enabled(); }
  void SetEnabled(bool v);
  platform::ui::WindowHandle hwnd() const { return frame_.hWnd(); }
  bool Locked() const { return txtSpin_->Locked(); }
  void SetLocked(bool v);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v);
  bool SelStyle() const { return selStyle_; }
  // True focuses the single-line field and selects its text; PlatformError when it cannot take
  // the focus.
  void SetSelStyle(bool v);
  std::u16string Text() const { return multiLine_ ? txtSpinMulti_->Text() : txtSpin_->Text(); }
  void SetText(std::u16string_view v);
  double LargeChange() const { return largeChange_; }
  void SetLargeChange(double v);
  double Value() const;
  void SetValue(double v);
  platform::Font Font() const { return txtSpin_->GetFont(); }
  void SetFont(const platform::Font& f);

  platform::ui::TextField& TxtSpin() { return *txtSpin_; }
  platform::ui::TextField& TxtSpinMulti() { return *txtSpinMulti_; }
  platform::ui::Shape& ShapeBorder() { return *shapeBorder_; }

 private:
  static const PropertyTable<ucText>& Properties();
  void Set(std::u16string_view name, const platform::ui::PropValue& value);
  void LayoutText();
  void SelectText();

  platform::ui::UserControl& frame_;
  FlatBox box_;
  platform::ui::TextField* txtSpinMulti_ = nullptr;
  platform::ui::TextField* txtSpin_ = nullptr;
  platform::ui::Shape* shapeBorder_ = nullptr;
  bool multiLine_ = false;
  bool selStyle_ = false;
  double largeChange_ = 1;
  double storedValue_ = 0;
  int32_t storedDecimal_ = 0;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls
