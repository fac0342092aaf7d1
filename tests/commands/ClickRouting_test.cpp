// A click that the window system delivers on Word's window acts on the document as a user's
// click does, and Word's window answers where the text under a point is.
#include "tests/commands/CommandFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;

TEST(ClickRouting, ClicksOnWordsWindowPlaceTheCaretOrSelectTheShape) {
  Machine m;
  m.SetText(u"abcdef\rghijkl");
  int32_t l, t, w, h;
  m.word.ActiveWindow()->GetPoint(l, t, w, h, *m.doc().Range(9, 9));
  // The click comes through the window system, not through Word's object model.
  m.ui.Click({l + 2, t + h / 2});
  EXPECT_EQ(m.sel().Start(), 9);
  EXPECT_EQ(m.sel().End(), 9);
  // RangeFromPoint answers the same place, and reading it moves nothing.
  m.sel().SetRange(0, 0);
  const auto r = m.word.ActiveWindow()->RangeFromPoint(l + 2, t + h / 2).range;
  EXPECT_EQ(r->Start(), 9);
  EXPECT_EQ(r->End(), 9);
  EXPECT_EQ(m.sel().Start(), 0);

  m.ui.clipboard().SetImage(platform::ClipFormat::kBitmap, {"png", 40, 40});
  m.sel().SetRange(2, 2);
  m.sel().PasteSpecial(pw::wdFloatOverText, pw::wdPasteBitmap);
  auto sr = m.sel().ShapeRange();
  sr->SetRelativeHorizontalPosition(pw::wdRelativeHorizontalPositionPage);
  sr->SetRelativeVerticalPosition(pw::wdRelativeVerticalPositionPage);
  Sim(sr)->SetLeft(300);
  Sim(sr)->SetTop(300);
  m.sel().SetRange(0, 0);
  int32_t sl, st, sw, sh;
  ASSERT_TRUE(m.word.ShapeScreenRect(m.simDoc(), m.simDoc().shapes()[0]->data, sl, st, sw, sh));
  EXPECT_EQ(sl, 20 + 400);
  EXPECT_EQ(st, 20 + 400);
  m.ui.Click({sl + 5, st + 5});
  EXPECT_EQ(m.sel().Type(), pw::wdSelectionShape);
  // RangeFromPoint gives the shape on top there, anchored in the first paragraph; left of the
  // window, nothing.
  m.sel().SetRange(0, 0);
  const pw::PointHit over = m.word.ActiveWindow()->RangeFromPoint(sl + 5, st + 5);
  ASSERT_NE(over.shape, nullptr);
  EXPECT_EQ(over.range, nullptr);
  EXPECT_EQ(over.shape->Name(), m.simDoc().shapes()[0]->data.name);
  EXPECT_EQ(over.shape->Anchor()->Start(), 0);
  EXPECT_EQ(m.sel().Start(), 0);
  const pw::PointHit off = m.word.ActiveWindow()->RangeFromPoint(-5, t);
  EXPECT_FALSE(off.range || off.shape);
  // A right click is not Word's to place the caret with.
  m.sel().SetRange(0, 0);
  m.ui.Click({l + 2, t + h / 2}, ui::kRightButton);
  EXPECT_EQ(m.sel().Start(), 0);
}

TEST(ClickRouting, ADoubleClickOnAShapeRaisesWordsDoubleClickEvent) {
  Machine m;
  m.SetText(u"abc");
  m.ui.clipboard().SetImage(platform::ClipFormat::kBitmap, {"png", 40, 40});
  m.sel().SetRange(1, 1);
  m.sel().PasteSpecial(pw::wdFloatOverText, pw::wdPasteBitmap);
  int seen = 0;
  m.word.AddWindowBeforeDoubleClick([&](pw::Selection& s, bool&) {
    if (s.Type() == pw::wdSelectionShape) ++seen;
  });
  int32_t sl, st, sw, sh;
  m.word.ShapeScreenRect(m.simDoc(), m.simDoc().shapes()[0]->data, sl, st, sw, sh);
  m.ui.DoubleClick({sl + 3, st + 3});
  EXPECT_EQ(seen, 1);
}

TEST(ClickRouting, AClickWithNoDocumentOpenDoesNothing) {
  Machine m;
  m.doc().Close();
  m.ui.Click({200, 200});
  EXPECT_EQ(m.word.Documents()->Count(), 0);
}

}  // namespace
}  // namespace tarnwick::testing
