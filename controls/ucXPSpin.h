#pragma once
// A numeric spin box: a borderless text field in a thin frame with two arrow pictures at its
// right edge that step the number in the text by LargeChange within Min and Max.
#include <cstdint>
#include <string>

#include "controls/ControlEnv.h"
#include "controls/FlatBox.h"
#include "controls/PropertyTable.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextField.h"

namespace tarnwick::controls {

class ucXPSpin {
 public:
  ucXPSpin(platform::ui::UserControl& frame, ControlEnv env);
  ucXPSpin(const ucXPSpin&) = delete;
  ucXPSpin& operator=(const ucXPSpin&) = delete;

  void ResetPic();
  bool Enabled() const { return frame_.Enabled(); }
  void SetEnabled(bool v);
  // Whatever the value, focuses the text and selects all of it.
  void SetSelStyle(bool v);
  platform::ui::WindowHandle hwnd() const { return frame_.hWnd(); }
  bool Locked() const { return txtSpin_->Locked(); }
  void SetLocked(bool v);
  std::u16string Text() const { return txtSpin_->Text(); }
  void SetText(std::u16string_view v);
  int32_t Max() const { return max_; }
  void SetMax(int32_t v);
  int32_t Min() const { return min_; }
  void SetMin(int32_t v);
  double LargeChange() const { return largeChange_; }
  void SetLargeChange(double v);
  double Value() const;
  void SetValue(double v);
  platform::Font Font() const { return txtSpin_->GetFont(); }
  void SetFont(const platform::Font& f);

  platform::ui::TextField& TxtSpin() { return *txtSpin_; }
  platform::ui::PictureBox& ImgUp() { return *imgUp_; }
  platform::ui::PictureBox& ImgDown() { return *imgDown_; }
  platform::ui::Shape& ShapeBorder() { return *shapeBorder_; }
  // The stored pictures the arrows show (see ControlBitmaps::SpinArrow).
  int32_t UpPicture() const { return upPic_; }
  int32_t DownPicture() const { return downPic_; }

 private:
  static const PropertyTable<ucXPSpin>& Properties();
  void Set(std::u16string_view name, const platform::ui::PropValue& value);
  void LayoutSpin();
  void ShowEnabled(bool enabled);
  void ShowUp(int32_t pic);
  void ShowDown(int32_t pic);
  void Step(bool up);

  platform::ui::UserControl& frame_;
  ControlEnv env_;
  FlatBox box_;
  platform::ui::TextField* txtSpin_ = nullptr;
  platform::ui::PictureBox* imgUp_ = nullptr;
  platform::ui::PictureBox* imgDown_ = nullptr;
  platform::ui::Shape* shapeBorder_ = nullptr;
  platform::ui::TextField* text1_ = nullptr;
  int32_t max_ = 32000;
  int32_t min_ = -32000;
  double largeChange_ = 1;
  double storedValue_ = 0;
  int32_t storedDecimal_ = 0;
  int32_t upPic_ = -1;
  int32_t downPic_ = -1;
  int16_t upDownButton_ = 0;
  int16_t downDownButton_ = 0;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls
