// The search and entry windows over a library that is out of reach, in another program's hands,
// unchanged between presses, too large for memory, or given a keyword or a selection they cannot
// store.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>

#include "commands/frmEQ.h"
#include "commands/frmSearch.h"
#include "platform/ui/ControlReading.h"
#include "tests/commands/EquationFixture.h"
#include "tests/services/equations/CountingFileSystem.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;

constexpr char16_t kShare[] = u"\\\\server\\share\\vleq.db";

class EquationLibraryPlaces : public ::testing::Test {
 protected:
  EquationLibraryPlaces() {
    m.WriteLibrary({{u"Fe + CuSO4 = FeSO4 + Cu", RtfDoc("Fe + CuSO{\\sub 4} = FeSO{\\sub 4} + Cu")}});
    m.SetText(u"2H2O2 = 2H2O + O2↑\r");
  }
  void Configure(std::u16string_view address) { m.ctx.xmlConfig->SetAttr(u"1006", u"Address", address); }
  ui::Form* Search() { return m.Window(frmSearch::kFormName); }
  ui::Form* Entry() { return m.Window(frmEQ::kFormName); }
  void OpenEntryOn(int32_t start, int32_t end) {
    frmEQ::Show(m.ctx);
    ASSERT_NE(Entry(), nullptr);
    m.sel().SetRange(start, end);
    m.ui.Advance(40);
  }
  void Save() { m.ClickControl(frmEQ::kFormName, u"btnSave"); }
  // F3 opens with no box and finds a row; 添加 stores a second row in the default library.
  void SearchesAndAddsToTheDefaultLibraryWithoutAWord() {
    ASSERT_TRUE(m.Run(u"SearchEqNow"));
    ASSERT_NE(Search(), nullptr);
    EXPECT_TRUE(m.ui.MsgBoxes().empty());
    m.Type(u"CuSO4");
    EXPECT_EQ(m.FilledBoxes(), 1);
    OpenEntryOn(0, 18);
    Save();
    EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
    EXPECT_EQ(m.Library().RowCount(), 2u);
  }
  int Said(std::u16string_view prompt) {
    int n = 0;
    for (const auto& b : m.ui.MsgBoxes()) n += b.prompt == prompt;
    return n;
  }

  EquationMachine m;
};

TEST_F(EquationLibraryPlaces, AConfiguredLibraryOutOfReachIsSaidAndNothingGoesElsewhere) {
  Configure(kShare);
  const std::string before = m.files.ReadBytes(kLibrary);
  // The search says it once a session and answers from the default library meanwhile.
  for (int press = 0; press < 2; ++press) {
    ASSERT_TRUE(m.Run(u"SearchEqNow"));
    ASSERT_NE(Search(), nullptr);
    m.Type(u"CuSO4");
    EXPECT_EQ(m.FilledBoxes(), 1);
    ASSERT_TRUE(m.Run(u"SearchEqNow"));
  }
  EXPECT_EQ(Said(EquationStore::UnreachableSearchMessage(kShare)), 1);

  // 添加 writes nothing into the default library and says where to mend it.
  OpenEntryOn(0, 18);
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::UnreachableAddMessage(kShare));
  EXPECT_EQ(m.files.ReadBytes(kLibrary), before);

  // Set back to the default, the same window adds.
  Configure(u"");
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
  EXPECT_EQ(m.Library().RowCount(), 2u);
}

// "默认" is what the settings window shows for the default library and stores unchanged.
TEST_F(EquationLibraryPlaces, TheSettingsWindowsDefaultIsTheDefaultLibraryWithoutAWord) {
  Configure(EquationStore::kDefaultAddress);
  SearchesAndAddsToTheDefaultLibraryWithoutAWord();
}

// White space only, or "默认" with any white space around it (an input method's full-width spaces,
// a pasted line break or no-break space), name the default library as an empty address does: no
// box, and 添加 stores there.
TEST_F(EquationLibraryPlaces, BlanksOrTheDefaultWithAnyWhiteSpaceNameTheDefaultLibrary) {
  for (const char16_t* address : {u"默认", u" 默认 ", u"\u3000默认", u"默认\u3000", u"\t默认", u"   ",
                                  u"\u3000\u3000", u"", u"默认\r\n", u"默认\n", u"\u00A0默认\u00A0",
                                  u"\u2002默认\u200A", u"\u2028默认\u205F", u"\r\n\u00A0"}) {
    SCOPED_TRACE(ToUtf8(address));
    Configure(address);
    const auto at = EquationStore::Locate(m.files, m.ctx.xmlConfig.get(), m.ctx.sAppPath);
    EXPECT_EQ(at.path, kLibrary);
    EXPECT_EQ(at.unreachable, u"");
  }
  Configure(u"\u3000默认");
  SearchesAndAddsToTheDefaultLibraryWithoutAWord();
}

