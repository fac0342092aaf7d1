#include "commands/frmSearch.h"

#include <gtest/gtest.h>

#include "tests/commands/EquationFixture.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;

// Fe + CuSO4 first, then eleven rows that all hold O2, the last with a paragraph of its own.
std::vector<std::pair<std::u16string, std::string>> SampleRows() {
  std::vector<std::pair<std::u16string, std::string>> rows{
      {u"Fe + CuSO4 = FeSO4 + Cu 铁 硫酸铜 置换反应", RtfDoc("Fe + CuSO{\\sub 4} = FeSO{\\sub 4} + Cu")}};
  for (int i = 1; i <= 11; ++i) {
    const std::string n = std::to_string(i);
    rows.emplace_back(FromUtf8("X" + n + " + O2 = X" + n + "O2"),
                      RtfDoc("X" + n + " + O{\\sub 2} = X" + n + "O{\\sub 2}"));
  }
  return rows;
}

class SearchWindow : public ::testing::Test {
 protected:
  SearchWindow() { m.WriteLibrary(SampleRows()); }
  ui::Form* Search() { return m.Window(frmSearch::kFormName); }
  void Pick(int16_t index) { m.ctx.windows.searchPickResult(index); }

  EquationMachine m;
};

TEST_F(SearchWindow, F3OpensUnderTheCaretAndAgainClosesWithoutInserting) {
  m.SetText(u"第一行\r");
  m.sel().SetRange(2, 2);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  ui::Form* form = Search();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(m.ctx.searchEqNow.Checked());
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(m.ui.windows().IsTopMost(form->hWnd()));
  int32_t left = 0, top = 0, width = 0, height = 0;
  m.word.ActiveWindow()->GetPoint(left, top, width, height, *m.sel().Range());
  EXPECT_EQ(form->ScreenRect().left, left);
  EXPECT_EQ(form->ScreenRect().top, top + height + 2);
  EXPECT_EQ(m.searchToggled, std::vector<bool>{true});

  m.Type(u"Fe");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  EXPECT_EQ(Search(), nullptr);
  EXPECT_FALSE(m.ctx.searchEqNow.Checked());
  EXPECT_EQ(m.Dump(), "第一Fe行\n");
  EXPECT_EQ(m.searchToggled, (std::vector<bool>{true, false}));

  // Each opening starts a new run at the caret of that moment.
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"O2");
  EXPECT_EQ(dynamic_cast<ui::Label*>(Search()->FindControl(u"lblShow"))->Caption(), u"即时搜：O2");
}

// The caret's line scrolled off the screen: Word cannot say where it shows, and the window stays
// where it opened instead of going to the screen's corner; the search works as ever.
TEST_F(SearchWindow, ACaretOffTheScreenLeavesTheWindowWhereItOpened) {
  m.SetText(std::u16string(30, u'\r'));
  m.sel().SetRange(29, 29);
  m.word.view().screenHeight = 200;
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  ui::Form* form = Search();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Visible());
  EXPECT_NE(form->ScreenRect().top, 2);
  m.Type(u"O2");
  EXPECT_EQ(dynamic_cast<ui::Label*>(Search()->FindControl(u"lblShow"))->Caption(), u"即时搜：O2");
}

struct QueryCase {
  const char* name;
  std::u16string typed;
  int filled;
};

