/*
 * Tests the vertical scroll bar control: its fixed width and thumb geometry in twips, how Value is
 * clipped when set from code but not when loaded, arrow clicks and their hot and pressed looks
 * with mouse capture, dragging the thumb with the value and ScrollChange events it yields, and
 * which properties are saved. Each test builds its bar through Make, which sizes the frame,
 * attaches the VScroll, loads properties and drains the event queue, so later counts see only what
 * the test itself does.
 */
#include "controls/VScroll.h"

#include <memory>

#include "ControlFixture.h"

namespace tarnwick::controls::testing {
namespace {

class ScrollTest : public ControlFixture {
 protected:
  // 68 pixels: 1020 twips, so the thumb is 270 high, its lowest top 490 and its travel 250.
  VScroll& Make(int h = 68, const ui::PropertyBag* layout = nullptr) {
    // The frame is asked to be 30 pixels wide, but the bar narrows it to 16 (240 twips), as
    // LayoutAndThumbPlace checks.
    frame = &AddFrame(u"vs", u"Quillon.VScroll", 10, 10, 30, h);
    bar = std::make_unique<VScroll>(*frame, env());
    ui::PropertyBag empty;
    // An empty bag, not null, is loaded when no layout is given; NewBarIs1000TwipsHigh shows that
    // null instead gives a new bar its default height of 67 pixels.
    frame->LoadProperties(layout ? layout : &empty);
    // Drains the events raised while loading, so ScrollChanges counts from zero.
    TakeEvents();
    return *bar;
  }
  int ScrollChanges() {
    int n = 0;
    // TakeEvents empties the queue, so each call counts only ScrollChange events raised since the
    // previous call.
    for (const auto& e : TakeEvents()) n += e == u"ScrollChange";
    return n;
  }
  // A point of the control in twips as the screen sees it.
  ui::PixelPoint AtTwips(int yTwips) { return At(*frame, 8, yTwips / 15); }
  ui::UserControl* frame = nullptr;
  std::unique_ptr<VScroll> bar;
};

TEST_F(ScrollTest, LayoutAndThumbPlace) {
  VScroll& b = Make();
  EXPECT_EQ(frame->ScreenRect().Width(), 16);  // 240 twips whatever was asked
  EXPECT_EQ(b.ThumbHeight(), 270);
  EXPECT_EQ(b.LowestThumbTop(), 490);
  EXPECT_EQ(b.PicSlide().Top(), 240);
  b.SetValue(100);
  // 490 twips is not a whole pixel (32.67), so the top is kept at 33 pixels, which is 495 twips.
  EXPECT_EQ(b.PicSlide().Top(), 495);  // 490, kept to the pixel
  b.SetValue(150);
  // From code, Value is clipped to 0..100, and neither clip raises ScrollChange.
  EXPECT_EQ(b.Value(), 100);
  b.SetValue(-5);
  EXPECT_EQ(b.Value(), 0);
  EXPECT_EQ(ScrollChanges(), 0);
  b.SetRatio(0.25f);
  // Halving the ratio halves the thumb from 270 to 135 twips, and its lowest top moves down by the
  // same 135, from 490 to 625.
  EXPECT_EQ(b.ThumbHeight(), 135);
  EXPECT_EQ(b.LowestThumbTop(), 625);
}

TEST_F(ScrollTest, ArrowsStepWithoutClipping) {
  VScroll& b = Make();
  ws.Click(At(b.PicTop(), 8, 8));
  EXPECT_EQ(b.Value(), 0);  // at Min the up arrow does nothing
  EXPECT_EQ(ScrollChanges(), 0);
  b.SetValue(98);
  b.SetSmallChange(5);
  ws.Advance(1000);
  ws.Click(At(b.PicBottom(), 8, 8));
  // The arrow step is not clipped: 98 + 5 gives 103, above Max 100; the next click, already past
  // Max, does nothing, so only one ScrollChange is raised.
  EXPECT_EQ(b.Value(), 103);
  ws.Advance(1000);
  ws.Click(At(b.PicBottom(), 8, 8));
  EXPECT_EQ(b.Value(), 103);
  EXPECT_EQ(ScrollChanges(), 1);
}

TEST_F(ScrollTest, ArrowLooksFollowThePointer) {
  VScroll& b = Make();
  ws.MoveMouse(At(b.PicTop(), 8, 8));
  EXPECT_EQ(b.UpLook(), VScroll::kHot);
  // Hovering an arrow captures the mouse to it; leaving releases the capture (GetCapture returns
  // 0).
  EXPECT_EQ(ws.input().GetCapture(), b.PicTop().hWnd());
  ws.MoveMouse({1500, 900});
  EXPECT_EQ(b.UpLook(), VScroll::kNormal);
  EXPECT_EQ(ws.input().GetCapture(), 0);
  ws.MoveMouse(At(b.PicBottom(), 8, 8));
  ws.PressButton(ui::kLeftButton);
  EXPECT_EQ(b.DownLook(), VScroll::kPressed);
  ws.ReleaseButton(ui::kLeftButton);
  EXPECT_EQ(b.DownLook(), VScroll::kNormal);
}

TEST_F(ScrollTest, DraggingTheThumb) {
  VScroll& b = Make();
  // Grab 105 twips below the thumb's top (7 pixels).
  ws.MoveMouse(AtTwips(240 + 105));
  ws.PressButton(ui::kLeftButton);
  EXPECT_TRUE(b.Dragging());
  EXPECT_EQ(b.ThumbLook(), VScroll::kPressed);
  ws.MoveMouse(AtTwips(360 + 105));
  EXPECT_EQ(b.PicSlide().Top(), 360);
  // The value is truncated, not rounded.
  EXPECT_EQ(b.Value(), 48);  // whole part of 121 / 250 x 100
  EXPECT_EQ(ScrollChanges(), 1);
  // A move whose thumb top would pass the lowest top of 490 is ignored rather than clamped, so the
  // thumb stays at 360.
  ws.MoveMouse(AtTwips(600 + 105));  // past the lowest top: ignored
  EXPECT_EQ(b.PicSlide().Top(), 360);
  EXPECT_EQ(ScrollChanges(), 0);
  ws.MoveMouse(AtTwips(240 + 105));
  EXPECT_EQ(b.Value(), 0);
  ws.ReleaseButton(ui::kLeftButton);
  EXPECT_FALSE(b.Dragging());
  EXPECT_EQ(b.ThumbLook(), VScroll::kNormal);
}

TEST_F(ScrollTest, WideRangeDragStaysWithinTheBounds) {
  VScroll& b = Make();
  b.SetMax(10000);
  ws.MoveMouse(AtTwips(240 + 105));
  ws.PressButton(ui::kLeftButton);
  // With Max 10000, the value at the bottom of the travel must still stay within Max.
  ws.MoveMouse(AtTwips(495 + 105));  // the lowest pixel row of the travel
  EXPECT_LE(b.Value(), 10000);
  ws.MoveMouse(AtTwips(240 + 105));
  EXPECT_EQ(b.Value(), 0);  // Min is reachable again at the top
  ws.ReleaseButton(ui::kLeftButton);
}

TEST_F(ScrollTest, NewBarIs1000TwipsHigh) {
  frame = &AddFrame(u"vs", u"Quillon.VScroll", 10, 10, 30, 30);
  bar = std::make_unique<VScroll>(*frame, env());
  frame->LoadProperties(nullptr);
  // 67 pixels is 1000 twips rounded up to the pixel (66.67).
  EXPECT_EQ(frame->ScreenRect().Height(), 67);
  EXPECT_EQ(bar->PicSlide().Top(), 240);
}

TEST_F(ScrollTest, PersistedKeys) {
  ui::PropertyBag layout;
  layout.WriteProperty(u"Value", 150);
  layout.WriteProperty(u"Ratio", 0.25);
  VScroll& b = Make(68, &layout);
  // Loading keeps 150 even though Max is 100.
  EXPECT_EQ(b.Value(), 150);  // loading does not clip
  EXPECT_FLOAT_EQ(b.Ratio(), 0.25f);
  ui::PropertyBag bag = frame->SaveProperties();
  std::string keys;
  for (const auto& e : bag.Entries()) keys += ToUtf8(e.first) + " ";
  // Saved keys come out in lower case, ratio before value.
  EXPECT_EQ(keys, "ratio value ");
}

}  // namespace
}  // namespace tarnwick::controls::testing
