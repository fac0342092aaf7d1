// The list box: lines, the selection by program, mouse and keys, and its face.
#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/forms/FormsListBox.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/ui/SimWindowSystem.h"

namespace tarnwick::sim {
namespace {

using namespace platform::ui;

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBorderStyle(BorderStyle::kNone);
    form.LoadForm();
    form.Move(0, 0, 6000, 4500);
    form.Show();
    list = &static_cast<forms::FormsListBox&>(form.AddListBox(u"lstRegu"));
    list->Move(300, 300, 2400, 1500);  // 160 x 100 pixels
    list->SetFont({u"宋体", 12});
    for (const char16_t* item : {u"原子个数", u"离子电荷", u"水合", u"气体", u"沉淀", u"加热", u"催化剂"})
      list->AddItem(item, std::nullopt);
    subs += list->ClickEvent.Subscribe([&] { clicks.push_back(list->ListIndex()); });
  }
  // A press on line n as it stands now.
  void ClickLine(int32_t n) {
    const PixelRect r = list->ScreenRect();
    ws.Click({r.left + 20, r.top + 2 + (n - list->TopIndex()) * list->LineHeight() + list->LineHeight() / 2});
    ws.DoEvents();
  }

  SimCanvas canvas;
  SimWindowSystem ws{&canvas};
  Form& form = ws.GetForm(u"frmTest");
  forms::FormsListBox* list = nullptr;
  std::vector<int32_t> clicks;
  Subscriptions subs;
};

TEST_F(ListBoxTest, SelectionByProgramMouseAndKeysRaisesClickOnEveryChange) {
  EXPECT_EQ(list->ListCount(), 7);
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->Text(), u"");
  list->SetListIndex(0);
  list->SetListIndex(0);  // unchanged: no Click
  ClickLine(2);
  EXPECT_EQ(list->Text(), u"水合");
  EXPECT_TRUE(list->HasFocus());
  ws.PressKey(vk::kDown);
  ws.PressKey(vk::kEnd);
  ws.PressKey(vk::kDown);  // already last
  ws.PressKey(vk::kHome);
  ws.PressKey(vk::kUp);  // already first
  EXPECT_EQ(clicks, (std::vector<int32_t>{0, 2, 3, 6, 0}));
  // The last line scrolled into view when End selected it.
  list->SetListIndex(6);
  EXPECT_GT(list->TopIndex(), 0);
  EXPECT_EQ(list->LineAt(0), list->TopIndex());
  ClickLine(5);
  EXPECT_EQ(list->ListIndex(), 5);

  EXPECT_THROW(list->SetListIndex(7), PlatformError);
  EXPECT_THROW(list->AddItem(u"x", 9), PlatformError);
  EXPECT_THROW(list->RemoveItem(7), PlatformError);
}

TEST_F(ListBoxTest, InsertingAndRemovingKeepTheSelectedLine) {
  list->SetListIndex(3);
  list->AddItem(u"新", 0);
  EXPECT_EQ(list->ListIndex(), 4);
  EXPECT_EQ(list->Text(), u"气体");
  list->RemoveItem(0);
  EXPECT_EQ(list->Text(), u"气体");
  list->RemoveItem(3);  // the selected line goes: nothing is selected
  EXPECT_EQ(list->ListIndex(), -1);
  list->Clear();
  EXPECT_EQ(list->ListCount(), 0);
  ClickLine(0);  // below the last line: nothing
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(clicks, (std::vector<int32_t>{3}));
}

TEST_F(ListBoxTest, TheSelectedLineIsDrawnInTheHighlightColours) {
  list->SetListIndex(1);
  const platform::Image img = ws.RenderWindow(*list);
  const int32_t lh = list->LineHeight();
  const auto highlight =
      canvas.TranslateColor(static_cast<platform::ColorRef>(0x80000000u | platform::kColorHighlight));
  const auto rgb = [](platform::ColorRef c) {
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  };
  const int32_t x = 2 + list->ScrollBar().bar.left - 3;  // right of the text, left of the bar
  EXPECT_EQ(img.At(x, 2 + lh + 1), rgb(highlight));      // line 1
  EXPECT_EQ(img.At(x, 2 + 1), 0xFFFFFFFFu);              // line 0 on the window colour
}