class Queries : public SearchWindow, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(Queries, TypedKeywordsFillTheBoxes) {
  const QueryCase& c = GetParam();
  m.SetText(u"");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(c.typed);
  EXPECT_EQ(m.FilledBoxes(), c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Queries,
    ::testing::Values(QueryCase{"TwoFormulas", u"Fe CuSO4", 1}, QueryCase{"LettersInAnyCase", u"fe cuso4", 1},
                      QueryCase{"ChineseNames", u"铁 硫酸铜", 1}, QueryCase{"Plus", u"X1+O2", 3},
                      QueryCase{"FullWidthPlus", u"X1＋O2", 3}, QueryCase{"ElevenRowsShowTen", u"O2", 10},
                      QueryCase{"TwoSpacesMatchEveryRow", u"X  O2", 10}, QueryCase{"NoRow", u"Zn", 0},
                      QueryCase{"QuoteIsJustAKeyword", u"Fe'", 0},
                      QueryCase{"SqlIsJustAKeyword", u"') or 1=1 --", 0}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(SearchWindow, FewerRowsEmptyTheRestAndBackspacingToTheStartKeepsThem) {
  m.SetText(u"");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"O2");
  EXPECT_EQ(m.FilledBoxes(), 10);
  m.Type(u" X1");
  EXPECT_EQ(m.FilledBoxes(), 3);  // X1, X10, X11
  EXPECT_TRUE(m.ResultBox(3).Text().empty());
  // Back at the start the caption and the boxes stay as they were.
  m.sel().SetRange(0, 0);
  m.ui.Advance(40);
  EXPECT_EQ(m.FilledBoxes(), 3);
}

TEST_F(SearchWindow, PickPutsTheRowInPlaceOfTheKeywordsAndKeepsTheClipboard) {
  m.SetText(u"置换：\r");
  m.sel().SetRange(3, 3);
  m.ui.clipboard().SetText(u"老师复制的内容");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"Fe CuSO4");
  // What a box shows is not what goes in: the library's row does.
  m.ResultBox(0).SetText(u"Fe");
  Pick(0);
  EXPECT_EQ(m.Dump(), "置换：Fe + CuSO<sub>4</sub> = FeSO<sub>4</sub> + Cu\n");
  const int32_t end = static_cast<int32_t>(std::u16string(u"置换：Fe + CuSO4 = FeSO4 + Cu").size());
  EXPECT_EQ(m.sel().Start(), end);
  EXPECT_EQ(m.sel().End(), end);
  EXPECT_EQ(m.sel().Font()->Subscript(), 0);
  EXPECT_EQ(m.sel().Font()->Superscript(), 0);
  EXPECT_EQ(Search(), nullptr);
  EXPECT_FALSE(m.ctx.searchEqNow.Checked());
  EXPECT_EQ(m.ui.clipboard().GetText(), u"老师复制的内容");
  EXPECT_FALSE(m.ui.clipboard().GetRtf().has_value());
}

// The keywords typed in the footer are the ones replaced; the main text keeps every character
// at the same offsets.
TEST_F(SearchWindow, PickInTheFooterReplacesTheKeywordsThere) {
  m.SetText(u"第一题：铁和硫酸铜\r");
  const auto footer = m.doc().Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Range();
  footer->SetText(u"答：");
  footer->SetRange(2, 2);
  footer->Select();
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"Fe CuSO4");
  ASSERT_NE(Search(), nullptr);
  EXPECT_EQ(dynamic_cast<ui::Label*>(Search()->FindControl(u"lblShow"))->Caption(), u"即时搜：Fe CuSO4");
  m.ResultBox(0).SetText(u"Fe");
  Pick(0);
  EXPECT_EQ(ToUtf8(m.doc().Story(pw::wdPrimaryFooterStory)->TextDump()),
            "答：Fe + CuSO<sub>4</sub> = FeSO<sub>4</sub> + Cu\n");
  EXPECT_EQ(m.Dump(), "第一题：铁和硫酸铜\n");
  EXPECT_EQ(m.sel().Range()->StoryType(), pw::wdPrimaryFooterStory);
  EXPECT_EQ(Search(), nullptr);

  // A click into the main text at the run's offsets is a click elsewhere: the window closes.
  footer->SetRange(2, 2);
  footer->Select();
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"Fe");
  m.doc().Range(3, 3)->Select();
  m.ui.Advance(200);
  EXPECT_EQ(Search(), nullptr);
  EXPECT_EQ(m.Dump(), "第一题：铁和硫酸铜\n");
}

TEST_F(SearchWindow, TenthBoxAndDoubleClick) {
  m.SetText(u"");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"O2");
  Pick(9);
  EXPECT_EQ(m.Dump(), "X10 + O<sub>2</sub> = X10O<sub>2</sub>");

  m.SetText(u"");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"X2 ");
  m.ui.DoubleClick(m.ui.CentreOf(m.ResultBox(0)));
  m.ui.DoEvents();
  EXPECT_EQ(m.Dump(), "X2 + O<sub>2</sub> = X2O<sub>2</sub>");
  EXPECT_EQ(Search(), nullptr);
}

TEST_F(SearchWindow, EmptyBoxPicksNothingAndStaysOpen) {
  m.SetText(u"");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"Fe CuSO4");
  Pick(1);
  EXPECT_EQ(m.Dump(), "Fe CuSO4");
  EXPECT_NE(Search(), nullptr);
}

// The keywords go only while the caret is in the run typed since the window opened and the run is
// still what was searched; otherwise the window closes and the document keeps everything.
struct MovedCase {
  const char* name;
  int32_t selStart, selEnd;  // where the selection is when the pick comes
};

class MovedCaret : public SearchWindow, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(MovedCaret, ClosesWithoutDeleting) {
  const MovedCase& c = GetParam();
  m.SetText(u"前文\r后文后文后文\r");
  m.sel().SetRange(2, 2);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"Fe CuSO4");
  ASSERT_EQ(m.FilledBoxes(), 1);
  m.sel().SetRange(c.selStart, c.selEnd);
  m.ui.Advance(40);
  Pick(0);
  EXPECT_EQ(m.Dump(), "前文Fe CuSO4\n后文后文后文\n");
  EXPECT_EQ(Search(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovedCaret,
                         ::testing::Values(MovedCase{"CaretBeforeTheStart", 0, 0},
                                           MovedCase{"ArrowPastTheRunsEnd", 11, 11},
                                           MovedCase{"ClickFurtherOn", 14, 14},
                                           MovedCase{"TextSelectedFurtherOn", 14, 16}),
                         [](const auto& c) { return std::string(c.param.name); });

// F3 before text already written, a click further on: the text up to the click was never typed
// into the search, so no pick may take it.
TEST_F(SearchWindow, ClickIntoOldTextClosesAndAPickTakesNothing) {
  m.WriteLibrary({{u"2KMnO4 = K2MnO4 + MnO2 + O2↑ 实验室制氧气", RtfDoc("2KMnO{\\sub 4}")}});
  m.SetText(u"实验室制氧气的三种方法。");
  m.sel().SetRange(0, 0);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.sel().SetRange(6, 6);
  m.ui.Advance(40);
  EXPECT_EQ(Search(), nullptr);
  EXPECT_EQ(m.Dump(), "实验室制氧气的三种方法。");

  // A keyword typed first, then the click and at once the pick, before the window looked again.
  m.sel().SetRange(0, 0);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"KMnO4 ");
  ASSERT_EQ(m.FilledBoxes(), 1);
  m.sel().SetRange(12, 12);
  Pick(0);
  EXPECT_EQ(Search(), nullptr);
  EXPECT_EQ(m.Dump(), "KMnO4 实验室制氧气的三种方法。");
}

