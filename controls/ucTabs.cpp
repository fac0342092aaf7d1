/*
 * Draws a row of equal-width tabs onto the host frame and turns left clicks into tab selection.
 * reDraw rebuilds the caption list from the comma-separated TabCaps, stretches the stored tab
 * background over the frame, draws the base line and then every tab, using style 1 for the current
 * one. OnMouseDown maps x to a 1-based tab number and selects it, which repaints and raises
 * TabChange. EndDrag, on mouse up, redraws the pressed tab and sets the pressed state to -1, so
 * the next press is accepted again.
 */
#include "controls/ucTabs.h"

#include <vector>

#include "base/text.h"
#include "base/vbnum.h"
#include "controls/ControlBitmaps.h"

namespace tarnwick::controls {

namespace ui = platform::ui;
using platform::Rgb;

// Built on first use and shared by every strip.
const platform::Font& ucTabs::TabFont() {
  static const platform::Font font{u"Segoe UI", 9.75f};
  return font;
}

namespace {
// Pixels of a 96-dpi screen.
constexpr int32_t kDefaultTabWidth = 80;
}  // namespace

// The starting width is the 96-dpi default converted to this screen, the same value as the
// TabWidth default in the table.
ucTabs::ucTabs(ui::UserControl& frame, ControlEnv env)
    : frame_(frame), env_(env), tabWidth_(ScreenPixels(kDefaultTabWidth)) {
  frame_.SetScaleMode(ui::ScaleMode::kPixels);
  frame_.SetAutoRedraw(true);
  subs_ += frame_.ReadProperties.Subscribe([this](const ui::PropertyBag& bag) {
    Properties().Read(*this, bag);
    reDraw();
  });
  subs_ += frame_.InitProperties.Subscribe([this] { reDraw(); });
  subs_ += frame_.WriteProperties.Subscribe([this](ui::PropertyBag& bag) { Properties().Write(*this, bag); });
  // Only x matters: the strip is a single row.
  subs_ += frame_.events.MouseDown.Subscribe(
      [this](int16_t button, int16_t, float x, float) { OnMouseDown(button, x); });
  subs_ += frame_.events.MouseUp.Subscribe([this](int16_t, int16_t, float, float) { EndDrag(); });
  subs_ += frame_.events.Resize.Subscribe([this] { reDraw(); });
  // Every paint rebuilds the captions and redraws the whole strip.
  subs_ += frame_.events.Paint.Subscribe([this] { reDraw(); });
}

// Read and written in this order.
const PropertyTable<ucTabs>& ucTabs::Properties() {
  using T = ucTabs;
  auto redraw = [](T& t) { t.reDraw(); };
  // TabWidth's default depends on the instance, so it follows the screen's DPI. ActiveTabIndex has
  // no hook, so storing it through the table does not select a tab.
  static const PropertyTable<T> table =
      PropertyTable<T>()
          .Add<std::u16string>(
              u"TabCaps", u"Tab1,Tab2", [](const T& t) { return t.tabCaps_; },
              [](T& t, const std::u16string& v) { t.tabCaps_ = v; })
          .Then(redraw)
          .Add<int32_t>(
              u"TabWidth", [](const T& t) { return t.ScreenPixels(kDefaultTabWidth); },
              [](const T& t) { return t.tabWidth_; }, [](T& t, int32_t v) { t.tabWidth_ = v; })
          .Then(redraw)
          .Add<int32_t>(
              u"ActiveTabIndex", 1, [](const T& t) { return t.activeTabIndex_; },
              [](T& t, int32_t v) { t.activeTabIndex_ = v; });
  return table;
}

void ucTabs::SetTabCaps(std::u16string_view newStr) {
  Properties().Set(*this, frame_, u"TabCaps", std::u16string(newStr));
}

void ucTabs::SetTabWidth(int32_t newWidth) { Properties().Set(*this, frame_, u"TabWidth", newWidth); }

// A 96-dpi screen has 15 twips per pixel. So at 10 twips per pixel, 80 becomes 80 * 15 / 10 = 120;
// halves round to even.
int32_t ucTabs::ScreenPixels(int32_t pixels96) const {
  return static_cast<int32_t>(RoundHalfEven(pixels96 * 15.0 / env_.ws.TwipsPerPixelX()));
}

void ucTabs::SetActiveTabIndex(int32_t TabIndex) {
  // The tab is chosen (and the host told) before the index is stored.
  SelectTab(TabIndex);
  activeTabIndex_ = TabIndex;
  reDraw();
  frame_.PropertyChanged(u"ActiveTabIndex");
}

int32_t ucTabs::ScaleHeightPx() const { return static_cast<int32_t>(frame_.ScaleHeight()); }

// Record 0 is blank, so tab n is captions_[n]; for example, "A,B,C" gives tabCount_ 3, and an
// empty TabCaps gives 0.
void ucTabs::reDraw() {
  captions_.assign(1, u"");
  if (!tabCaps_.empty())
    for (auto& c : Split(tabCaps_, u",")) captions_.push_back(std::move(c));
  tabCount_ = static_cast<int32_t>(captions_.size()) - 1;
  frame_.Cls();
  platform::Surface& s = frame_.surface();
  const int32_t SH = ScaleHeightPx();
  const ControlBitmaps& bmp = ControlBitmaps::Get();
  // The background bitmap is copied into a temporary surface on every redraw and then stretched
  // over the whole frame.
  auto back = env_.canvas.CreateSurface(bmp.TabBack().width, bmp.TabBack().height);
  back->PutPixels(0, 0, bmp.TabBack());
  s.StretchBlt({0, 0, s.Width(), s.Height()}, *back, {0, 0, back->Width(), back->Height()});
  // Centres 16-pixel text vertically; a 30-pixel strip gives (30 - 16) / 2 = 7.
  captionTop_ = static_cast<int32_t>(RoundHalfEven(SH - 16.0)) / 2;
  // The base line runs to a point far beyond any strip, as wide as the screen in twips.
  int32_t far = static_cast<int32_t>(env_.ws.TwipsPerPixelX() * 1920 * 4);
  s.Line(0, SH - 1, far, SH - 1, kLineColor);
  // Tab 0 has no caption and sits left of the strip, since its left edge is -tabWidth_.
  for (int32_t n = 0; n <= tabCount_; ++n) DrawTab(n, n == curTab_ ? 1 : 0, 1);
}

void ucTabs::DrawTab(int32_t I, int32_t style, int32_t Line) {
  const int32_t left = tabWidth_ * (I - 1);
  if (style != 0) DrawTabBack(left, left + tabWidth_ + 1, style);
  if (style == -2) return;
  if (I != 0 && I < static_cast<int32_t>(captions_.size())) {
    const std::u16string& cap = captions_[I];
    int32_t tw = frame_.surface().TextExtent(cap, TabFont()).cx;
    // Centres the caption in its tab; with width 80, text 30 and left 80, x = 40 - 15 + 80 = 105.
    DrawTabCaption(static_cast<int32_t>(RoundHalfEven(tabWidth_ / 2.0 - tw / 2.0 + left)), cap);
  }
  if (Line == 1) {
    DrawTabLine(left);
    DrawTabLine(left + tabWidth_);
  }
}

// A positive style fills with fillColor_, which every call resets to the near-white colour at its
// end. Style 0 or below fills with the grey and redraws the base line across the tab.
void ucTabs::DrawTabBack(int32_t X, int32_t x2, int32_t style) {
  if (style <= 0) fillColor_ = Rgb(240, 240, 240);
  platform::Surface& s = frame_.surface();
  const int32_t SH = ScaleHeightPx();
  // A filled rectangle without an outline leaves out its right and bottom rows.
  s.FillRect({X, 0, x2, SH}, fillColor_);
  if (style <= 0) s.Line(X, SH - 1, x2, SH - 1, kLineColor);
  fillColor_ = Rgb(250, 250, 250);
}

void ucTabs::DrawTabLine(int32_t X) { frame_.surface().Line(X, 0, X, ScaleHeightPx(), kLineColor); }

void ucTabs::DrawTabCaption(int32_t X, std::u16string_view Caption) {
  frame_.surface().TextOut(X, captionTop_, Caption, TabFont(), kTextColor);
}

void ucTabs::Output(std::u16string_view Str) { frame_.ParentForm().SetCaption(Str); }

void ucTabs::OnMouseDown(int16_t button, float x) {
  // Ignored while a press is pending; EndDrag ends one by setting pressedTab_ to -1.
  if (button != ui::kLeftButton || pressedTab_ > 0) return;
  // A strip without a positive width has no tab to hit.
  if (tabWidth_ <= 0) return;
  // With 80-pixel tabs, x from 1 to 80 rounds to xp 0 to 79 and gives n = 1, x = 81 gives n = 2,
  // and x = 0 gives xp = -1 and n = 0.
  int32_t xp = static_cast<int32_t>(RoundHalfEven(x - 1.0));
  int32_t n = static_cast<int32_t>(IntDiv(xp + tabWidth_, tabWidth_));
  // A click past the last tab records no press, and SelectTab then ignores it.
  if (n <= tabCount_) pressedTab_ = n;
  SelectTab(n);
}

// The current tab, or a number above tabCount_, does nothing and raises no event. Otherwise
// TabChange follows the repaint and carries the new number.
void ucTabs::SelectTab(int32_t n) {
  if (n > tabCount_ || n == curTab_) return;
  curTab_ = n;
  reDraw();
  std::vector<ui::PropValue> args{n};
  frame_.RaiseEvent(u"TabChange", args);
}

// Repaints only the pressed tab, as current (1) or plain (-1), then the current tab if it differs,
// without a full reDraw.
void ucTabs::EndDrag() {
  if (pressedTab_ <= 0) return;
  DrawTab(pressedTab_, pressedTab_ == curTab_ ? 1 : -1, 1);
  if (curTab_ != pressedTab_) DrawTab(curTab_, 1, 1);
  pressedTab_ = -1;
}

}  // namespace tarnwick::controls
