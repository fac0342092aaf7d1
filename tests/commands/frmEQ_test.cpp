/*
 * Tests the equation entry window against a library that starts with one row and a three-paragraph
 * document. Each test opens the window, moves the selection through Select and clicks Save, then
 * checks the preview, the last message, the library's rows and the selection. Select advances the
 * UI clock after each move so the window sees the new selection before Save. The fault cases cover
 * a missing file, a file that is not a database, a blocked temporary file, a full disk and a
 * read-only file; each must leave the file's bytes as they were.
 */
#include "commands/frmEQ.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/commands/EquationFixture.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;

// Each test, including those in Saves, gets a fresh EquationMachine with the same library and
// text.
class EntryWindow : public ::testing::Test {
 protected:
  EntryWindow() {
    // The single row's keyword is the second paragraph, so saving that paragraph counts as a
    // duplicate.
    m.WriteLibrary({{u"Fe + CuSO4 = FeSO4 + Cu", RtfDoc("Fe + CuSO{\\sub 4} = FeSO{\\sub 4} + Cu")}});
    // The first paragraph spans offsets 0 to 18 and the second 19 to 42, the ranges the cases
    // below select.
    m.SetText(u"2H2O2 = 2H2O + O2↑\rFe + CuSO4 = FeSO4 + Cu\rZn + H2SO4 = ZnSO4 + H2↑");
    // Formatted as a teacher's lesson has it: counts lowered.
    for (int32_t pos : {2, 4}) m.doc().Range(pos, pos + 1)->Font()->SetSubscript(true);
  }
  // An ASSERT in a void helper returns only from Open, so callers go on after a failure unless
  // they check.
  void Open() {
    frmEQ::Show(m.ctx);
    ASSERT_NE(Entry(), nullptr);
  }
  // Returns nullptr once the window is closed or failed to open, which the quit and open-error
  // checks rely on.
  ui::Form* Entry() { return m.Window(frmEQ::kFormName); }
  // Casting to a reference throws std::bad_cast if rtView is not a RichTextBox.
  ui::RichTextBox& Preview() { return dynamic_cast<ui::RichTextBox&>(*Entry()->FindControl(u"rtView")); }
  // Advance(40) gives the window time to take in the new selection before the next step.
  void Select(int32_t start, int32_t end) {
    m.sel().SetRange(start, end);
    m.ui.Advance(40);
  }
  void Save() { m.ClickControl(frmEQ::kFormName, u"btnSave"); }
  // The keyword of the library's last row.
  std::u16string LastKeyword() {
    EquationStore store = m.Library();
    // An empty term with a limit of 100 returns every row of a library this small; an empty
    // library gives an empty keyword.
    const auto rows = store.Find({u""}, 100);
    return rows.empty() ? u"" : store.Keyword(rows.back());
  }

  EquationMachine m;
};

TEST_F(EntryWindow, PreviewFollowsTheSelectionAndLeavesTheClipboardAlone) {
  m.ui.clipboard().SetText(u"老师复制的内容");
  Open();
  EXPECT_EQ(Entry()->Caption(), u"方程式管理");
  EXPECT_TRUE(m.ui.windows().IsTopMost(Entry()->hWnd()));
  Select(0, 18);
  EXPECT_EQ(Preview().Text(), u"2H2O2 = 2H2O + O2↑");
  // The RTF carries the subscripts the fixture set at offsets 2 and 4.
  EXPECT_NE(Preview().TextRTF().find("\\sub"), std::string::npos);
  EXPECT_EQ(m.ui.clipboard().GetText(), u"老师复制的内容");
  // No RTF reached the clipboard, so the preview did not pass through it.
  EXPECT_FALSE(m.ui.clipboard().GetRtf().has_value());

  // A bare caret shows nothing: no older content stays on show to be stored by mistake.
  Select(5, 5);
  EXPECT_EQ(Preview().Text(), u"");
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgNothingToSave);
  EXPECT_EQ(m.Library().RowCount(), 1u);
}

struct SaveCase {
  const char* name;
  int32_t start, end;
  std::u16string message;
  size_t rows;  // in the library afterwards
};

class Saves : public EntryWindow, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(Saves, AddOrRefuse) {
  const SaveCase& c = GetParam();
  Open();
  Select(c.start, c.end);
  Save();
  EXPECT_EQ(m.LastMessage(), c.message);
  EXPECT_EQ(m.ui.MsgBoxes().back().title, u"温馨提示");
  EXPECT_EQ(m.Library().RowCount(), c.rows);
  // The window stays open after either message.
  EXPECT_NE(Entry(), nullptr);
}

