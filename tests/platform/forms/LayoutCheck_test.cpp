// The layout check finds what a screen's scale breaks in a window: controls that cover part of
// one another, and captions their controls cut off; a sound window passes.
#include "platform/forms/LayoutCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "controls/DescribedControls.h"
#include "controls/FormControls.h"
#include "platform/forms/FormDescription.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/ui/SimWindowSystem.h"

namespace tarnwick::forms {
namespace {

namespace ui = platform::ui;

std::vector<std::string> FaultsOf(const char* text, int32_t dpi = 96) {
  sim::SimCanvas::Options options;
  options.dpi = dpi;
  sim::SimCanvas canvas(options);
  sim::SimWindowSystem ws(&canvas, dpi);
  ui::Form& form = ws.GetForm(u"frmTest");
  form.LoadForm();
  form.SetScaleMode(ui::ScaleMode::kPixels);
  const FormDescription d = LoadFormDescription(text, controls::DescribedControlTypes());
  SetUpForm(form, d, &ws);
  controls::FormControls placed(form, {ws, canvas});
  placed.Place(d);
  std::vector<std::string> faults = LayoutFaults(form, canvas);
  std::sort(faults.begin(), faults.end());
  return faults;
}

TEST(LayoutCheck, FindsOverlapsAndCutCaptions) {
  EXPECT_EQ(FaultsOf(R"(Form frmTest 300,200 Units=Pixels
Label left 8,8,60,14 Caption="字体大小" Font="宋体",9
Label right 70,8,60,14 Caption="x"
Quillon.ucXPBtn ok 8,40,80,25 Caption="发送到Word" Font="宋体",9
Frame box 140,8,150,100 Caption="文本设置" Font="宋体",9 ScaleMode=3
  Label inner 8,24,56,14 Caption="箭头样式" Font="宋体",9
Quillon.ucContainer strip 0,150,300,50
Quillon.ucXPBtn onStrip 8,160,24,24 Caption=""
Line under 0,40,300,40
Label tab 150,120,100,20 Caption="x"
Label panel 150,138,100,10
Label slot 8,70,60,60 Caption="x"
Quillon.ucContainer namePanel 40,100,80,40 Floating=True
)"),
            std::vector<std::string>{});

  EXPECT_EQ(FaultsOf(R"(Form frmTest 300,200 Units=Pixels
Label left 8,8,40,14 Caption="字体大小" Font="宋体",9
Label right 40,30,60,14 Caption="x"
Quillon.ucXPBtn ok 50,36,40,25 Caption="发送到Word" Font="宋体",9
Frame box 140,8,40,100 Caption="文本设置" Font="宋体",9 ScaleMode=3
Label hidden 40,30,60,14 Caption="x" Visible=False
)"),
            (std::vector<std::string>{
                "box cuts off its caption \"文本设置\" (48x13 in 40x100)",
                "left cuts off its caption \"字体大小\" (48x13 in 40x14)",
                "ok cuts off its caption \"发送到Word\" (60x13 in 40x25)",
                "ok overlaps right",
            }));
}

// What a window places on a panel is checked as on any container (a panel holds most of a
// settings window's controls); the panel's own header and caption label are its own business,
// even where the window's buttons lie on them.
TEST(LayoutCheck, LooksInsideAPanelAtTheWindowsControlsOnly) {
  const char* panel = R"(Form frmTest 300,200 Units=Pixels
Quillon.ucContainer ct 0,0,300,200 Caption="设置" Theme=4
  Quillon.ucXPBtn btnClose 280,2,18,18 Caption="×" Font="宋体",9
  Label hint 8,40,120,14 Caption="取个名称：" Font="宋体",9
%s)";
  char sound[1024], faulty[1024];
  std::snprintf(sound, sizeof sound, panel,
                "  Quillon.ucXPBtn btnSave 8,160,41,25 Caption=\"保存\" Font=\"宋体\",9\n");
  std::snprintf(
      faulty, sizeof faulty, panel,
      "  Quillon.ucXPBtn btnSave 8,160,41,25 Caption=\"保存选定的图片到图库里的当前分类\" Font=\"宋体\",9\n"
      "  Label over 100,45,60,14 Caption=\"x\"\n");
  EXPECT_EQ(FaultsOf(sound), std::vector<std::string>{});
  EXPECT_EQ(FaultsOf(faulty),
            (std::vector<std::string>{
                "btnSave cuts off its caption \"保存选定的图片到图库里的当前分类\" (192x13 in 41x25)",
                "over overlaps hint",
            }));
}

// A window laid out in pixels at 96 dpi keeps its sizes at 144 dpi while its text grows by half:
// the check sees that; laid out in scaled pixels, the window grows with its text and passes.
TEST(LayoutCheck, APixelLayoutFailsAt144DpiAScaledOnePasses) {
  const char* layout = R"(Form frmTest 200,80 Units=%s
Label Label2 8,24,56,14 Caption="字体大小" Font="宋体",9
ComboBox cbFontSize 64,20,65,21 Font="宋体",9
Quillon.ucXPBtn btnSend2Clip 8,48,80,20 Caption="发送到Word" Font="宋体",9
)";
  char pixels[512], scaled[512];
  std::snprintf(pixels, sizeof pixels, layout, "Pixels");
  std::snprintf(scaled, sizeof scaled, layout, "ScaledPixels");
  EXPECT_EQ(FaultsOf(pixels, 96), std::vector<std::string>{});
  EXPECT_EQ(FaultsOf(pixels, 144).size(), 2u);
  EXPECT_EQ(FaultsOf(scaled, 144), std::vector<std::string>{});
}

}  // namespace
}  // namespace tarnwick::forms
