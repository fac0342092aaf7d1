/*
 * Tests that the add-in's hotkeys, pressed through the simulated Word machine, change the
 * document, the search window, the ribbon and play mode as each case expects. HotkeyTest connects
 * the add-in in SetUp and routes the search-pick and play-mode callbacks into its own recorders.
 * Press looks up a hotkey's descriptor, sends its key and pumps events. The table test clears
 * those recorders before every row. The other tests cover F6 marking, footer stories, keys pressed
 * while another program is in front, and disconnection.
 */
#include "base/text.h"
#include "commands/CommandTable.h"
#include "tests/host/addin/HostFixture.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;
namespace pw = platform::word;

class HotkeyTest : public HostTest {
 protected:
  void SetUp() override {
    ConnectAndStart();
    // Each picked result index is recorded, so a row can check exactly which result, if any, was
    // taken.
    ctx().windows.searchPickResult = [this](int16_t index) { picked_.push_back(index); };
    ctx().windows.showPlayMode = [this] { ++playShown_; };
  }

  // A failed ASSERT here returns only from Press, so the calling test goes on and reports its own
  // expectations as well.
  void Press(int32_t id) {
    const CommandDescriptor* command = FindHotkey(id);
    ASSERT_NE(command, nullptr) << "no hotkey " << id;
    // Any non-zero modifier set is sent as Alt alone. DoEvents on the next line must run before
    // the checks, or the key would not have been handled yet.
    machine_->ui.PressKey(command->hotkey.virtualKey, command->hotkey.modifiers ? ui::kAltMask : 0);
    machine_->ui.DoEvents();
  }

  // Both recorders are cleared by the table test before each press, so they hold only that press's
  // effects.
  std::vector<int16_t> picked_;
  int playShown_ = 0;
};

// One row per hotkey: the document before (with the selection), whether the search window is
// open, and what follows. Left out: "ab" with the caret at its end, and nothing else happening.
struct Row {
  int32_t id;
  const char16_t* text = u"ab";
  // With start equal to end at 2, the selection is a caret after "ab", which is the default every
  // row assumes.
  int32_t start = 2, end = 2;
  const char16_t* after = u"ab\n";  // the text dump afterwards
  // This is compared with the selection's End, and for most rows also with its Start to show the
  // selection collapsed.
  int32_t caret = 2;                // where the collapsed selection ends
  bool searchOpen = false;
  int32_t picked = -1;  // the search result taken, -1 for none
  // The ribbon control name expected to be invalidated, or null when none should be.
  const char16_t* invalidated = nullptr;
  int playShown = 0;
};

