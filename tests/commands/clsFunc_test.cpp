/*
 * Runs each command by name against a fresh Machine built from an empty rule list, then checks the
 * results: the document dump, the selection, fonts, shapes, the clipboard, message boxes and
 * started processes. No state passes between tests. Within a test, order matters wherever a
 * command acts on the caret, selection or find settings that earlier steps left behind. The find
 * tests are parameterised over leftover states of the shared find object, and both cleaning
 * commands must restore that object.
 */
#include "commands/clsFunc.h"

#include <gtest/gtest.h>

#include "tests/commands/CommandFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

// Lookup ignores case, since both AutoScript and autoscript answer. Run returns false for an
// unknown name and true for known commands such as addQues and searchQues.
TEST(clsFunc, CommandTableAnswersByNameWithoutCase) {
  for (const char16_t* name : {u"AutoScript", u"ChemInputMode", u"clearFormat", u"delShiftEnter",
                               u"delBlankLine", u"emSymbol", u"set2Sub2", u"set2Sup2", u"shp2Pic", u"addQues",
                               u"searchQues", u"showHelp", u"playWCTK", u"unInstall", u"autoscript"}) {
    // Streaming the name shows which entry failed, since the whole list shares one expectation.
    EXPECT_TRUE(clsFunc::Has(name)) << ToUtf8(name);
  }
  EXPECT_FALSE(clsFunc::Has(u"NoSuchCommand"));
  Machine m(ConfigWithRules({}));
  EXPECT_FALSE(m.Run(u"NoSuchCommand"));
  EXPECT_TRUE(m.Run(u"addQues"));
  EXPECT_TRUE(m.Run(u"searchQues"));
}

// A command that searches sets every option it depends on, whatever another command or the
// user left in Word's shared find object, and hands that object back as it found it.
struct FindLeftovers {
  bool wildcards;
  bool forward;
  // Holds one of the pw::wdFind wrap constants. The instances use wdFindStop and wdFindAsk, so a
  // command that needs a different wrap has to set it and put it back.
  int32_t wrap;
  bool matchCase;
};

// Each FindLeftovers value runs both cleaning commands in turn.
class FindCommands : public ::testing::TestWithParam<FindLeftovers> {};

TEST_P(FindCommands, DelShiftEnterAndDelBlankLine) {
  const FindLeftovers left = GetParam();
  Machine m(ConfigWithRules({}));
  auto find = m.sel().Find();
  // Fills every find property with values the commands must not rely on, including a bold font
  // filter and highlight, which no parameter varies.
  const auto leave = [&] {
    find->SetText(u"user text");
    find->Replacement()->SetText(u"user replacement");
    find->SetMatchWildcards(left.wildcards);
    find->SetForward(left.forward);
    find->SetWrap(left.wrap);
    find->SetMatchCase(left.matchCase);
    find->Font()->SetBold(true);
    find->SetHighlight(pw::wdTrue);
  };
  // Checks every property that leave() set, so a command that restores only its own options still
  // fails here.
  const auto unchanged = [&] {
    EXPECT_EQ(find->Text(), u"user text");
    EXPECT_EQ(find->Replacement()->Text(), u"user replacement");
    EXPECT_EQ(find->MatchWildcards(), left.wildcards);
    EXPECT_EQ(find->Forward(), left.forward);
    EXPECT_EQ(find->Wrap(), left.wrap);
    EXPECT_EQ(find->MatchCase(), left.matchCase);
    EXPECT_EQ(find->Font()->Bold(), pw::wdTrue);
    EXPECT_EQ(find->Highlight(), pw::wdTrue);
  };

  // Each \v becomes a newline in the dump and nothing is removed: c\r\r\v\r gives four newlines
  // before d.
  m.SetText(u"a\vb\vc\r\r\v\rd\ve");
  m.sel().SetRange(4, 4);  // the caret in the middle: the whole document is cleaned
  // leave() runs once, after the text is set and before the first command.
  leave();
  m.Run(u"delShiftEnter");
  EXPECT_EQ(m.Dump(), "a\nb\nc\n\n\n\nd\ne");
  unchanged();

  // No leave() here, so delBlankLine starts from whatever delShiftEnter handed back, which
  // unchanged() just confirmed.
  m.SetText(u"a\r\r\v\rb\v\vc");
  m.sel().SetRange(6, 6);
  // Every run of breaks, soft or hard, collapses to one newline: a\r\r\v\rb\v\vc becomes a, b, c
  // on three lines.
  m.Run(u"delBlankLine");
  EXPECT_EQ(m.Dump(), "a\nb\nc");
  unchanged();
  // Screen updating is back on after both commands.
  EXPECT_TRUE(m.word.ScreenUpdating());
}

