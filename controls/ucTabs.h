#pragma once
// A one-row strip of equally wide tabs drawn by the control itself. The user picks a tab with the
// left button, the host by setting ActiveTabIndex; both raise TabChange.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/ControlEnv.h"
#include "controls/PropertyTable.h"
#include "platform/ui/UserControl.h"

namespace tarnwick::controls {

class ucTabs {
 public:
  ucTabs(platform::ui::UserControl& frame, ControlEnv env);
  ucTabs(const ucTabs&) = delete;
  ucTabs& operator=(const ucTabs&) = delete;

  const std::u16string& TabCaps() const { return tabCaps_; }
  void SetTabCaps(std::u16string_view newStr);
  // In this screen's pixels.
  int32_t TabWidth() const { return tabWidth_; }
  void SetTabWidth(int32_t newWidth);
  // A width designed in pixels of a 96-dpi screen, in this screen's pixels: tabs laid out at 100 %
  // fill the same part of a strip that grows with the screen.
  int32_t ScreenPixels(int32_t pixels96) const;
  int32_t ActiveTabIndex() const { return activeTabIndex_; }
  void SetActiveTabIndex(int32_t TabIndex);

  void reDraw();
  void EndDrag();
  void DrawTabBack(int32_t X, int32_t x2, int32_t style = -1);
  void DrawTabLine(int32_t X);
  void DrawTabCaption(int32_t X, std::u16string_view Caption);
  void DrawTab(int32_t I, int32_t style = 0, int32_t Line = 1);
  static int32_t BL(bool b, int32_t t = 1, int32_t F = -1) { return b ? t : F; }
  static bool LLB(int32_t X, int32_t a, int32_t b) { return X != a && X != b; }
  void Output(std::u16string_view Str);

  // Internal state, for tests.
  int32_t tabCount() const { return tabCount_; }
  int32_t curTab() const { return curTab_; }
  int32_t pressedTab() const { return pressedTab_; }
  int32_t captionTop() const { return captionTop_; }

  static constexpr platform::ColorRef kTextColor = platform::Rgb(64, 64, 64);
  static constexpr platform::ColorRef kLineColor = platform::Rgb(192, 192, 192);
  static const platform::Font& TabFont();

 private:
  static const PropertyTable<ucTabs>& Properties();
  void OnMouseDown(int16_t button, float x);
  void SelectTab(int32_t n);
  int32_t ScaleHeightPx() const;

  platform::ui::UserControl& frame_;
  ControlEnv env_;
  std::u16string tabCaps_ = u"Tab1,Tab2";
  int32_t tabWidth_ = 80;
  int32_t activeTabIndex_ = 1;
  std::vector<std::u16string> captions_;  // record n holds caption n; record 0 is empty
  int32_t tabCount_ = 0;
  int32_t curTab_ = 0;
  int32_t pressedTab_ = 0;
  int32_t captionTop_ = 0;
  platform::ColorRef fillColor_ = platform::Rgb(250, 250, 250);
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls
