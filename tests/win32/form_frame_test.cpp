// A form draws its own caption and borders inside a bare window, so the engine's client area
// starts inside that frame: child windows sit there, the pointer is read there, and the input's
// conversions between screen and client agree with it, for every kind of border.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/ui/Win32WindowManager.h"
#include "platform/win32/ui/Win32WindowSystem.h"
#include "tests/win32/BlockCanvas.h"
#include "tests/win32/TestWindows.h"

namespace tarnwick::win32 {
namespace {

namespace ui = platform::ui;

class FormFrameTest : public ::testing::TestWithParam<ui::BorderStyle> {
 protected:
  Win32System sys_{false};
  BlockCanvas canvas_;
  Win32WindowSystem ui_{sys_.screen(), &canvas_};
};

TEST_P(FormFrameTest, ChildWindowsAndThePointerAreInsideTheFrameTheFormDraws) {
  ui::Form& form = ui_.GetForm(u"frmFrame");
  form.SetBorderStyle(GetParam());
  form.LoadForm();
  form.SetScaleMode(ui::ScaleMode::kPixels);
  form.Move(200 * 15, 150 * 15, 200 * 15, 120 * 15);
  auto& box = form.AddPictureBox(u"picBox");
  box.Move(10, 20, 40, 30);
  auto& label = form.AddLabel(u"lblName");
  label.Move(80, 10, 20, 10);
  form.Show();
  Pump(20);

  const ui::PixelRect engine = box.ScreenRect();
  RECT native{};
  GetWindowRect(ToHwnd(box.hWnd()), &native);
  EXPECT_EQ(native.left, engine.left);
  EXPECT_EQ(native.top, engine.top);
  EXPECT_EQ(native.right, engine.right);

  // The input's conversions use the engine's client area of the form.
  auto& input = ui_.input();
  const ui::PixelPoint client = input.ScreenToClient(form.hWnd(), {engine.left, engine.top});
  EXPECT_EQ(client.x, 10);
  EXPECT_EQ(client.y, 20);
  const ui::PixelPoint back = input.ClientToScreen(form.hWnd(), client);
  EXPECT_EQ(back.x, engine.left);
  EXPECT_EQ(back.y, engine.top);

  // A press on the box reaches it where it was pressed; one on the label, drawn on the form
  // itself, reaches the label.
  float boxX = -1, boxY = -1;
  int labelDowns = 0, formDowns = 0;
  auto onBox =
      box.events.MouseDown.Subscribe([&](int16_t, int16_t, float x, float y) { boxX = x, boxY = y; });
  auto onLabel = label.events.MouseDown.Subscribe([&](int16_t, int16_t, float, float) { ++labelDowns; });
  auto onForm = form.events.MouseDown.Subscribe([&](int16_t, int16_t, float, float) { ++formDowns; });
  ClickAt(engine.left + 5, engine.top + 3, 40);
  // In the box's own scale (twips), from inside its 3-D border of 2 pixels.
  EXPECT_EQ(boxX, (5 - 2) * 15);
  EXPECT_EQ(boxY, (3 - 2) * 15);
  const ui::PixelRect text = label.ScreenRect();
  ClickAt(text.left + 2, text.top + 2, 40);
  EXPECT_EQ(labelDowns, 1);
  EXPECT_EQ(formDowns, 0);
  EXPECT_TRUE(form.UnloadForm());
}

// A form moved through the window manager (as the search window is put under Word's caret) or by
// the system: the engine's places follow, so its controls are found, and pressed, where they are.
TEST_F(FormFrameTest, AFormMovedOutsideTheEngineReportsItsControlsWhereTheyAre) {
  ui::Form& form = ui_.GetForm(u"frmMoved");
  form.SetBorderStyle(ui::BorderStyle::kNone);
  form.LoadForm();
  form.SetScaleMode(ui::ScaleMode::kPixels);
  form.Move(0, 0, 120 * 15, 80 * 15);
  auto& box = form.AddPictureBox(u"picBox");
  box.Move(10, 20, 40, 30);
  form.Show();
  Pump(20);
  int downs = 0;
  auto onBox = box.events.MouseDown.Subscribe([&](int16_t, int16_t, float, float) { ++downs; });

  const HWND hwnd = ToHwnd(form.hWnd());
  const struct {
    const char* how;
    void (*move)(ui::WindowManager&, ui::WindowHandle, HWND);
    ui::PixelRect expected;
  } cases[] = {
      {"MoveWindow",
       [](ui::WindowManager& w, ui::WindowHandle h, HWND) { w.MoveWindow(h, 140, 130, 120, 80, true); },
       {140, 130, 260, 210}},
      {"SetWindowPos",
       [](ui::WindowManager& w, ui::WindowHandle h, HWND) {
         w.SetWindowPos(h, 0, 220, 90, 0, 0, ui::kSwpNoSize | ui::kSwpNoZOrder);
       },
       {220, 90, 340, 170}},
      {"the system",
       [](ui::WindowManager&, ui::WindowHandle, HWND native) { MoveWindow(native, 60, 300, 150, 90, TRUE); },
       {60, 300, 210, 390}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    c.move(ui_.windows(), form.hWnd(), hwnd);
    Pump(20);
    EXPECT_EQ(form.ScreenRect(), c.expected);
    RECT native{};
    GetWindowRect(ToHwnd(box.hWnd()), &native);
    const ui::PixelRect engine = box.ScreenRect();
    EXPECT_EQ(engine, (ui::PixelRect{native.left, native.top, native.right, native.bottom}));
    const int before = downs;
    ClickAt(engine.left + 5, engine.top + 5, 40);
    EXPECT_EQ(downs, before + 1);
  }
  EXPECT_TRUE(form.UnloadForm());
}

INSTANTIATE_TEST_SUITE_P(Borders, FormFrameTest,
                         ::testing::Values(ui::BorderStyle::kNone, ui::BorderStyle::kFixedSingle,
                                           ui::BorderStyle::kFixedToolWindow));

}  // namespace
}  // namespace tarnwick::win32
