// The arrow tool: a drag on the page leaves the template's arrow over the dragged rectangle,
// pointing from the press to the release.
#include "commands/frmDrawArrow.h"
#include "tests/commands/CommandFixture.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;

class ArrowTool : public ::testing::Test {
 protected:
  Machine m;
  void SetUp() override {
    m.InstallShippedTemplate();
    m.SetText(std::u16string(60, u'\r'));
  }
  void Drag(ui::PixelPoint from, ui::PixelPoint to, int16_t button = ui::kLeftButton) {
    m.ui.MoveMouse(from);
    m.ui.Advance(20);
    m.ui.PressButton(button);
    m.ui.MoveMouse({(from.x + to.x) / 2, (from.y + to.y) / 2});
    m.ui.MoveMouse(to);
    m.ui.ReleaseButton(button);
    m.ui.DoEvents();
  }
  // The arrow's ends on the screen: its box, turned by its flips.
  std::pair<ui::PixelPoint, ui::PixelPoint> Ends(int32_t index) {
    const auto& s = m.simDoc().shapes().at(index - 1)->data;
    int32_t l, t, w, h;
    m.word.ShapeScreenRect(m.simDoc(), s, l, t, w, h);
    return {{s.flipHorizontal ? l + w : l, s.flipVertical ? t + h : t},
            {s.flipHorizontal ? l : l + w, s.flipVertical ? t : t + h}};
  }
};

TEST_F(ArrowTool, TheArrowRunsFromThePressToTheRelease) {
  struct Case {
    ui::PixelPoint from, to;
  };
  const Case cases[] = {{{200, 300}, {320, 380}},     // right and down
                        {{200, 300}, {320, 220}},     // right and up
                        {{200, 300}, {90, 380}},      // left and down
                        {{400, 500}, {250, 420}},     // left and up
                        {{420, 510}, {250, 420}},     // left and up
                        {{100, 400}, {450, 400}},     // right, level
                        {{450, 450}, {100, 450}},     // left, level
                        {{300, 200}, {300, 420}},     // straight down
                        {{320, 500}, {320, 300}},     // straight up
                        {{200, 1300}, {260, 1340}}};  // on page 2
  int32_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
    m.Run(u"drawLine");
    ASSERT_TRUE(frmDrawArrow::IsLoaded(m.ctx));
    Drag(c.from, c.to);
    EXPECT_FALSE(frmDrawArrow::IsLoaded(m.ctx));
    ASSERT_EQ(m.doc().Shapes()->Count(), ++n);
    const auto [start, end] = Ends(n);
    EXPECT_NEAR(start.x, c.from.x, 1);
    EXPECT_NEAR(start.y, c.from.y, 1);
    EXPECT_NEAR(end.x, c.to.x, 1);
    EXPECT_NEAR(end.y, c.to.y, 1);
    // A line with its head at the release end, whatever its direction.
    const auto& s = m.simDoc().shapes().at(n - 1)->data;
    EXPECT_EQ(s.kind, pw::msoLine);
    EXPECT_EQ(s.endArrowhead, 1);
    EXPECT_EQ(s.beginArrowhead, 0);
    EXPECT_EQ(m.sel().Type(), pw::wdSelectionShape);
    EXPECT_TRUE(m.word.ScreenUpdating());
  }
}

TEST_F(ArrowTool, AClickWithoutADragPlacesNothing) {
  m.Run(u"drawLine");
  Drag({300, 300}, {300, 300});
  EXPECT_FALSE(frmDrawArrow::IsLoaded(m.ctx));
  EXPECT_EQ(m.doc().Shapes()->Count(), 0);
  EXPECT_TRUE(m.ui.MsgBoxes().empty());
  EXPECT_TRUE(m.word.ScreenUpdating());
}

// The teacher's zoom comes back however the tool ends; another button cancels.
TEST_F(ArrowTool, AnyOtherButtonCancelsAndTheZoomComesBack) {
  const auto zoom = m.word.ActiveWindow()->ActivePane()->View()->Zoom();
  zoom->SetPercentage(150);
  m.Run(u"drawLine");
  EXPECT_EQ(zoom->Percentage(), 100);
  m.ui.MoveMouse({200, 200});
  m.ui.PressButton(ui::kRightButton);
  m.ui.ReleaseButton(ui::kRightButton);
  EXPECT_FALSE(frmDrawArrow::IsLoaded(m.ctx));
  EXPECT_EQ(m.doc().Shapes()->Count(), 0);
  EXPECT_EQ(zoom->Percentage(), 150);

  m.Run(u"drawLine");
  Drag({200, 300}, {260, 340});
  EXPECT_EQ(m.doc().Shapes()->Count(), 1);
  EXPECT_EQ(zoom->Percentage(), 150);
}