// Against the first case, the second flips wildcards, forward and match case, and the third flips
// wildcards, forward and wrap.
INSTANTIATE_TEST_SUITE_P(Leftovers, FindCommands,
                         ::testing::Values(FindLeftovers{false, true, pw::wdFindStop, false},
                                           FindLeftovers{true, false, pw::wdFindStop, true},
                                           FindLeftovers{true, false, pw::wdFindAsk, false}));

TEST(clsFunc, DelBlankLineWithoutBreaksChangesNothing) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"一行文字");
  m.Run(u"delBlankLine");
  EXPECT_EQ(m.Dump(), "一行文字");
}

// A teacher who selects one question cleans only that question; at a bare caret the whole
// document is cleaned (above).
TEST(clsFunc, DelBlankLineKeepsToASelectedText) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"a\r\r\rb\v\r\rc\r\r\rd");
  // A leftover continuing wrap must still not carry the cleaning beyond the selection.
  m.sel().Find()->SetWrap(pw::wdFindContinue);
  m.sel().SetRange(4, 8);  // "b\v\r\r"
  m.Run(u"delBlankLine");
  // Only the run after b shrinks to one break; the runs of three before and after it keep all
  // three newlines.
  EXPECT_EQ(m.Dump(), "a\n\n\nb\nc\n\n\nd");
}

TEST(clsFunc, FontCommandsAtTheCaretApplyToWhatIsTypedNext) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"ab");
  m.sel().SetRange(1, 1);
  // At a bare caret the command changes the insertion format, so only the 2 typed next is lowered.
  m.Run(u"set2Sub2");
  m.sel().TypeText(u"2");
  m.Run(u"set2Sup2");
  m.sel().TypeText(u"3");
  EXPECT_EQ(m.Dump(), "a<sub>2</sub><sup>3</sup>b");
  // Offsets 0 to 4 cover a, 2, 3 and b. clearFormat drops both the sub and the sup, and emSymbol
  // then marks the same four characters.
  m.sel().SetRange(0, 4);
  m.Run(u"clearFormat");
  EXPECT_EQ(m.Dump(), "a23b");
  m.Run(u"emSymbol");
  EXPECT_EQ(m.doc().Range(0, 4)->Font()->EmphasisMark(), pw::wdEmphasisMarkUnderSolidCircle);
}

// The ribbon and the Word 2003 bar follow the mode through its action: one word per change.
TEST(clsFunc, ChemInputModeTellsEachChangeOnce) {
  Machine m(ConfigWithRules({{"0", "H2", "H<B>2</B>"}}));
  std::vector<bool> heard;
  // The handle stays in scope across both toggles, so both changes reach the lambda.
  const auto follows = m.ctx.chemInputMode.Observe([&](bool on) { heard.push_back(on); });
  m.Run(u"ChemInputMode");
  EXPECT_TRUE(m.ctx.chemInputMode.Checked());
  m.Run(u"ChemInputMode");
  // Two toggles give exactly two notifications, on then off, in that order.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(m.ctx.chemInputMode.Checked());
}

// The blank mark goes on the selected text, which stays selected; nothing is said either way.
TEST(clsFunc, PlayWCTKMarksTheSelectedTextAsABlank) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"析出红色固体。");
  // Offsets 2 to 6 cover the four characters after the first two; the full stop at 6 stays
  // outside.
  m.sel().SetRange(2, 6);
  ASSERT_TRUE(m.Run(u"playWCTK"));
  auto font = m.doc().Range(2, 6)->Font();
  EXPECT_EQ(font->Underline(), pw::wdUnderlineSingle);
  EXPECT_EQ(font->Color(), 255);
  EXPECT_EQ(font->UnderlineColor(), 0);
  EXPECT_EQ(font->Position(), 3);
  EXPECT_EQ(m.sel().Start(), 2);
  EXPECT_EQ(m.sel().End(), 6);
  // The characters on either side stay plain, so the mark covers only the selection.
  EXPECT_EQ(m.doc().Range(0, 2)->Font()->Underline(), 0);
  EXPECT_EQ(m.doc().Range(6, 7)->Font()->Underline(), 0);

  m.sel().SetRange(7, 7);  // a caret: nothing to mark, and no reminder (that is the F6 key's)
  m.Run(u"playWCTK");
  // The typed x stays plain, which shows the insertion format at the caret was left alone.
  m.sel().TypeText(u"x");
  EXPECT_EQ(m.doc().Range(7, 8)->Font()->Underline(), 0);
  EXPECT_TRUE(m.ui.MsgBoxes().empty());
}

