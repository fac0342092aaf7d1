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
  EXPECT_EQ(img.At(img.width - 4, 2 + lh + 1), rgb(highlight));  // right of the text of line 1
  EXPECT_EQ(img.At(img.width - 4, 2 + 1), 0xFFFFFFFFu);          // line 0 on the window colour
}

}  // namespace
}  // namespace tarnwick::sim