// Her own library's address pasted with white space around it (a line break after it, a no-break
// space before it) is her library: the search reads it without a word and 添加 stores there; one
// out of reach is named without the white space.
TEST_F(EquationLibraryPlaces, HerOwnLibraryWithWhiteSpaceAroundIsHers) {
  constexpr char16_t kHerLibrary[] = u"C:\\她的题库\\vleq.db";
  m.files.CreateFolder(u"C:\\她的题库");
  EquationStore::CreateEmpty(m.files, kHerLibrary);
  auto hers = EquationStore::Open(m.files, kHerLibrary);
  for (const char* eq : {"Fe + CuSO4 = FeSO4 + Cu", "Zn + CuSO4 = ZnSO4 + Cu"})
    ASSERT_EQ(hers.Add(m.files, FromUtf8(eq), FromUtf8(RtfDoc(eq))), EquationStore::AddResult::kAdded);
  const std::string defaults = m.files.ReadBytes(kLibrary);

  for (const char16_t* around : {u"\r\n", u"\t", u"\u00A0", u"\u3000", u"\u2029"}) {
    SCOPED_TRACE(ToUtf8(around));
    Configure(around + std::u16string(kHerLibrary) + around);
    const auto at = EquationStore::Locate(m.files, m.ctx.xmlConfig.get(), m.ctx.sAppPath);
    EXPECT_EQ(at.path, kHerLibrary);
    EXPECT_EQ(at.unreachable, u"");
  }
  Configure(std::u16string(kHerLibrary) + u"\r\n");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  EXPECT_TRUE(m.ui.MsgBoxes().empty());
  m.Type(u"CuSO4");
  EXPECT_EQ(m.FilledBoxes(), 2);
  OpenEntryOn(0, 18);
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
  EXPECT_EQ(EquationStore::Open(m.files, kHerLibrary).RowCount(), 3u);
  EXPECT_EQ(m.files.ReadBytes(kLibrary), defaults);
  m.ClickControl(frmEQ::kFormName, u"btnQuit");

  Configure(u"\u00A0" + std::u16string(kShare) + u"\r\n");
  m.sel().SetRange(19, 19);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  EXPECT_EQ(m.LastMessage(), EquationStore::UnreachableSearchMessage(kShare));
  OpenEntryOn(0, 18);
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::UnreachableAddMessage(kShare));
}

TEST_F(EquationLibraryPlaces, PressesKeepTheIndexWhileTheFileIsUnchanged) {
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(m.Run(u"SearchEqNow"));
    ASSERT_TRUE(m.Run(u"SearchEqNow"));
  }
  EXPECT_EQ(m.ctx.equations.openCount(), 1);
  // A row added meanwhile is found at the next press.
  OpenEntryOn(0, 18);
  Save();
  ASSERT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
  m.ClickControl(frmEQ::kFormName, u"btnQuit");
  m.sel().SetRange(19, 19);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"H2O2");
  EXPECT_EQ(m.FilledBoxes(), 1);
}

TEST_F(EquationLibraryPlaces, ALibraryInWalModeIsReadAndOneInUseIsSaid) {
  std::string bytes = m.files.ReadBytes(kLibrary);
  bytes[18] = bytes[19] = 2;  // journal_mode=WAL, its log checkpointed
  m.files.WriteBytes(kLibrary, bytes);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  m.Type(u"CuSO4");
  EXPECT_EQ(m.FilledBoxes(), 1);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));

  m.files.WriteBytes(std::u16string(kLibrary) + u"-wal", std::string(1024, 'w'));
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  EXPECT_EQ(Search(), nullptr);
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgInUse);
  frmEQ::Show(m.ctx);
  EXPECT_EQ(Entry(), nullptr);
  EXPECT_EQ(Said(EquationStore::kMsgInUse), 2);
  EXPECT_EQ(m.files.ReadBytes(kLibrary), bytes);
}

TEST_F(EquationLibraryPlaces, AnEmptyKeywordIsNamedAsSuch) {
  OpenEntryOn(0, 18);
  ui::TextFieldOf(*Entry()->FindControl(u"txtKey"))->SetText(u"");
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgNoKeyword);
  EXPECT_EQ(m.Library().RowCount(), 1u);
}

