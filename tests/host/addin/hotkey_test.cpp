#include "base/text.h"
#include "tests/host/addin/HostFixture.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;
namespace pw = platform::word;

class HotkeyTest : public HostTest {
 protected:
  void SetUp() override {
    ConnectAndStart();
    ctx().windows.searchPickResult = [this](int16_t index) { picked_.push_back(index); };
    ctx().windows.showPlayMode = [this] { ++playShown_; };
  }

  void Press(int32_t id) {
    for (const auto& k : kHotkeys) {
      if (k.id != id) continue;
      machine_->ui.PressKey(k.virtualKey, k.modifiers ? ui::kAltMask : 0);
      machine_->ui.DoEvents();
      return;
    }
    FAIL() << "no hotkey " << id;
  }

  std::vector<int16_t> picked_;
  int playShown_ = 0;
};

// One row per hotkey: the document before (with the selection), whether the search window is
// open, and what follows.
struct Row {
  int32_t id;
  bool searchOpen;
  const char16_t* text;
  int32_t start, end;
  const char16_t* after;  // the text dump afterwards
  int32_t picked;         // the search result taken, -1 for none
  const char16_t* invalidated;
  int playShown;
  int32_t caret;  // where the collapsed selection ends
};

TEST_F(HotkeyTest, EveryHotkeyActsAsItsRowSays) {
  const Row rows[] = {
      {1, false, u"ab", 2, 2, u"ab①\n", -1, nullptr, 0, 3},
      {2, false, u"ab", 2, 2, u"ab②\n", -1, nullptr, 0, 3},
      {3, false, u"ab", 2, 2, u"ab③\n", -1, nullptr, 0, 3},
      {4, false, u"ab", 2, 2, u"ab④\n", -1, nullptr, 0, 3},
      {5, false, u"ab", 2, 2, u"ab⑤\n", -1, nullptr, 0, 3},
      {6, false, u"ab", 2, 2, u"ab⑥\n", -1, nullptr, 0, 3},
      {7, false, u"ab", 2, 2, u"ab⑦\n", -1, nullptr, 0, 3},
      {8, false, u"ab", 2, 2, u"ab⑧\n", -1, nullptr, 0, 3},
      {9, false, u"ab", 2, 2, u"ab⑨\n", -1, nullptr, 0, 3},
      {10, false, u"ab", 2, 2, u"ab\n", -1, nullptr, 0, 2},
      {1, true, u"ab", 2, 2, u"ab\n", 0, nullptr, 0, 2},
      {9, true, u"ab", 2, 2, u"ab\n", 8, nullptr, 0, 2},
      {10, true, u"ab", 2, 2, u"ab\n", 9, nullptr, 0, 2},
      {20, false, u"ab", 2, 2, u"ab\n", -1, u"SearchEqNow", 0, 2},
      {21, false, u"abcd", 1, 3, u"a<blank>bc</blank>d\n", -1, nullptr, 0, 3},
      {31, false, u"ab", 2, 2, u"ab←\n", -1, nullptr, 0, 3},
      {32, false, u"ab", 2, 2, u"ab↑\n", -1, nullptr, 0, 3},
      {33, false, u"ab", 2, 2, u"ab→\n", -1, nullptr, 0, 3},
      {34, false, u"ab", 2, 2, u"ab↓\n", -1, nullptr, 0, 3},
      {101, false, u"abcd", 1, 3, u"abc·d\n", -1, nullptr, 0, 4},
      {102, false, u"abcd", 1, 3, u"a、d\n", -1, nullptr, 0, 2},
      {103, false, u"ab", 0, 1, u"ab\n", -1, u"ChemInputMode", 0, 1},
      {104, false, u"ab", 2, 2, u"ab\n", -1, nullptr, 1, 2},
      {105, false, u"ab", 0, 1, u"ab\n", -1, nullptr, 0, 1},
      {106, false, u"ab", 0, 1, u"ab\n", -1, nullptr, 0, 1},
      {107, false, u"ab", 0, 1, u"ab\n", -1, nullptr, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    const auto doc = Document(r.text, r.start, r.end);
    ctx().bSearchEqNow = r.searchOpen;
    picked_.clear();
    ribbon_.invalidated.clear();
    playShown_ = 0;
    Press(r.id);
    EXPECT_EQ(ToUtf8(doc->TextDump()), ToUtf8(r.after));
    EXPECT_EQ(picked_,
              r.picked < 0 ? std::vector<int16_t>{} : std::vector<int16_t>{static_cast<int16_t>(r.picked)});
    EXPECT_EQ(ribbon_.invalidated,
              r.invalidated ? std::vector<std::u16string>{r.invalidated} : std::vector<std::u16string>{});
    EXPECT_EQ(playShown_, r.playShown);
    EXPECT_EQ(machine_->word.Selection()->End(), r.caret);
    EXPECT_TRUE(machine_->word.ScreenUpdating());
    EXPECT_TRUE(machine_->ui.MsgBoxes().empty());
    if (r.id != 103 && r.id < 105) {
      EXPECT_EQ(machine_->word.Selection()->Start(), r.caret);  // collapsed
    }
    doc->Close();
  }
}

TEST_F(HotkeyTest, F6MarksSelectedTextAndAsksForASelectionAtTheCaret) {
  const auto doc = Document(u"abcd", 1, 3);
  Press(21);
  const auto marked = doc->Range(1, 3)->Font();
  EXPECT_EQ(marked->Underline(), pw::wdUnderlineSingle);
  EXPECT_EQ(marked->Color(), 255);
  EXPECT_EQ(marked->UnderlineColor(), 0);
  EXPECT_EQ(marked->Position(), 3);
  EXPECT_EQ(doc->Range(3, 4)->Font()->Underline(), pw::wdUnderlineNone);
  machine_->word.Selection()->SetRange(1, 1);
  Press(21);
  ASSERT_EQ(machine_->ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(machine_->ui.MsgBoxes()[0].prompt, u"请先选择文字内容，然后再按下F6键");
  EXPECT_EQ(machine_->ui.MsgBoxes()[0].title, u"温馨提示");
  EXPECT_EQ(machine_->ui.MsgBoxes()[0].style, ui::kMbInformation);
}

TEST_F(HotkeyTest, TheClosingStepsLeaveTheUsersSelectedTextAlone) {
  const auto doc = Document(u"H2O", 1, 2);
  machine_->word.Selection()->Font()->SetSubscript(true);
  Press(101);  // Alt+.
  EXPECT_EQ(doc->TextDump(), u"H<sub>2</sub>·O\n");
  EXPECT_EQ(machine_->word.Selection()->Font()->Subscript(), 0);  // typing goes on in normal position
  machine_->word.Selection()->TypeText(u"x");
  EXPECT_EQ(doc->TextDump(), u"H<sub>2</sub>·xO\n");
}

TEST_F(HotkeyTest, KeysPressedInAnotherProgramLeaveTheDocumentAlone) {
  const auto doc = Document(u"ab", 2, 2);
  const auto other = machine_->ui.CreateForeignWindow(u"Notepad", u"notes", {0, 0, 300, 200});
  for (int32_t id : {1, 21, 31, 101, 102}) Press(id);
  EXPECT_EQ(doc->TextDump(), u"ab\n");
  EXPECT_TRUE(machine_->ui.MsgBoxes().empty());
  // Neither does the other program receive them; F2 still toggles the mode in Word.
  for (const auto& k : machine_->ui.ForeignKeys()) {
    const bool down = k.message == ui::msg::kKeyDown || k.message == ui::msg::kSysKeyDown;
    if (k.hwnd == other && down) {
      EXPECT_TRUE(k.virtualKey == ui::vk::kMenu || k.virtualKey == ui::vk::kLMenu) << k.virtualKey;
    }
  }
  Press(103);
  EXPECT_EQ(ribbon_.invalidated, std::vector<std::u16string>{u"ChemInputMode"});
  machine_->ui.windows().SetForegroundWindow(machine_->wordHwnd);
  Press(33);
  EXPECT_EQ(doc->TextDump(), u"ab→\n");
}

TEST_F(HotkeyTest, DisconnectionRestoresWordsWindowProcedure) {
  const auto doc = Document(u"ab", 2, 2);
  connect_->OnDisconnection(platform::office::ext_dm_HostShutdown);
  Press(33);
  EXPECT_EQ(doc->TextDump(), u"ab\n");
  // The key now reaches Word itself.
  ASSERT_FALSE(machine_->ui.ForeignKeys().empty());
  EXPECT_EQ(machine_->ui.ForeignKeys().back().hwnd, machine_->wordHwnd);
}

}  // namespace
}  // namespace tarnwick::testing