// Seven lines in a box that shows fewer: the bar, the wheel and the paging keys reach every line,
// and scrolling leaves the selection where it was.
TEST_F(ListBoxTest, ScrollBarWheelAndPagingKeysReachEveryLine) {
  const int32_t shown = list->VisibleLines();
  ASSERT_LT(shown, 7);
  const int32_t maxTop = 7 - shown;
  forms::ListScrollBar bar = list->ScrollBar();
  ASSERT_TRUE(bar.shown);
  EXPECT_EQ(bar.maxTop, maxTop);
  const PixelPoint origin{list->ScreenRect().left, list->ScreenRect().top};
  const auto at = [&](int32_t cx, int32_t cy) { return PixelPoint{origin.x + 2 + cx, origin.y + 2 + cy}; };
  const int32_t barX = bar.bar.left + 8;
  list->SetListIndex(1);
  clicks.clear();

  // An arrow scrolls a line; a press on the track below the thumb a page, up to the last page.
  ws.Click(at(barX, bar.down.top + 4));
  EXPECT_EQ(list->TopIndex(), 1);
  ws.Click(at(barX, bar.down.top - 2));
  EXPECT_EQ(list->TopIndex(), maxTop);
  ws.Click(at(barX, bar.up.top + 4));
  EXPECT_EQ(list->TopIndex(), maxTop - 1);

  // The thumb dragged to either end of the track reaches that end of the list.
  bar = list->ScrollBar();
  ws.MoveMouse(at(barX, bar.thumb.top + 2));
  ws.PressButton(kLeftButton);
  ws.MoveMouse(at(barX, 0));
  EXPECT_EQ(list->TopIndex(), 0);
  ws.MoveMouse(at(barX, 400));  // far below the box: the capture keeps the drag
  EXPECT_EQ(list->TopIndex(), maxTop);
  ws.ReleaseButton(kLeftButton);
  EXPECT_EQ(list->ScrollBar().thumb.bottom, list->ScrollBar().down.top);

  // Three lines a notch, clamped at both ends.
  ws.MoveMouse(at(20, 20));
  ws.Wheel(1);
  EXPECT_EQ(list->TopIndex(), std::max(0, maxTop - 3));
  ws.Wheel(5);
  EXPECT_EQ(list->TopIndex(), 0);
  ws.Wheel(-5);
  EXPECT_EQ(list->TopIndex(), maxTop);
  EXPECT_TRUE(clicks.empty()) << "scrolling changed the selection";
  EXPECT_EQ(list->ListIndex(), 1);

  // PageDown and PageUp move the selection by the lines shown less one, and scroll to it.
  list->SetFocus();
  ws.PressKey(vk::kNext);
  EXPECT_EQ(list->ListIndex(), std::min(6, 1 + std::max(1, shown - 1)));
  ws.PressKey(vk::kNext);
  ws.PressKey(vk::kNext);
  EXPECT_EQ(list->ListIndex(), 6);
  EXPECT_EQ(list->TopIndex(), maxTop);
  ws.PressKey(vk::kPrior);
  ws.PressKey(vk::kPrior);
  ws.PressKey(vk::kPrior);
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(list->TopIndex(), 0);

  // A click on a line after scrolling picks the line shown there.
  ws.Wheel(-5);
  ClickLine(6);
  EXPECT_EQ(list->Text(), u"催化剂");
}

TEST_F(ListBoxTest, NoBarWhileTheLinesFit) {
  list->Clear();
  list->AddItem(u"原子个数", std::nullopt);
  EXPECT_FALSE(list->ScrollBar().shown);
  ws.MoveMouse({list->ScreenRect().left + 20, list->ScreenRect().top + 10});
  ws.Wheel(-1);
  EXPECT_EQ(list->TopIndex(), 0);
}

}  // namespace
}  // namespace tarnwick::sim
