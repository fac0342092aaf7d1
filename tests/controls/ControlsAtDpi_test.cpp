// The controls on a screen of 120 and 144 dpi (Windows' 125 % and 150 %): each glyph (the check
// box's box, the option's circle, the combo's and the list's drop button, the spin's arrows) is
// drawn as much larger as the screen is, in the middle of its part, and the whole part answers a
// press; the tabs fill the strip they filled at 96 dpi.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/text.h"
#include "base/vbnum.h"
#include "controls/DescribedControls.h"
#include "controls/FormControls.h"
#include "controls/ucTabs.h"
#include "controls/ucXPSpin.h"
#include "platform/forms/FormDescription.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/ui/SimWindowSystem.h"
#include "platform/ui/ControlPath.h"

namespace tarnwick::controls::testing {
namespace {

namespace ui = platform::ui;

constexpr char kLayout[] = R"(Form frmDpi 9000,3600 BackColor=#FFFFFF
Quillon.ucXPCheck chk 120,120,1815,255 BackColor=#FFFFFF Font="宋体",9 Caption="忽略大小写" Value=1
Quillon.OptionButton op 120,600,660,300 BackColor=#FFFFFF Font="宋体",9 Caption="=" Value=True
Quillon.Combo cb 120,1080,1095,315 Font="宋体",9 Text="" InputMode=1
Quillon.ucXPSpin spin 120,1560,975,315 Font="Tahoma",8.25 Min=0 Max=10 LargeChange=1 Text="5"
ComboBox cbo 2400,120,975,315 Font="宋体",9
Quillon.ucTabs tabs 0,2400,8385,495 TabCaps="化学,数字,单位,罗马,箭头,数学,运算"
Quillon.ucTabs tabs2 0,3000,7095,495 TabCaps="化学输入模式,其它" TabWidth=236
)";

// The box around the pixels unlike `back`, in the window's own pixels.
platform::RectI InkBox(const platform::Image& image, platform::Argb back) {
  platform::RectI box{image.width, image.height, 0, 0};
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x)
      if ((image.At(x, y) | 0xFF000000u) != (back | 0xFF000000u)) {
        box.left = std::min(box.left, x), box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

struct ScreenAt {
  explicit ScreenAt(int32_t dpi) : canvas(Options(dpi)), ws(&canvas, dpi), form(ws.GetForm(u"frmDpi")) {
    static const forms::FormDescription layout = forms::LoadFormDescription(kLayout, DescribedControlTypes());
    form.LoadForm();
    forms::SetUpForm(form, layout, &ws);
    controls = std::make_unique<FormControls>(form, ControlEnv{ws, canvas});
    controls->Place(layout);
    form.Show();
    ws.MoveMouse({1800, 1000});
  }
  static sim::SimCanvas::Options Options(int32_t dpi) {
    sim::SimCanvas::Options options;
    options.dpi = dpi;
    return options;
  }
  ui::Window& Part(std::u16string_view path) {
    ui::Window* w = ui::FindControlByPath(form, path);
    if (w == nullptr) throw std::runtime_error("no " + ToUtf8(path));
    return *w;
  }
  void Click(const ui::Window& w, int32_t x, int32_t y) {
    ws.MoveMouse(ws.input().ClientToScreen(w.hWnd(), {x, y}));
    ws.PressButton(ui::kLeftButton);
    ws.ReleaseButton(ui::kLeftButton);
    ws.Advance(1000);
  }

  sim::SimCanvas canvas;
  sim::SimWindowSystem ws;
  ui::Form& form;
  std::unique_ptr<FormControls> controls;
};

TEST(ControlsAtDpi, GlyphsGrowWithTheScreenInTheMiddleOfTheirParts) {
  for (const int32_t dpi : {96, 120, 144}) {
    SCOPED_TRACE(dpi);
    const double k = dpi / 96.0;
    ScreenAt screen(dpi);
    const platform::Argb white = platform::ArgbOf(platform::kWhite);
    // The glyph's ink, 96-dpi size by 96-dpi size, and its middle against its part's.
    const struct {
      const char16_t* path;
      int32_t width, height;
    } glyphs[] = {{u"chk.p", 13, 13},
                  {u"op.p", 13, 13},
                  {u"cb.BackMain.JImgCbo", 17, 17},
                  {u"spin.ImgUp", 15, 9},
                  {u"spin.ImgDown", 15, 9}};
    for (const auto& g : glyphs) {
      SCOPED_TRACE(ToUtf8(g.path));
      ui::Window& part = screen.Part(g.path);
      const platform::Image shot = screen.ws.RenderWindow(part);
      const platform::RectI ink = InkBox(shot, white);
      EXPECT_NEAR(ink.Width(), g.width * k, 1);
      EXPECT_NEAR(ink.Height(), g.height * k, 1);
      EXPECT_NEAR(ink.left + ink.right, shot.width, 2) << "centred across its part";
      EXPECT_NEAR(ink.top + ink.bottom, shot.height, 2) << "centred down its part";
    }
    // The list's drop button: its black arrow, 7 pixels wide at 96 dpi, in the middle of a button
    // as wide as a scroll bar (17 pixels at 96 dpi) inside the box's 2-pixel edge.
    const platform::Image list = screen.ws.RenderWindow(screen.Part(u"cbo"));
    platform::Image arrow = list;
    for (platform::Argb& px : arrow.pixels) px = (px & 0xFFFFFF) == 0 ? 0xFF000000u : white;
    const platform::RectI ink = InkBox(arrow, white);
    EXPECT_NEAR(ink.Width(), 7 * k, 1);
    EXPECT_NEAR(ink.Height(), 4 * k, 1);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, list.width - 2 - (17 * k - 1) / 2, 1.5);
  }
}

// A press anywhere on an arrow as it is shown steps the value: at 150 % a press 20 pixels in from
// the arrow's left lands on it, not beside it.
TEST(ControlsAtDpi, TheSpinsArrowsAnswerAPressAllOverThem) {
  for (const int32_t dpi : {96, 120, 144}) {
    SCOPED_TRACE(dpi);
    const double k = dpi / 96.0;
    ScreenAt screen(dpi);
    ucXPSpin& spin = screen.controls->Get<ucXPSpin>(u"spin");
    ui::Window& frame = screen.Part(u"spin");
    const ui::PixelRect up = screen.Part(u"spin.ImgUp").ScreenRect(), box = frame.ScreenRect();
    const int32_t x = up.left - box.left + static_cast<int32_t>(13 * k), y = up.top - box.top;
    screen.Click(frame, x, y + static_cast<int32_t>(7 * k));
    EXPECT_EQ(spin.Value(), 6) << "the up arrow's lower right";
    screen.Click(frame, x, y + static_cast<int32_t>(10 * k));
    EXPECT_EQ(spin.Value(), 5) << "the down arrow's upper right";
  }
}

// The tabs keep the part of the strip they had at 96 dpi: the seven symbol tabs fill their strip,
// and a press where the fifth is shown takes the fifth.
TEST(ControlsAtDpi, TabsGrowWithTheirStrip) {
  for (const int32_t dpi : {96, 120, 144}) {
    SCOPED_TRACE(dpi);
    ScreenAt screen(dpi);
    for (const auto& [name, width96] : {std::pair{u"tabs", 80}, {u"tabs2", 236}}) {
      const ucTabs& tabs = screen.controls->Get<ucTabs>(name);
      EXPECT_EQ(tabs.TabWidth(), static_cast<int32_t>(RoundHalfEven(width96 * dpi / 96.0))) << ToUtf8(name);
    }
    ui::Window& strip = screen.Part(u"tabs");
    EXPECT_NEAR(7 * screen.controls->Get<ucTabs>(u"tabs").TabWidth(), strip.ScreenRect().Width(), 4);
    screen.Click(strip, static_cast<int32_t>(4.5 * 80 * dpi / 96), 10);
    EXPECT_EQ(screen.controls->Get<ucTabs>(u"tabs").curTab(), 5);
  }
}

}  // namespace
}  // namespace tarnwick::controls::testing