// Released over another shape, Word gives that shape instead of text: the arrow goes in at the
// shape's anchor all the same.
TEST_F(ArrowTool, AnArrowEndingOnAnotherShapeGoesInToo) {
  m.Run(u"drawLine");
  Drag({200, 300}, {320, 380});
  m.Run(u"drawLine");
  Drag({100, 500}, {260, 340});
  ASSERT_EQ(m.doc().Shapes()->Count(), 2);
  const auto [start, end] = Ends(2);
  EXPECT_NEAR(start.x, 100, 1);
  EXPECT_NEAR(start.y, 500, 1);
  EXPECT_NEAR(end.x, 260, 1);
  EXPECT_NEAR(end.y, 340, 1);
}

// Where Word cannot say where the anchor shows (its page's top scrolled off the screen), the
// arrow keeps the place Word gave it and still takes the drag's size and direction.
TEST_F(ArrowTool, AnAnchorOffTheScreenLeavesTheArrowWhereWordPutIt) {
  m.word.view().screenHeight = 600;
  m.Run(u"drawLine");
  Drag({200, 1300}, {260, 1340});
  m.Run(u"drawLine");
  Drag({300, 1400}, {220, 1380});
  ASSERT_EQ(m.doc().Shapes()->Count(), 2);
  const auto& first = m.simDoc().shapes().at(0)->data;
  const auto& second = m.simDoc().shapes().at(1)->data;
  EXPECT_EQ(first.left, second.left);
  EXPECT_EQ(first.top, second.top);
  EXPECT_FLOAT_EQ(first.width, 45);
  EXPECT_FLOAT_EQ(first.height, 30);
  EXPECT_FLOAT_EQ(second.width, 60);
  EXPECT_FLOAT_EQ(second.height, 15);
  EXPECT_FALSE(first.flipHorizontal || first.flipVertical);
  EXPECT_TRUE(second.flipHorizontal && second.flipVertical);
  EXPECT_TRUE(m.word.ScreenUpdating());
}

// Without the entry the tool says so and touches none of the document's shapes.
TEST_F(ArrowTool, AMissingEntryIsReportedAndNoShapeMoves) {
  m.Run(u"drawLine");
  Drag({200, 300}, {320, 380});
  const auto before = m.simDoc().shapes().at(0)->data;
  m.word.Templates()->Item(u"C:\\Tarnwick\\VudiZede.dot")->AutoTextEntries()->Item(u"箭头")->Delete();
  m.Run(u"drawLine");
  EXPECT_FALSE(frmDrawArrow::IsLoaded(m.ctx));
  ASSERT_EQ(m.ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(m.ui.MsgBoxes()[0].prompt, u"抱歉，自动图文集[箭头]不存在！");
  EXPECT_EQ(m.ui.MsgBoxes()[0].title, u"温馨提示");
  EXPECT_EQ(m.doc().Shapes()->Count(), 1);
  EXPECT_EQ(m.simDoc().shapes().at(0)->data, before);
}

// The entry gone while the tool runs: the drag ends with the message, the last shape untouched.
TEST_F(ArrowTool, AnEntryGoneDuringTheDragLeavesTheOtherShapesAlone) {
  m.Run(u"drawLine");
  Drag({200, 300}, {320, 380});
  const auto before = m.simDoc().shapes().at(0)->data;
  m.Run(u"drawLine");
  m.word.Templates()->Item(u"C:\\Tarnwick\\VudiZede.dot")->AutoTextEntries()->Item(u"箭头")->Delete();
  Drag({400, 500}, {300, 450});
  EXPECT_FALSE(frmDrawArrow::IsLoaded(m.ctx));
  ASSERT_EQ(m.ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(m.ui.MsgBoxes()[0].prompt, u"抱歉，自动图文集[箭头]不存在！");
  EXPECT_EQ(m.doc().Shapes()->Count(), 1);
  EXPECT_EQ(m.simDoc().shapes().at(0)->data, before);
  EXPECT_TRUE(m.word.ScreenUpdating());
}

// The window follows the pointer in 32-bit twips at the measured resolution: far right on a wide
// screen it stays under the pointer instead of jumping to the edge.
TEST_F(ArrowTool, TheWindowFollowsThePointerAcrossAWideScreen) {
  m.ctx.twipsPerPixelX = m.ctx.twipsPerPixelY = 15;
  m.Run(u"drawLine");
  auto& form = m.ui.GetForm(frmDrawArrow::kFormName);
  for (int32_t x : {100, 2500, 4000}) {
    m.ui.MoveMouse({x, 50});
    m.ui.Advance(20);
    const ui::PixelRect r = form.ScreenRect();
    EXPECT_LE(r.left, x);
    EXPECT_GE(r.right, x);
  }
  m.ui.PressButton(ui::kRightButton);
}

TEST_F(ArrowTool, SizesFollowTheMeasuredResolution) {
  m.ctx.twipsPerPixelX = m.ctx.twipsPerPixelY = 12;  // 120 dots per inch
  m.Run(u"drawLine");
  Drag({200, 300}, {300, 350});
  ASSERT_EQ(m.doc().Shapes()->Count(), 1);
  EXPECT_FLOAT_EQ(m.doc().Shapes()->Item(1)->Width(), 60);
  EXPECT_FLOAT_EQ(m.doc().Shapes()->Item(1)->Height(), 30);
}

}  // namespace
}  // namespace tarnwick::testing