// Builds a 40 by 30 auto shape positioned relative to the page, so its Left and Top are page
// coordinates the picture has to reproduce.
sim::RichShape FloatingBox(float left, float top) {
  sim::RichShape s;
  s.kind = pw::msoAutoShape;
  s.left = left;
  s.top = top;
  s.width = 40;
  s.height = 30;
  s.relativeHorizontal = pw::wdRelativeHorizontalPositionPage;
  s.relativeVertical = pw::wdRelativeVerticalPositionPage;
  return s;
}

TEST(clsFunc, Shp2PicPastesThePictureAtTheShapesPlaceAndKeepsTheClipboard) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"段落");
  // The half-point offsets exercise rounding: 100.5 becomes 100 and 51.5 becomes 52.
  m.simDoc().AddShape(FloatingBox(100.5f, 51.5f));
  // A second shape shows that only the selected one is converted.
  m.simDoc().AddShape(FloatingBox(300, 300));
  m.ui.clipboard().SetText(u"用户复制的文字");
  m.doc().Shapes()->Item(1)->Select();
  m.Run(u"shp2Pic");

  auto shapes = m.doc().Shapes();
  // A count of three means nothing was removed: both autoshapes remain and the picture is appended
  // as item 3.
  ASSERT_EQ(shapes->Count(), 3);
  auto pic = Sim(shapes->Item(3));
  EXPECT_EQ(pic->Type(), pw::msoPicture);
  EXPECT_EQ(pic->RelativeHorizontalPosition(), pw::wdRelativeHorizontalPositionPage);
  EXPECT_EQ(pic->RelativeVerticalPosition(), pw::wdRelativeVerticalPositionPage);
  EXPECT_FLOAT_EQ(pic->Left(), 100);  // halves go to the even neighbour
  EXPECT_FLOAT_EQ(pic->Top(), 52);
  EXPECT_FLOAT_EQ(Sim(shapes->Item(2))->Left(), 300);  // the other shape stays where it was
  EXPECT_EQ(m.ui.clipboard().GetText(), u"用户复制的文字");
  // The user's text survives and no picture format is left behind.
  EXPECT_FALSE(m.ui.clipboard().Has(platform::ClipFormat::kPicture));
  EXPECT_TRUE(m.word.ScreenUpdating());
}

// A footer's shape comes back as a picture in the footer, at the shape's place; the main text's
// shapes stay as they were.
TEST(clsFunc, Shp2PicOnAFootersShapePlacesThePictureInTheFooter) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"段落");
  m.simDoc().AddShape(FloatingBox(300, 300));
  // The footer is its own story with its own shapes, separate from the main text's collection.
  const std::shared_ptr<sim::word::SimDocument> footer = m.simDoc().Story(pw::wdPrimaryFooterStory);
  footer->Replace(0, 0, u"第1页", footer->InsertionFormat(0));
  footer->AddShape(FloatingBox(100.5f, 51.5f));
  pw::ShapesPtr footerShapes =
      m.doc().Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Shapes();
  // The footer's collection holds only the shape added to the footer, not the main text's shape.
  ASSERT_EQ(footerShapes->Count(), 1);
  footerShapes->Item(1)->Select();
  m.Run(u"shp2Pic");

  ASSERT_EQ(footerShapes->Count(), 2);
  auto pic = Sim(footerShapes->Item(2));
  EXPECT_EQ(pic->Type(), pw::msoPicture);
  // The anchor's story type proves the picture went into the footer and not into the main text.
  EXPECT_EQ(pic->Anchor()->StoryType(), pw::wdPrimaryFooterStory);
  EXPECT_EQ(pic->RelativeHorizontalPosition(), pw::wdRelativeHorizontalPositionPage);
  EXPECT_EQ(pic->RelativeVerticalPosition(), pw::wdRelativeVerticalPositionPage);
  EXPECT_FLOAT_EQ(pic->Left(), 100);
  EXPECT_FLOAT_EQ(pic->Top(), 52);
  ASSERT_EQ(m.doc().Shapes()->Count(), 1);
  auto mainShape = Sim(m.doc().Shapes()->Item(1));
  EXPECT_EQ(mainShape->Type(), pw::msoAutoShape);
  EXPECT_FLOAT_EQ(mainShape->Left(), 300);
  EXPECT_FLOAT_EQ(mainShape->Top(), 300);
}