// Offsets 19 to 42 are the whole second paragraph; 19 to 29 are its first ten characters, Fe +
// CuSO4.
INSTANTIATE_TEST_SUITE_P(
    Cases, Saves,
    ::testing::Values(SaveCase{"NewEquation", 0, 18, EquationStore::kMsgSaved, 2},
                      SaveCase{"SameKeywordRefused", 19, 42, EquationStore::kMsgDuplicate, 1},
                      // The duplicate test takes whole keywords; the search matches parts.
                      SaveCase{"PartOfAKeywordIsNew", 19, 29, EquationStore::kMsgSaved, 2}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(EntryWindow, SavedRowKeepsItsFormattingAndIsFoundBySearch) {
  Open();
  Select(0, 18);
  Save();
  EXPECT_EQ(LastKeyword(), u"2H2O2 = 2H2O + O2↑");
  m.ClickControl(frmEQ::kFormName, u"btnQuit");
  EXPECT_EQ(Entry(), nullptr);

  // The caret sits before the final paragraph mark, so the typed return opens an empty last line
  // for the search to fill.
  m.sel().SetRange(m.doc().Content()->End() - 1, m.doc().Content()->End() - 1);
  m.Type(u"\r");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"H2O2");
  m.ctx.windows.searchPickResult(0);
  // Only the inserted line's first two 2s are lowered, as in the source paragraph, so the row kept
  // its formatting and not just its text.
  EXPECT_EQ(m.Dump().substr(m.Dump().rfind('\n') + 1), "2H<sub>2</sub>O<sub>2</sub> = 2H2O + O2↑");
}

TEST_F(EntryWindow, BatchSavesEachParagraphAndMovesOn) {
  Open();
  m.ClickControl(frmEQ::kFormName, u"chkBat");
  const auto paragraph = [&](int32_t n) { return m.doc().Paragraphs()->Item(n)->Range(); };
  Select(paragraph(1)->Start(), paragraph(1)->End());
  Save();
  // After a save in batch mode the next paragraph is selected in full.
  EXPECT_EQ(m.sel().Start(), paragraph(2)->Start());
  EXPECT_EQ(m.sel().End(), paragraph(2)->End());
  m.ui.Advance(40);
  Save();  // already in the library, yet the next paragraph comes
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgDuplicate);
  EXPECT_EQ(m.sel().Start(), paragraph(3)->Start());
  m.ui.Advance(40);
  Save();  // the last paragraph: saved, and the selection stays
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
  EXPECT_EQ(m.sel().Start(), paragraph(3)->Start());
  // The starting row plus paragraphs 1 and 3 make three; paragraph 2 was refused.
  EXPECT_EQ(m.Library().RowCount(), 3u);
  EXPECT_EQ(LastKeyword(), u"Zn + H2SO4 = ZnSO4 + H2↑");
}

// Batch in the header moves on to the header's next paragraph, not to the main text's.
TEST_F(EntryWindow, BatchInTheHeaderMovesOnThere) {
  Open();
  m.ClickControl(frmEQ::kFormName, u"chkBat");
  const auto header = [&] {
    return m.doc().Sections()->Item(1)->Headers()->Item(pw::wdHeaderFooterPrimary)->Range();
  };
  header()->SetText(u"C + O2 = CO2\rS + O2 = SO2");
  const auto first = header()->Paragraphs()->Item(1)->Range();
  first->Select();
  m.ui.Advance(40);
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
  // The selection stays in the header story instead of jumping to the main text.
  EXPECT_EQ(m.sel().Range()->StoryType(), pw::wdPrimaryHeaderStory);
  EXPECT_EQ(m.sel().Start(), header()->Paragraphs()->Item(2)->Range()->Start());
  EXPECT_EQ(m.sel().End(), header()->Paragraphs()->Item(2)->Range()->End());
}

TEST_F(EntryWindow, LibraryProblems) {
  // With the file gone, Save fails by name and creates no new library in its place.
  m.files.DeleteFile(kLibrary);
  Open();
  Select(0, 18);
  Save();
  EXPECT_EQ(m.LastMessage(), std::u16string(EquationStore::kMsgSaveFailed) + u"\n" + kLibrary);
  EXPECT_FALSE(m.files.FileExists(kLibrary));
  m.ClickControl(frmEQ::kFormName, u"btnQuit");

  // Bytes that are not a database keep the window from opening. The message is the store's own
  // open error, and the file is left as it was.
  m.files.WriteBytes(kLibrary, "这不是数据库");
  frmEQ::Show(m.ctx);
  EXPECT_EQ(Entry(), nullptr);
  EXPECT_EQ(m.LastMessage(), EquationStore::Open(m.files, kLibrary).OpenErrorMessage());
  EXPECT_EQ(m.files.ReadBytes(kLibrary), "这不是数据库");
}

// The library cannot be replaced: the window names it, and the file keeps its rows, whole.
TEST_F(EntryWindow, ASaveUnderAFaultKeepsTheLibrary) {
  const std::string before = m.files.ReadBytes(kLibrary);
  struct Fault {
    const char* name;
    std::function<void(bool)> set;
  };
  const Fault faults[] = {
      {"temporary file blocked", [&](bool on) { m.files.SetTemporaryFilesBlocked(on); }},
      {"disk full",
       [&](bool on) { m.files.SetFreeSpace(on ? std::optional<uintmax_t>(100) : std::nullopt); }},
  };
  Open();
  Select(0, 18);
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    f.set(true);
    Save();
    f.set(false);
    EXPECT_EQ(m.LastMessage(), std::u16string(EquationStore::kMsgSaveFailed) + u"\n" + kLibrary);
    EXPECT_EQ(m.files.ReadBytes(kLibrary), before);
    // No temporary file is left beside the library after either fault.
    EXPECT_FALSE(m.files.FileExists(platform::TemporaryPathOf(kLibrary)));
  }
  // With the faults cleared, the same selection saves normally.
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
  EXPECT_EQ(m.Library().RowCount(), 2u);
}

// A read-only library is said as such, by its name, and the batch stops there.
TEST_F(EntryWindow, AReadOnlyLibraryIsSaidByName) {
  const std::string before = m.files.ReadBytes(kLibrary);
  m.files.SetAttributes(kLibrary, platform::kAttrReadOnly);
  Open();
  m.ClickControl(frmEQ::kFormName, u"chkBat");
  Select(0, 18);
  Save();
  EXPECT_EQ(m.LastMessage(), std::u16string(EquationStore::kMsgReadOnly) + u"\n" + kLibrary);
  EXPECT_EQ(m.files.ReadBytes(kLibrary), before);
  // In batch mode a failed save does not move on, so the selection stays at the first paragraph.
  EXPECT_EQ(m.sel().Start(), 0);
  // Clearing the attribute lets the same selection save.
  m.files.SetAttributes(kLibrary, 0);
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
}

}  // namespace
}  // namespace tarnwick::testing