TEST_F(HotkeyTest, EveryHotkeyActsAsItsRowSays) {
  namespace h = hotkey;
  // In the kMiddleDot row, "bc" is selected in "abcd" (1..3); the dot goes in after the selection,
  // giving "abc·d" with the caret at 4. The kEnumerationComma row replaces "bc" with "、", giving
  // "a、d" with the caret at 2.
  const Row rows[] = {
      {.id = h::kCircled1, .after = u"ab①\n", .caret = 3},
      {.id = h::kCircled2, .after = u"ab②\n", .caret = 3},
      {.id = h::kCircled3, .after = u"ab③\n", .caret = 3},
      {.id = h::kCircled4, .after = u"ab④\n", .caret = 3},
      {.id = h::kCircled5, .after = u"ab⑤\n", .caret = 3},
      {.id = h::kCircled6, .after = u"ab⑥\n", .caret = 3},
      {.id = h::kCircled7, .after = u"ab⑦\n", .caret = 3},
      {.id = h::kCircled8, .after = u"ab⑧\n", .caret = 3},
      {.id = h::kCircled9, .after = u"ab⑨\n", .caret = 3},
      {.id = h::kTenthResult},
      {.id = h::kCircled1, .searchOpen = true, .picked = 0},
      {.id = h::kCircled9, .searchOpen = true, .picked = 8},
      {.id = h::kTenthResult, .searchOpen = true, .picked = 9},
      {.id = h::kSearch, .invalidated = u"SearchEqNow"},
      {.id = h::kFillBlank,
       .text = u"abcd",
       .start = 1,
       .end = 3,
       .after = u"a<blank>bc</blank>d\n",
       .caret = 3},
      {.id = h::kArrowLeft, .after = u"ab←\n", .caret = 3},
      {.id = h::kArrowUp, .after = u"ab↑\n", .caret = 3},
      {.id = h::kArrowRight, .after = u"ab→\n", .caret = 3},
      {.id = h::kArrowDown, .after = u"ab↓\n", .caret = 3},
      {.id = h::kMiddleDot, .text = u"abcd", .start = 1, .end = 3, .after = u"abc·d\n", .caret = 4},
      {.id = h::kEnumerationComma, .text = u"abcd", .start = 1, .end = 3, .after = u"a、d\n", .caret = 2},
      {.id = h::kChemInput, .start = 0, .end = 1, .caret = 1, .invalidated = u"ChemInputMode"},
      {.id = h::kPlay, .playShown = 1},
      {.id = h::kF7, .start = 0, .end = 1, .caret = 1},
      {.id = h::kF8, .start = 0, .end = 1, .caret = 1},
      {.id = h::kF9, .start = 0, .end = 1, .caret = 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    // Each row gets a fresh document, which is closed at the end of the loop so no row sees
    // another's text.
    const auto doc = Document(r.text, r.start, r.end);
    // The search window counts as open when the searchEqNow control is checked.
    ctx().searchEqNow.SetChecked(r.searchOpen);
    picked_.clear();
    ribbon_.invalidated.clear();
    playShown_ = 0;
    Press(r.id);
    EXPECT_EQ(ToUtf8(doc->TextDump()), ToUtf8(r.after));
    // A picked value of -1 expects no pick at all; for example, 8 expects exactly {8}.
    EXPECT_EQ(picked_,
              r.picked < 0 ? std::vector<int16_t>{} : std::vector<int16_t>{static_cast<int16_t>(r.picked)});
    EXPECT_EQ(ribbon_.invalidated,
              r.invalidated ? std::vector<std::u16string>{r.invalidated} : std::vector<std::u16string>{});
    EXPECT_EQ(playShown_, r.playShown);
    EXPECT_EQ(machine_->word.Selection()->End(), r.caret);
    // Every press must leave screen updating on and show no message box.
    EXPECT_TRUE(machine_->word.ScreenUpdating());
    EXPECT_TRUE(machine_->ui.MsgBoxes().empty());
    // F2 leaves the selection as it is, and the keys kept from other programs do nothing.
    if (r.id != h::kChemInput && r.id < h::kF7) {
      EXPECT_EQ(machine_->word.Selection()->Start(), r.caret);  // collapsed
    }
    doc->Close();
  }
}

TEST_F(HotkeyTest, F6MarksSelectedTextAndAsksForASelectionAtTheCaret) {
  // "bc" is selected, and only that range should take the mark; "d" at 3..4 must stay without
  // underline.
  const auto doc = Document(u"abcd", 1, 3);
  Press(21);
  const auto marked = doc->Range(1, 3)->Font();
  EXPECT_EQ(marked->Underline(), pw::wdUnderlineSingle);
  EXPECT_EQ(marked->Color(), 255);
  EXPECT_EQ(marked->UnderlineColor(), 0);
  EXPECT_EQ(marked->Position(), 3);
  EXPECT_EQ(doc->Range(3, 4)->Font()->Underline(), pw::wdUnderlineNone);
  // Collapsing the selection to a caret makes the second F6 show one information box instead of
  // marking anything.
  machine_->word.Selection()->SetRange(1, 1);
  Press(21);
  ASSERT_EQ(machine_->ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(machine_->ui.MsgBoxes()[0].prompt, u"请先选择文字内容，然后再按下F6键");
  EXPECT_EQ(machine_->ui.MsgBoxes()[0].title, u"温馨提示");
  EXPECT_EQ(machine_->ui.MsgBoxes()[0].style, ui::kMbInformation);
}

// In the footer the keys work on the footer's text: the main text at the same offsets keeps its
// subscript and gets no blank.
TEST_F(HotkeyTest, KeysInTheFooterLeaveTheMainTextAlone) {
  const auto doc = Document(u"H2O", 1, 2);
  machine_->word.Selection()->Font()->SetSubscript(true);
  // The range is section 1's primary footer. Selecting it moves Word's selection into the footer
  // story, so the keys act there.
  const auto footer = doc->Sections()->Item(1)->Footers()->Item(pw::wdHeaderFooterPrimary)->Range();
  footer->SetText(u"abcd");
  footer->SetRange(1, 3);
  footer->Select();
  Press(21);  // F6
  // The caret sits at footer offset 1, so ① lands before the blank opened by F6.
  machine_->word.Selection()->SetRange(1, 1);
  Press(hotkey::kCircled1);
  EXPECT_EQ(ToUtf8(doc->Story(pw::wdPrimaryFooterStory)->TextDump()), "a①<blank>bc</blank>d\n");
  EXPECT_EQ(doc->TextDump(), u"H<sub>2</sub>O\n");
  EXPECT_EQ(machine_->word.Selection()->Range()->StoryType(), pw::wdPrimaryFooterStory);
}

TEST_F(HotkeyTest, TheClosingStepsLeaveTheUsersSelectedTextAlone) {
  const auto doc = Document(u"H2O", 1, 2);
  machine_->word.Selection()->Font()->SetSubscript(true);
  // The dot is inserted after the subscript "2" but must not inherit its subscript.
  Press(101);  // Alt+.
  EXPECT_EQ(doc->TextDump(), u"H<sub>2</sub>·O\n");
  EXPECT_EQ(machine_->word.Selection()->Font()->Subscript(), 0);  // typing goes on in normal position
  machine_->word.Selection()->TypeText(u"x");
  EXPECT_EQ(doc->TextDump(), u"H<sub>2</sub>·xO\n");
}

TEST_F(HotkeyTest, KeysPressedInAnotherProgramLeaveTheDocumentAlone) {
  const auto doc = Document(u"ab", 2, 2);
  const auto other = machine_->ui.CreateForeignWindow(u"Notepad", u"notes", {0, 0, 300, 200});
  // These presses happen while the foreign window exists and must change nothing in Word.
  for (int32_t id : {1, 21, 31, 101, 102}) Press(id);
  EXPECT_EQ(doc->TextDump(), u"ab\n");
  EXPECT_TRUE(machine_->ui.MsgBoxes().empty());
  // Neither does the other program receive them; F2 still toggles the mode in Word.
  for (const auto& k : machine_->ui.ForeignKeys()) {
    // Only Alt key-downs may reach the other window, since Press sends Alt along with the key.
    const bool down = k.message == ui::msg::kKeyDown || k.message == ui::msg::kSysKeyDown;
    if (k.hwnd == other && down) {
      EXPECT_TRUE(k.virtualKey == ui::vk::kMenu || k.virtualKey == ui::vk::kLMenu) << k.virtualKey;
    }
  }
  Press(103);
  EXPECT_EQ(ribbon_.invalidated, std::vector<std::u16string>{u"ChemInputMode"});
  // Once Word is in front again, the same key press edits the document as normal.
  machine_->ui.windows().SetForegroundWindow(machine_->wordHwnd);
  Press(33);
  EXPECT_EQ(doc->TextDump(), u"ab→\n");
}

TEST_F(HotkeyTest, DisconnectionRestoresWordsWindowProcedure) {
  const auto doc = Document(u"ab", 2, 2);
  // After disconnecting, the key must reach Word's own window instead of the add-in.
  connect_->OnDisconnection(platform::office::ext_dm_HostShutdown);
  Press(33);
  EXPECT_EQ(doc->TextDump(), u"ab\n");
  // The key now reaches Word itself.
  ASSERT_FALSE(machine_->ui.ForeignKeys().empty());
  EXPECT_EQ(machine_->ui.ForeignKeys().back().hwnd, machine_->wordHwnd);
}

}  // namespace
}  // namespace tarnwick::testing