TEST(clsFunc, Shp2PicDoesNothingUnlessAFloatingShapeIsSelected) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"文字");
  m.simDoc().AddShape(FloatingBox(10, 10));
  m.ui.clipboard().SetText(u"keep");
  // A text selection with a shape in the document is not enough; the command leaves both the shape
  // and the clipboard alone.
  m.sel().SetRange(0, 2);
  m.Run(u"shp2Pic");
  EXPECT_EQ(m.doc().Shapes()->Count(), 1);
  EXPECT_EQ(m.ui.clipboard().GetText(), u"keep");
}

TEST(clsFunc, Shp2PicWithTheClipboardHeldSaysSoAndLeavesTheShape) {
  Machine m(ConfigWithRules({}));
  m.SetText(u"段落");
  m.simDoc().AddShape(FloatingBox(100, 50));
  m.ui.clipboard().SetText(u"用户复制的文字");
  m.doc().Shapes()->Item(1)->Select();
  // The clipboard is held only for the run and released before the checks read it back.
  m.ui.clipboard().SetHeld(true);
  m.Run(u"shp2Pic");
  m.ui.clipboard().SetHeld(false);

  ASSERT_EQ(m.ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(m.ui.MsgBoxes()[0].prompt, u"剪贴板正被其他程序占用，请稍后再试！");
  ASSERT_EQ(m.doc().Shapes()->Count(), 1);
  EXPECT_EQ(Sim(m.doc().Shapes()->Item(1))->Type(), pw::msoAutoShape);
  EXPECT_EQ(m.ui.clipboard().GetText(), u"用户复制的文字");
  // Screen updating is on again on this failure path too.
  EXPECT_TRUE(m.word.ScreenUpdating());
}

TEST(clsFunc, ShowHelpStartsTheViewerOnTheHelpFile) {
  Machine m(ConfigWithRules({}));
  // The path ends in a backslash and the file name is appended directly. The whole path is then
  // quoted, so the space in Program Files stays inside one argument.
  m.ctx.sAppPath = u"C:\\Program Files\\Tarnwick\\";
  m.Run(u"showHelp");
  ASSERT_EQ(m.sys.processes().Started().size(), 1u);
  EXPECT_EQ(m.sys.processes().Started()[0].commandLine,
            u"hh.exe \"C:\\Program Files\\Tarnwick\\Velmora3.0使用帮助.chm\"");
  EXPECT_EQ(m.sys.processes().Started()[0].style, platform::sys::WindowStyle::kNormalFocus);
}

// With no uninstall program on disk, the user gets one information box and no process starts.
TEST(clsFunc, UnInstallWithoutTheProgramOnlyTellsTheUser) {
  Machine m(ConfigWithRules({}));
  m.Run(u"unInstall");
  ASSERT_EQ(m.ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(m.ui.MsgBoxes()[0].prompt, u"卸载程序已丢失，无法完成卸载！");
  EXPECT_EQ(m.ui.MsgBoxes()[0].title, u"温馨提示");
  EXPECT_EQ(m.ui.MsgBoxes()[0].Icon(), platform::ui::kMbInformation);
  EXPECT_TRUE(m.sys.processes().Started().empty());
}

TEST(clsFunc, UnInstallOpensTheFolderAndStartsTheProgram) {
  Machine m(ConfigWithRules({}));
  // Only the file's existence matters; its two bytes play no part in the checks.
  m.files.WriteBytes(u"C:\\Tarnwick\\uninstall.exe", "MZ");
  // The queued OK answers the prompt, and only after that do the two processes start.
  m.ui.QueueMsgBoxAnswer(platform::ui::kMbOk);
  m.Run(u"unInstall");
  ASSERT_EQ(m.ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(m.ui.MsgBoxes()[0].prompt, u"为保证卸载完全，请先关闭Word！");
  const auto& started = m.sys.processes().Started();
  // The folder opens first, then the program starts minimized, each path quoted.
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].commandLine, u"explorer \"C:\\Tarnwick\\\"");
  EXPECT_EQ(started[1].commandLine, u"\"C:\\Tarnwick\\uninstall.exe\"");
  EXPECT_EQ(started[1].style, platform::sys::WindowStyle::kMinimizedFocus);
}

}  // namespace
}  // namespace tarnwick::testing
