/*
 * Declares the panel's accessors. The getters read plain fields; the setters go through the shared
 * property table or, for Icon, update the image box directly. The object holds a reference to its
 * host frame and pointers to three children placed by its constructor. Copying is deleted because
 * every event handler captures this.
 */
#pragma once
// A panel that other controls sit on: a vertical gradient body with a one-pixel border and, in
// header style, a gradient header bar with an icon and a caption. Twelve themes set its six
// colours at once.
#include <cstdint>
#include <string>

#include "controls/ControlEnv.h"
#include "controls/PropertyTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/UserControl.h"

namespace tarnwick::controls {

class ucContainer {
 public:
  ucContainer(platform::ui::UserControl& frame, ControlEnv env);
  ucContainer(const ucContainer&) = delete;
  ucContainer& operator=(const ucContainer&) = delete;

  platform::ColorRef BackDarkColor() const { return backDark_; }
  void SetBackDarkColor(platform::ColorRef New_BackDarkColor);
  platform::ColorRef BackLightColor() const { return backLight_; }
  void SetBackLightColor(platform::ColorRef New_BackLightColor);
  platform::ColorRef BorderColor() const { return border_; }
  void SetBorderColor(platform::ColorRef New_BorderColor);
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string_view New_Caption);
  platform::ColorRef HeaderDarkColor() const { return headerDark_; }
  void SetHeaderDarkColor(platform::ColorRef New_HeaderDarkColor);
  platform::ColorRef HeaderLightColor() const { return headerLight_; }
  void SetHeaderLightColor(platform::ColorRef New_HeaderLightColor);
  // 0 draws the header bar; any other value hides it.
  int32_t style() const { return style_; }
  void Setstyle(int32_t New_Style);
  platform::ColorRef TextColor() const { return textColor_; }
  void SetTextColor(platform::ColorRef New_TextColor);
  int32_t Theme() const { return theme_; }
  void SetTheme(int32_t New_Theme);
  // Returns the shared reference, which is empty when no icon is set.
  platform::ui::PictureRef Icon() const { return icon_; }
  void SetIcon(platform::ui::PictureRef New_Icon);
  bool ShowClose() const { return showClose_; }
  void SetShowClose(bool v);

  // Repaints without moving the icon or caption; placement changes only on init, on load or in
  // SetIcon.
  void Refresh() { RedrawContainer(); }

  // Constituent parts, for hosts and tests that look at them.
  platform::ui::PictureBox& Picture1() { return *picture1_; }
  platform::ui::ImageBox& imgIcon() { return *imgIcon_; }
  platform::ui::Label& Label1() { return *label1_; }
  // Header height in pixels. It sets the header gradient's height, centres the caption and icon,
  // and bounds the body gradient.
  static constexpr int32_t kHeaderHeight = 23;

 private:
  void RedrawContainer();
  void DrawHeaderGradient(platform::ColorRef light, platform::ColorRef dark, platform::ColorRef text);
  void DrawBodyGradient(platform::ColorRef light, platform::ColorRef dark);
  void DrawBorder(platform::ColorRef color);
  void ApplyTheme();
  void Layout();
  void PlaceIconAndCaption();
  static const PropertyTable<ucContainer>& Properties();
  void Set(std::u16string_view name, const platform::ui::PropValue& value);

  platform::ui::UserControl& frame_;
  ControlEnv env_;
  // Non-owning pointers, set by the constructor and never reseated.
  platform::ui::PictureBox* picture1_ = nullptr;
  platform::ui::ImageBox* imgIcon_ = nullptr;
  platform::ui::Label* label1_ = nullptr;

  // These initialisers must match the defaults in Properties().
  platform::ColorRef headerLight_ = platform::Rgb(211, 224, 247);
  platform::ColorRef headerDark_ = platform::Rgb(167, 197, 237);
  platform::ColorRef backLight_ = platform::Rgb(239, 244, 252);
  platform::ColorRef backDark_ = platform::Rgb(220, 232, 250);
  platform::ColorRef border_ = platform::Rgb(173, 193, 220);
  platform::ColorRef textColor_ = platform::Rgb(2, 45, 123);
  std::u16string caption_ = u"MyContainer";
  int32_t style_ = 0;
  int32_t theme_ = 0;
  // An empty reference means no icon; PlaceIconAndCaption also treats an empty picture as none.
  platform::ui::PictureRef icon_;
  bool showClose_ = false;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls
