// The rich-text box on the system's rich-edit control: the same answers as the other platform's
// box for the same steps (RTF, positions, formats, Change, bad input), the user's keys through the
// add-in's handlers to the control, and its content in the form's painting.
#include <gtest/gtest.h>

#include "platform/forms/FormsRenderer.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/canvas/Win32Canvas.h"
#include "platform/win32/ui/Win32WindowSystem.h"
#include "tests/platform/ui/RichTextBoxCases.h"
#include "tests/win32/TestWindows.h"

namespace tarnwick::win32 {
namespace {

namespace ui = platform::ui;

class Win32RichTextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.LoadForm();
    form.SetScaleMode(ui::ScaleMode::kPixels);
    form.Move(100 * 15, 100 * 15, 200 * 15, 120 * 15);
    box = &form.AddRichTextBox(u"rShow");
    box->Move(10, 10, 150, 60);
    subs += box->Change.Subscribe([this] { ++changes; });
  }
  void TearDown() override { form.UnloadForm(); }

  WordWindow word_;  // the desktop is there before the first form
  Win32System sys_{false};
  Win32Canvas canvas_;
  Win32WindowSystem ui_{sys_.screen(), &canvas_};
  Win32CodePage cp_;  // the system's, as the box writes with
  ui::Form& form = ui_.GetForm(u"frmChemDrawer");
  ui::RichTextBox* box = nullptr;
  int changes = 0;
  ui::Subscriptions subs;
};

TEST_F(Win32RichTextBoxTest, ATypedFormulaKeepsItsSizesAndOffsetsInTwips) {
  ASSERT_NE(box->hWnd(), 0);
  rich_text_box_cases::TypedFormula(*box, cp_);
}

TEST_F(Win32RichTextBoxTest, TheWritersRtfComesBackAsItWent) { rich_text_box_cases::RoundTrip(*box, cp_); }

TEST_F(Win32RichTextBoxTest, AConditionFieldShowsItsResultAsText) {
  rich_text_box_cases::ConditionField(*box, cp_);
}

TEST_F(Win32RichTextBoxTest, ChangeComesWithTheTextAndBadInputLosesNothing) {
  rich_text_box_cases::ChangesAndBadInput(*box, changes);
}

TEST_F(Win32RichTextBoxTest, KeysReachTheHandlersFirstAndTheControlGetsWhatTheyLetThrough) {
  form.Show();
  box->SetFocus();
  Pump(30);
  ASSERT_EQ(GetFocus(), ToHwnd(box->hWnd()));
  std::vector<int16_t> downs;
  subs += box->events.KeyDown.Subscribe([&](int16_t& key, int16_t&) { downs.push_back(key); });
  // A handler that takes "x" and turns "a" into "A".
  subs += box->events.KeyPress.Subscribe([&](int16_t& ascii) {
    if (ascii == 'x') ascii = 0;
    if (ascii == 'a') ascii = 'A';
  });
  const auto type = [](wchar_t c) {
    const SHORT scan = VkKeyScanW(c);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = static_cast<WORD>(scan & 0xFF);
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
    Pump(30);
  };
  for (wchar_t c : std::wstring(L"nxa2")) type(c);
  EXPECT_EQ(box->Text(), u"nA2");
  EXPECT_EQ(downs.size(), 4u);
  EXPECT_EQ(changes, 3);  // the control's own word of each character it took
  EXPECT_EQ(box->SelStart(), 3);
  // Locked: the user's keys change nothing, the add-in still sets the text.
  box->SetLocked(true);
  type(L'b');
  EXPECT_EQ(box->Text(), u"nA2");
  box->SetText(u"NaOH");
  EXPECT_EQ(box->Text(), u"NaOH");
}

TEST_F(Win32RichTextBoxTest, TheMouseReachesTheHandlersAndTheControl) {
  box->SetText(u"CuSO4 H2O");
  form.Show();
  Pump(30);
  int downs = 0, ups = 0, doubles = 0;
  subs += box->events.MouseDown.Subscribe([&](int16_t, int16_t, float, float) { ++downs; });
  subs += box->events.MouseUp.Subscribe([&](int16_t, int16_t, float, float) { ++ups; });
  subs += box->events.DblClick.Subscribe([&] { ++doubles; });
  const ui::PixelRect r = box->ScreenRect();
  ClickAt(r.left + 12, r.top + 10, 20);
  MouseStep(MOUSEEVENTF_LEFTDOWN, 20);  // the second click of a double-click
  MouseStep(MOUSEEVENTF_LEFTUP, 20);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(GetFocus(), ToHwnd(box->hWnd()));  // a press gives the box the keyboard
  EXPECT_EQ(GetCapture(), nullptr);
  // The control placed the caret and selected the word under the double-click.
  EXPECT_EQ(box->SelText().substr(0, 5), u"CuSO4");
}

TEST_F(Win32RichTextBoxTest, ItsContentIsPaintedWithTheForm) {
  box->SetText(u"H2O");
  form.Show();
  const platform::Image empty = [&] {
    box->SetText(u"");
    return forms::FormsRenderer(canvas_).Render(*box);
  }();
  box->SetText(u"CH3CH2OH");
  const platform::Image painted = forms::FormsRenderer(canvas_).Render(*box);
  ASSERT_EQ(painted.width, 150);
  ASSERT_EQ(painted.height, 60);
  int inked = 0;
  for (int32_t y = 0; y < painted.height; ++y)
    for (int32_t x = 0; x < painted.width; ++x)
      if (painted.At(x, y) != empty.At(x, y)) {
        ++inked;
        EXPECT_LT(x, 120) << "text is drawn where it is, at the left";
        EXPECT_LT(y, 30);
      }
  EXPECT_GT(inked, 20);
  EXPECT_EQ(empty.At(75, 30), platform::MakeArgb(255, 255, 255, 255));  // the white face
}

}  // namespace
}  // namespace tarnwick::win32