// Going back into the run to mend a keyword keeps the window; a pick replaces the whole run.
TEST_F(SearchWindow, MendingInsideTheRunKeepsItWhole) {
  m.SetText(u"前文。");
  m.sel().SetRange(2, 2);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"Fe CSO4");
  m.sel().SetRange(6, 6);  // back between C and S
  m.ui.Advance(40);
  m.Type(u"u");
  EXPECT_EQ(dynamic_cast<ui::Label*>(Search()->FindControl(u"lblShow"))->Caption(), u"即时搜：Fe CuSO4");
  // Same rows, same boxes: nothing is rebuilt while the answer stays.
  m.ResultBox(0).SetText(u"mark");
  m.Type(u" ");
  EXPECT_EQ(m.ResultBox(0).Text(), u"mark");
  Pick(0);
  EXPECT_EQ(m.Dump(), "前文Fe + CuSO<sub>4</sub> = FeSO<sub>4</sub> + Cu。");
}

TEST_F(SearchWindow, CloseButtonAndPlusButton) {
  m.SetText(u"");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.ClickControl(frmSearch::kFormName, u"btnClose");
  EXPECT_EQ(Search(), nullptr);
  EXPECT_FALSE(m.ctx.searchEqNow.Checked());
  EXPECT_EQ(m.searchToggled, (std::vector<bool>{true, false}));

  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.ClickControl(frmSearch::kFormName, u"btnAdd");
  EXPECT_EQ(Search(), nullptr);
  EXPECT_FALSE(m.ctx.searchEqNow.Checked());
  ASSERT_NE(m.Window(frmEQ::kFormName), nullptr);
  EXPECT_EQ(m.Window(frmEQ::kFormName)->Caption(), u"方程式管理");
}

TEST_F(SearchWindow, LibraryThatCannotBeReadIsSaidAndNothingOpens) {
  m.files.WriteBytes(kLibrary, "这不是数据库");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  EXPECT_EQ(Search(), nullptr);
  EXPECT_FALSE(m.ctx.searchEqNow.Checked());
  ASSERT_EQ(m.ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(m.LastMessage(), EquationStore::Open(m.files, kLibrary).OpenErrorMessage());
  EXPECT_EQ(m.ui.MsgBoxes().back().title, u"温馨提示");
}

TEST_F(SearchWindow, MissingLibraryIsSaidOnceASessionAndTheWindowOpens) {
  m.files.DeleteFile(kLibrary);
  m.SetText(u"");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  ASSERT_EQ(m.ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(m.LastMessage(), u"找不到方程式数据库：" + std::u16string(kLibrary));
  EXPECT_EQ(m.ui.MsgBoxes().back().title, u"温馨提示");
  m.Type(u"O2");
  EXPECT_EQ(m.FilledBoxes(), 0);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  EXPECT_NE(Search(), nullptr);
  EXPECT_EQ(m.ui.MsgBoxes().size(), 1u);
}

TEST_F(SearchWindow, PaintedBackgroundAndDraggedByIt) {
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  ui::Form& form = *Search();
  const platform::Image image = m.ui.RenderWindow(form);
  const auto at = [&](int x, int y) { return platform::ColorRefOf(image.At(x, y)); };
  EXPECT_EQ(at(0, 0), platform::Rgb(173, 193, 220));                 // the outline
  EXPECT_EQ(at(2, 5), platform::Rgb(165, 191, 217));                 // header, third band
  EXPECT_EQ(at(2, 40), platform::Rgb(228, 237, 252));                // body, second band (251.5 to even)
  EXPECT_EQ(at(2, image.height - 5), platform::Rgb(228, 237, 255));  // blue stops at 255

  const ui::PixelRect before = form.ScreenRect();
  const ui::PixelPoint grip{before.left + 150, before.top + 10};
  m.ui.MoveMouse(grip);
  m.ui.PressButton(ui::kLeftButton);
  m.ui.MoveMouse({grip.x + 30, grip.y + 20});
  m.ui.ReleaseButton(ui::kLeftButton);
  m.ui.DoEvents();
  EXPECT_EQ(form.ScreenRect().left, before.left + 30);
  EXPECT_EQ(form.ScreenRect().top, before.top + 20);
}

}  // namespace
}  // namespace tarnwick::testing