// A selection over a megabyte is neither pasted into the preview nor stored: pasting it cost
// seconds and hundreds of megabytes before 添加 refused it.
TEST_F(EquationLibraryPlaces, ASelectionOverAMegabyteStaysOutOfThePreview) {
  const struct {
    const char* name;
    size_t characters;  // of 氢, each about eight bytes of RTF
  } cases[] = {{"RTF over the limit", EquationStore::kMaxRtfChars / 2 + 1},
               {"more characters than the limit", EquationStore::kMaxRtfChars + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.SetText(std::u16string(c.characters, u'氢'));
    OpenEntryOn(0, m.doc().Content()->End() - 1);
    auto& preview = dynamic_cast<ui::RichTextBox&>(*Entry()->FindControl(u"rtView"));
    EXPECT_EQ(preview.Text(), u"");
    Save();
    EXPECT_EQ(m.LastMessage(), EquationStore::kMsgTooLarge);
    EXPECT_EQ(m.Library().RowCount(), 1u);
    // A small selection afterwards shows and saves as ever.
    m.SetText(u"C + O2 = CO2\r");
    m.sel().SetRange(0, 12);
    m.ui.Advance(40);
    EXPECT_EQ(preview.Text(), u"C + O2 = CO2");
    m.ClickControl(frmEQ::kFormName, u"btnQuit");
  }
}

// A 32-bit Word with little memory left: reading the library runs out. Each window says so, the
// library stays as it was, and Word goes on; with memory back the same presses work.
TEST_F(EquationLibraryPlaces, MemoryRunningOutIsSaidAndWordGoesOn) {
  CountingFileSystem disk(m.files);
  platform::Machine starved{m.machine.ui,    m.machine.sys,   disk, m.machine.codePage, m.machine.xml,
                            m.machine.regex, m.machine.canvas};
  AddinContext ctx(starved);
  ctx.wdApp = &m.word;
  ctx.sAppPath = m.ctx.sAppPath;
  ctx.xmlConfig = std::make_unique<clsXML>(disk, m.machine.xml);
  ctx.xmlConfig->xmlFilePath(u"C:\\Tarnwick\\Config.XML");
  const std::string before = m.files.ReadBytes(kLibrary);

  disk.outOfMemory = true;
  ASSERT_TRUE(clsFunc::Run(ctx, u"SearchEqNow"));
  EXPECT_EQ(Search(), nullptr);
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgOutOfMemory);
  frmEQ::Show(ctx);
  EXPECT_EQ(Entry(), nullptr);
  EXPECT_EQ(Said(EquationStore::kMsgOutOfMemory), 2);

  // Memory back: the entry window opens; run out again, 添加 says so and writes nothing.
  disk.outOfMemory = false;
  frmEQ::Show(ctx);
  ASSERT_NE(Entry(), nullptr);
  m.sel().SetRange(0, 18);
  m.ui.Advance(40);
  disk.outOfMemory = true;
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgOutOfMemory);
  EXPECT_EQ(m.files.ReadBytes(kLibrary), before);
  disk.outOfMemory = false;
  Save();
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
  m.ClickControl(frmEQ::kFormName, u"btnQuit");

  // Whatever else runs out under an open window closes it with the same words.
  ASSERT_TRUE(clsFunc::Run(ctx, u"SearchEqNow"));
  ASSERT_NE(Search(), nullptr);
  EXPECT_FALSE(RunSayingOutOfMemory(
      ctx, [] { throw std::bad_alloc(); }, [&] { frmSearch::Unload(ctx); }));
  EXPECT_EQ(Search(), nullptr);
  EXPECT_EQ(Said(EquationStore::kMsgOutOfMemory), 4);
}

// A library too large for memory is refused by its size alone, before a byte of it is read.
TEST_F(EquationLibraryPlaces, ALibraryOverTheLimitIsSaidAndNotRead) {
  std::filesystem::resize_file(m.files.Resolve(kLibrary), EquationStore::kMaxLibraryBytes + 1);
  for (int press = 0; press < 2; ++press) {
    ASSERT_TRUE(m.Run(u"SearchEqNow"));
    EXPECT_EQ(Search(), nullptr);
    EXPECT_EQ(m.LastMessage(), EquationStore::TooLargeMessage(kLibrary));
  }
  frmEQ::Show(m.ctx);
  EXPECT_EQ(Entry(), nullptr);
  EXPECT_EQ(Said(EquationStore::TooLargeMessage(kLibrary)), 3);
  EXPECT_EQ(m.files.Stamp(kLibrary).size, EquationStore::kMaxLibraryBytes + 1);
}

// A file that is no library is said at every press but read once while it is unchanged.
TEST_F(EquationLibraryPlaces, ALibraryThatFailedIsNotReadAgainAtEveryPress) {
  m.files.WriteBytes(kLibrary, std::string(4096, 'x'));
  const std::u16string said = EquationStore::Open(m.files, kLibrary).OpenErrorMessage();
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(m.Run(u"SearchEqNow"));
    EXPECT_EQ(Search(), nullptr);
  }
  EXPECT_EQ(Said(said), 3);
  EXPECT_EQ(m.ctx.equations.openCount(), 1);
}

}  // namespace
}  // namespace tarnwick::testing
