#pragma once
// The owner-drawn push button: sixteen face styles, an optional picture and a one-line caption,
// normal, hot, pressed and disabled looks, and a latching mode. It notices the pointer leaving by
// polling the cursor every 40 ms (or, in the uninstall program's build, by mouse capture).
#include <cstdint>
#include <string>

#include "controls/ButtonFaces.h"
#include "controls/ButtonLayout.h"
#include "controls/ControlEnv.h"
#include "controls/PropertyTable.h"
#include "platform/canvas/Region.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Timer.h"
#include "platform/ui/UserControl.h"

namespace tarnwick::controls {

class ucXPBtn {
 public:
  // captureTracking: the uninstall program's copy, which tracks the pointer by mouse capture
  // instead of the hover timer.
  ucXPBtn(platform::ui::UserControl& frame, ControlEnv env, bool captureTracking = false);
  ucXPBtn(const ucXPBtn&) = delete;
  ucXPBtn& operator=(const ucXPBtn&) = delete;

  platform::ColorRef BackColor() const { return backColor_; }
  void SetBackColor(platform::ColorRef v);
  int32_t ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(int32_t v);
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string_view v);
  int32_t CaptionAlign() const { return captionAlign_; }
  void SetCaptionAlign(int32_t v);
  bool CheckBoxMode() const { return checkBoxMode_; }
  void SetCheckBoxMode(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  const platform::Font& Font() const { return font_; }
  void SetFont(const platform::Font& f);
  platform::ColorRef ForeColor() const { return foreColor_; }
  void SetForeColor(platform::ColorRef v);
  bool HandPointer() const { return handPointer_; }
  void SetHandPointer(bool v);
  platform::ui::WindowHandle hwnd() const { return frame_.hWnd(); }
  platform::ColorRef MaskColor() const { return maskColor_; }
  void SetMaskColor(platform::ColorRef v);
  platform::ui::PictureRef MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(platform::ui::PictureRef v);
  int32_t MousePointer() const { return static_cast<int32_t>(frame_.GetMousePointer()); }
  void SetMousePointer(int32_t v);
  platform::ui::PictureRef Picture() const { return picture_; }
  void SetPicture(platform::ui::PictureRef v);
  int32_t PictureAlign() const { return pictureAlign_; }
  void SetPictureAlign(int32_t v);
  int32_t PictureSize() const { return pictureSize_; }
  void SetPictureSize(int32_t v);
  platform::ui::PictureRef PictureHover() const { return pictureHover_; }
  void SetPictureHover(platform::ui::PictureRef v);
  bool ShowFocusRect() const { return showFocusRect_; }
  void SetShowFocusRect(bool v);
  bool UseMaskColor() const { return useMaskColor_; }
  void SetUseMaskColor(bool v);
  bool Value() const { return value_; }
  void SetValue(bool v);

  // State the painters read; visible for hosts' and tests' inspection.
  ButtonState btnState() const { return btnState_; }
  bool MouseIn() const { return bMouseIn_; }
  bool HasFocus() const { return bHasFocus_; }
  char16_t AccessKey() const { return accessKey_; }
  // The shape the window is cut to (rounded for some styles).
  const platform::Region& WindowRegion() const { return region_; }

  // The repaint sequence and its pieces.
  void RedrawButton();
  void BuildButtonRegion();
  platform::ColorRef TranslateColor(platform::ColorRef c) const { return env_.canvas.TranslateColor(c, 0); }

 private:
  static const PropertyTable<ucXPBtn>& Properties();
  void Set(std::u16string_view name, const platform::ui::PropValue& value);
  void OnInit();
  void OnRead(const platform::ui::PropertyBag& bag);
  void OnWrite(platform::ui::PropertyBag& bag) const;
  void OnMouseDown(int16_t button, int16_t shift, float x, float y);
  void OnMouseUp(int16_t button, int16_t shift, float x, float y);
  void OnMouseMove(int16_t button, int16_t shift, float x, float y);
  void OnDblClick();
  void OnKeyDown(int16_t& keyCode, int16_t& shift);
  void OnKeyUp(int16_t& keyCode, int16_t& shift);
  void OnAccessKey(int16_t key);
  void OnGotFocus();
  void OnLostFocus();
  void OnAmbientChanged(std::u16string_view name);
  void OnTick();
  void ResizeHandling();
  void ApplyStyleDefaults();
  void UpdateAccessKeys();
  void SetHandCursor();
  void Report(std::u16string_view name) { frame_.PropertyChanged(name); }
  void Raise(std::u16string_view name) { frame_.RaiseEvent(name); }
  void RaiseMouse(std::u16string_view name, int16_t button, int16_t shift, float x, float y);
  platform::Surface& surface() { return frame_.surface(); }
  void HostBackground();

  void PaintFace();
  // The picture and the caption over the face, in the steps the layout gives.
  void DrawPictureAndCaption();
  void SizePicture();
  ButtonLayoutInput LayoutInput(platform::SizeI text) const;
  const platform::Picture& HotPicture() const;
  void DrawPicture(const platform::RectI& at);
  void DrawCaption(const platform::RectI& at);
  class FaceHost;
  bool Latched() const { return checkBoxMode_ && value_; }

  platform::ui::UserControl& frame_;
  ControlEnv env_;
  bool captureTracking_;
  platform::ui::Timer* timer1_ = nullptr;

  platform::ColorRef backColor_ = 0;
  int32_t buttonStyle_ = 0;
  std::u16string caption_;
  int32_t captionAlign_ = 1;
  bool checkBoxMode_ = false;
  bool enabled_ = true;
  platform::Font font_;
  platform::ColorRef foreColor_ = 0;
  bool handPointer_ = false;
  platform::ColorRef maskColor_ = platform::Rgb(224, 224, 224);
  platform::ui::PictureRef mouseIcon_;
  platform::ui::PictureRef picture_;
  int32_t pictureAlign_ = 1;
  int32_t pictureSize_ = 0;
  platform::ui::PictureRef pictureHover_;
  bool showFocusRect_ = true;
  bool useMaskColor_ = false;
  bool value_ = false;
  // The persisted pointer kind; the hand cursor of HandPointer is shown without changing it.
  int32_t mousePointer_ = 0;

  ButtonState btnState_ = ButtonState::kNormal;
  bool bMouseIn_ = false;
  bool bHasFocus_ = false;
  bool bDisplayAsDefault_ = false;
  bool bUnicodeText_ = true;
  int32_t lWidth_ = 0;
  int32_t lHeight_ = 0;
  int32_t lPicW_ = 0;
  int32_t lPicH_ = 0;
  char16_t accessKey_ = 0;
  int16_t lastButton_ = 0;
  int16_t lastShift_ = 0;
  float lastX_ = 0;
  float lastY_ = 0;
  platform::Region region_;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls
