// Play mode: blanks hidden, shown and hidden again from the keyboard, every key kept from Word
// but the left Ctrl key and an arrow with nothing left to do, and the document and the view put
// back whichever way play mode ends.
#include "commands/frmWord2PPT.h"
#include "core/clsHOOK.h"
#include "tests/commands/CommandFixture.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;
namespace vk = platform::ui::vk;

class PlayMode : public ::testing::Test {
 protected:
  Machine m;
  void SetUp() override {
    m.SetText(u"x甲y乙z丙w");
    for (int32_t pos : {1, 3, 5}) {
      m.sel().SetRange(pos, pos + 1);
      m.Run(u"playWCTK");
    }
    m.sel().SetRange(0, 0);
  }
  // Presses a key and lets the message loop run; true when it reached Word.
  bool Press(int32_t key) {
    const size_t before = m.ui.ForeignKeys().size();
    m.ui.PressKey(key);
    m.ui.DoEvents();
    for (size_t i = before; i < m.ui.ForeignKeys().size(); ++i)
      if (m.ui.ForeignKeys()[i].virtualKey == key && m.ui.ForeignKeys()[i].message == ui::msg::kKeyDown)
        return true;
    return false;
  }
  bool Playing() { return frmWord2PPT::IsLoaded(m.ctx); }
};

TEST_F(PlayMode, ArrowKeysShowAndHideTheBlanksInTurn) {
  m.Run(u"playPlay");
  ASSERT_TRUE(Playing());
  EXPECT_EQ(m.Dump(), "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w");
  EXPECT_EQ(m.sel().Start(), 2);
  struct Step {
    int32_t key;
    bool passes;
    const char* dump;
    int32_t caret;
  };
  const Step steps[] = {
      {vk::kRight, false, "x<blank>甲</blank>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 2},
      {vk::kDown, false, "x<blank>甲</blank>y<blank>乙</blank>z<hidden>丙</hidden>w", 4},
      {vk::kRight, false, "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w", 6},
      {vk::kRight, true, "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w", 6},
      {vk::kLeft, false, "x<blank>甲</blank>y<blank>乙</blank>z<hidden>丙</hidden>w", 4},
      {vk::kUp, false, "x<blank>甲</blank>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 2},
      {vk::kLeft, false, "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 0},
      {vk::kLeft, true, "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 0},
      {'A', false, "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 0},
      {vk::kLControl, true, "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(Press(s.key), s.passes);
    EXPECT_EQ(m.Dump(), s.dump);
    EXPECT_EQ(m.sel().Start(), s.caret);
  }
  // Hidden and shown, the blanks keep their raised position.
  EXPECT_EQ(m.doc().Range(1, 2)->Font()->Position(), 3);
  Press(vk::kRight);
  EXPECT_FALSE(Press(vk::kEscape));
  EXPECT_FALSE(Playing());
  EXPECT_EQ(m.Dump(), "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w");
  EXPECT_EQ(m.ctx.hookObj, nullptr);
  // The hook is gone: keys reach Word again.
  EXPECT_TRUE(Press(vk::kRight));
  EXPECT_TRUE(Press('A'));
}

// Windows removes a low-level hook that keeps it waiting, so the hook only decides whether a key is
// taken; the key's work on the document is done by the message loop after the hook has returned.
TEST_F(PlayMode, AKeysWorkOnWordRunsAfterTheHookReturned) {
  m.Run(u"playPlay");
  const std::string hidden = "x<hidden>甲</hidden>y<hidden>乙</hidden>z<hidden>丙</hidden>w";
  const std::string first = "x<blank>甲</blank>y<hidden>乙</hidden>z<hidden>丙</hidden>w";
  const std::string two = "x<blank>甲</blank>y<blank>乙</blank>z<hidden>丙</hidden>w";
  // Only the hook runs: the keys are taken, the document is not yet touched.
  const auto pressOnly = [&](int32_t key) {
    const size_t before = m.ui.ForeignKeys().size();
    m.ui.PressKey(key);
    return m.ui.ForeignKeys().size() == before;
  };
  EXPECT_TRUE(pressOnly(vk::kRight));
  EXPECT_TRUE(pressOnly(vk::kRight));
  EXPECT_EQ(m.Dump(), hidden);
  EXPECT_EQ(m.sel().Start(), 2);
  m.ui.DoEvents();
  EXPECT_EQ(m.Dump(), two);
  EXPECT_EQ(m.sel().Start(), 4);
  // Keys pressed before the loop ran are decided from the count they left: a Left after three
  // Rights hides the third, the next Left the second; a fourth Right would find nothing to show.
  EXPECT_TRUE(pressOnly(vk::kRight));
  EXPECT_FALSE(pressOnly(vk::kRight));
  EXPECT_TRUE(pressOnly(vk::kLeft));
  EXPECT_TRUE(pressOnly(vk::kLeft));
  EXPECT_EQ(m.Dump(), two);
  m.ui.DoEvents();
  EXPECT_EQ(m.Dump(), first);
  EXPECT_EQ(m.sel().Start(), 2);
  // Esc ends play mode when its turn comes; a key pressed meanwhile is still play mode's.
  EXPECT_TRUE(pressOnly(vk::kEscape));
  EXPECT_TRUE(pressOnly(vk::kRight));
  EXPECT_TRUE(Playing());
  EXPECT_EQ(m.Dump(), first);
  m.ui.DoEvents();
  EXPECT_FALSE(Playing());
  EXPECT_EQ(m.Dump(), "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w");
  EXPECT_EQ(m.ctx.hookObj, nullptr);
}

TEST_F(PlayMode, RedTextWithAColouredUnderlineIsNoBlank) {
  m.doc().Range(7, 8)->Font()->SetUnderline(pw::wdUnderlineSingle);
  m.doc().Range(7, 8)->Font()->SetColor(255);
  m.doc().Range(7, 8)->Font()->SetUnderlineColor(255);
  m.Run(u"playPlay");
  EXPECT_EQ(m.doc().Range(7, 8)->Font()->Color(), 255);
  Press(vk::kEscape);
}

TEST_F(PlayMode, WithoutBlanksTheArrowsPassAndEscEnds) {
  m.SetText(u"no blanks here");
  m.Run(u"playPlay");
  EXPECT_TRUE(Press(vk::kRight));
  EXPECT_TRUE(Press(vk::kLeft));
  EXPECT_FALSE(Press(vk::kEscape));
  EXPECT_FALSE(Playing());
}

// Play mode goes full screen in web layout; the teacher's own view and the full-screen bar come
// back as they were, not as print layout without full screen.
TEST_F(PlayMode, TheViewAndTheFullScreenBarComeBackAsTheTeacherHadThem) {
  struct Case {
    int32_t type;
    bool fullScreen;
  };
  for (const Case c :
       {Case{pw::wdPrintView, false}, Case{pw::wdNormalView, false}, Case{pw::wdPrintView, true}}) {
    auto view = m.word.ActiveWindow()->View();
    view->SetType(c.type);
    view->SetFullScreen(c.fullScreen);
    const bool barBefore = m.word.CommandBars()->Item(u"Full Screen")->Visible();
    m.Run(u"playPlay");
    EXPECT_EQ(view->Type(), pw::wdWebView);
    EXPECT_TRUE(view->FullScreen());
    EXPECT_FALSE(m.word.CommandBars()->Item(u"Full Screen")->Visible());
    Press(vk::kEscape);
    EXPECT_EQ(view->Type(), c.type);
    EXPECT_EQ(view->FullScreen(), c.fullScreen);
    EXPECT_EQ(m.word.CommandBars()->Item(u"Full Screen")->Visible(), barBefore);
  }
}

// Any end of play mode other than Esc (the window unloaded by Word closing or the add-in going)
// still makes the answers red again, so they are never saved white.
TEST_F(PlayMode, UnloadingTheWindowAnyWayRestoresTheBlanks) {
  m.Run(u"playPlay");
  Press(vk::kRight);
  ASSERT_TRUE(m.ui.GetForm(frmWord2PPT::kFormName).UnloadForm());
  EXPECT_EQ(m.Dump(), "x<blank>甲</blank>y<blank>乙</blank>z<blank>丙</blank>w");
  EXPECT_EQ(m.ctx.hookObj, nullptr);
  EXPECT_EQ(m.word.ActiveWindow()->View()->Type(), pw::wdPrintView);
}

// A key whose handling fails (here the document went away under play mode) neither escapes into
// the hook chain nor keeps Esc from ending play mode.
TEST_F(PlayMode, AFailingKeyStillLetsEscThrough) {
  m.Run(u"playPlay");
  m.doc().Close();
  EXPECT_NO_THROW(Press(vk::kRight));
  EXPECT_NO_THROW(Press(vk::kLeft));
  Press(vk::kEscape);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(m.ctx.hookObj, nullptr);
}

TEST_F(PlayMode, ShowingItAgainWhilePlayingStartsNothingNew) {
  m.Run(u"playPlay");
  Press(vk::kRight);
  m.Run(u"playPlay");
  EXPECT_EQ(m.Dump(), "x<blank>甲</blank>y<hidden>乙</hidden>z<hidden>丙</hidden>w");
  Press(vk::kEscape);
}

}  // namespace
}  // namespace tarnwick::testing
