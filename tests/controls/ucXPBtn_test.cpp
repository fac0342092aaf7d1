/*
 * Checks ucXPBtn, a drawn button with numbered styles, together with the ButtonSkin cell tables
 * and the DrawKit colour helpers it paints with. Make adds a frame, builds the button on it, loads
 * optional properties and drains events. The tests drive the simulated window system (mouse, keys
 * and Advance for timer ticks), then compare event-name sequences, btnState, MouseIn, saved keys,
 * window regions and pixels read from the frame surface. By default the button tracks hover with a
 * timer; one test builds it with captureTracking set, so that it follows the pointer through mouse
 * capture instead.
 */
#include "controls/ucXPBtn.h"

#include <memory>

#include "ControlFixture.h"
#include "controls/ButtonSkin.h"
#include "controls/DrawKit.h"

namespace tarnwick::controls::testing {
namespace {

using platform::Rgb;

class ButtonTest : public ControlFixture {
 protected:
  // This is the system button-face colour as the canvas resolves it. It is the default back colour
  // for several styles and the background that the ink scan skips.
  const platform::ColorRef kBtnFaceRgb =
      canvas.TranslateColor(platform::SystemColor(platform::kColorBtnFace));
  ucXPBtn& Make(int w = 100, int h = 25, const ui::PropertyBag* layout = nullptr) {
    frame = &AddFrame(u"btn", u"Quillon.ucXPBtn", 10, 10, w, h);
    btn = std::make_unique<ucXPBtn>(*frame, env());
    frame->LoadProperties(layout);
    TakeEvents();
    return *btn;
  }
  platform::ColorRef Px(int x, int y) { return frame->surface().GetPixel(x, y); }
  ui::UserControl* frame = nullptr;
  std::unique_ptr<ucXPBtn> btn;
};

// A new control (null layout) takes its first-use defaults, while an empty bag takes the read
// defaults checked below; the two sets differ.
TEST_F(ButtonTest, NewButtonAndLayoutDefaults) {
  ucXPBtn& b = Make();
  EXPECT_EQ(b.ButtonStyle(), 0);
  EXPECT_EQ(b.Caption(), u"btn");
  EXPECT_EQ(b.BackColor(), canvas.TranslateColor(platform::SystemColor(platform::kColorBtnFace)));
  EXPECT_TRUE(b.ShowFocusRect());
  EXPECT_EQ(b.Font().family, u"Tahoma");

  // A layout that holds nothing gives the read defaults: style 1, "Ferrowin", no focus rectangle.
  ui::PropertyBag empty;
  btn.reset();
  form.RemoveControl(*frame);
  ucXPBtn& r = Make(100, 25, &empty);
  EXPECT_EQ(r.ButtonStyle(), 1);
  EXPECT_EQ(r.Caption(), u"Ferrowin");
  EXPECT_FALSE(r.ShowFocusRect());
  // Saving straight after loading an empty bag writes no entries, so values equal to the read
  // defaults are left out.
  EXPECT_TRUE(frame->SaveProperties().Entries().empty());
}

TEST_F(ButtonTest, PersistedKeysRoundTrip) {
  ucXPBtn& b = Make();
  b.SetButtonStyle(14);
  b.SetCaption(u"保存");
  b.SetPictureSize(2);
  b.SetUseMaskColor(true);
  b.SetCheckBoxMode(true);
  // CheckBoxMode is set first because, outside latching mode, SetValue stores nothing.
  b.SetValue(true);
  ui::PropertyBag bag = frame->SaveProperties();
  std::vector<std::u16string> keys;
  for (const auto& e : bag.Entries()) keys.push_back(e.first);
  // Written order, lower-cased; a style-0 button's colours differ from the written defaults only
  // where the style set them.
  EXPECT_EQ(Names(keys), "buttonstyle font backcolor caption checkboxmode value picturesize usemaskcolor");

  ui::PropertyBag layout;
  for (const auto& [k, v] : bag.Entries()) layout.WriteProperty(UCase(k), v);  // keys match in any case
  btn.reset();
  form.RemoveControl(*frame);
  ucXPBtn& r = Make(100, 25, &layout);
  EXPECT_EQ(r.ButtonStyle(), 14);
  EXPECT_EQ(r.Caption(), u"保存");
  EXPECT_EQ(r.PictureSize(), 2);
  EXPECT_TRUE(r.UseMaskColor());
  EXPECT_TRUE(r.CheckBoxMode());
  EXPECT_TRUE(r.Value());
  // The back colour comes back as style 14's preset, since it was saved and then restored.
  EXPECT_EQ(r.BackColor(), Rgb(208, 208, 208));
}

TEST_F(ButtonTest, StyleDefaults) {
  struct Case {
    int style;
    platform::ColorRef back, fore;
    bool focusRect;
  };
  const platform::ColorRef text = Rgb(0, 0, 0);
  // Each case first sets the back colour to (1, 2, 3), so a style that kept the old colour would
  // fail; every style from 0 to 15 replaces it with its own preset.
  const Case cases[] = {
      {0, kBtnFaceRgb, text, true},
      {1, kBtnFaceRgb, text, true},
      {2, Rgb(236, 235, 231), text, false},
      {3, kBtnFaceRgb, text, false},
      {4, Rgb(227, 227, 227), text, false},
      {5, Rgb(0, 109, 170), Rgb(255, 255, 255), true},
      {6, Rgb(213, 214, 225), text, true},
      {7, Rgb(173, 209, 255), Rgb(21, 66, 139), false},
      {8, kBtnFaceRgb, text, false},
      {9, kBtnFaceRgb, text, false},
      {10, Rgb(173, 209, 255), Rgb(21, 66, 139), false},
      {11, kBtnFaceRgb, text, false},
      {12, kBtnFaceRgb, text, false},
      {13, Rgb(202, 225, 252), text, false},
      {14, Rgb(208, 208, 208), text, false},
      {15, Rgb(167, 202, 230), text, true},
  };
  ucXPBtn& b = Make();
  for (const Case& c : cases) {
    b.SetBackColor(Rgb(1, 2, 3));
    b.SetButtonStyle(c.style);
    EXPECT_EQ(b.BackColor(), c.back) << c.style;
    EXPECT_EQ(b.ForeColor(), c.fore) << c.style;
    EXPECT_EQ(b.ShowFocusRect(), c.focusRect) << c.style;
  }
  // Style 42 is the unknown style here: it keeps style 15's colour and turns the focus rectangle
  // off.
  b.SetButtonStyle(42);
  EXPECT_EQ(b.BackColor(), Rgb(167, 202, 230));  // an unknown style keeps the colour
  EXPECT_FALSE(b.ShowFocusRect());
}

TEST_F(ButtonTest, AccessKeys) {
  // The key is the lower-cased character after a single '&', and "&&" stands for a literal
  // ampersand. "&&&X" is a pair and then "&X", giving 'x'; a trailing '&' or one followed only by
  // pairs gives no key.
  const std::pair<std::u16string, char16_t> cases[] = {
      {u"&Save", u's'}, {u"Sa&Ve", u'v'}, {u"Save&", 0},     {u"&", 0},       {u"S", 0},
      {u"A&&B", 0},     {u"&&&X", u'x'},  {u"A&&B&c", u'c'}, {u"A&&B&&c", 0}, {u"None", 0},
  };
  ucXPBtn& b = Make();
  for (const auto& [caption, key] : cases) {
    b.SetCaption(caption);
    EXPECT_EQ(b.AccessKey(), key) << ToUtf8(caption);
    // The frame registers the same key, or none when AccessKey is 0.
    EXPECT_EQ(AccessKeys(*frame), key ? std::u16string(1, key) : u"") << ToUtf8(caption);
  }
}

// Each Advance(40) runs one hover tick. A new button raises MouseLeave once on the first tick,
// because the pointer is not over it, and raises it no more after that.
TEST_F(ButtonTest, HoverTimerRaisesLeaveOnceAndShowsHot) {
  Make();
  ws.Advance(40);
  EXPECT_EQ(Names(TakeEvents()), "MouseLeave");
  ws.Advance(200);
  EXPECT_TRUE(TakeEvents().empty());

  // MouseIn is set at once on the move, but the hot look waits for the next tick.
  ws.MoveMouse(At(*frame, 50, 12));
  EXPECT_EQ(btn->btnState(), ButtonState::kNormal);
  EXPECT_TRUE(btn->MouseIn());
  ws.Advance(40);
  EXPECT_EQ(btn->btnState(), ButtonState::kHot);
  ws.PressButton(ui::kLeftButton);
  EXPECT_EQ(btn->btnState(), ButtonState::kPressed);
  ws.Advance(40);
  EXPECT_EQ(btn->btnState(), ButtonState::kHot);  // the tick puts the hot look back while the button is held
  ws.MoveMouse({1500, 900});                      // dragged out while captured
  ws.Advance(40);
  EXPECT_EQ(btn->btnState(), ButtonState::kNormal);
  EXPECT_FALSE(btn->MouseIn());
  ws.ReleaseButton(ui::kLeftButton);
  EXPECT_EQ(Names(TakeEvents()), "MouseMove MouseDown MouseMove MouseLeave MouseUp");
}

// The right button drives no pressed state and raises no MouseDown.
TEST_F(ButtonTest, MouseButtonsAndClickBounds) {
  Make();
  ws.Click(At(*frame, 50, 12), ui::kRightButton);
  EXPECT_NE(btn->btnState(), ButtonState::kPressed);
  EXPECT_EQ(Names(TakeEvents()), "MouseMove MouseUp");

  ws.Click(At(*frame, 50, 12));
  EXPECT_EQ(Names(TakeEvents()), "MouseMove MouseDown Click MouseUp");
  // A release on the left or top edge, or at the width or height, is not inside.
  for (ui::PixelPoint p : {ui::PixelPoint{0, 12}, {50, 0}, {100, 12}, {50, 25}}) {
    ws.Advance(1000);  // not a double-click
    TakeEvents();
    ws.MoveMouse(At(*frame, 50, 12));
    ws.PressButton(ui::kLeftButton);
    ws.MoveMouse(At(*frame, p.x, p.y));
    ws.ReleaseButton(ui::kLeftButton);
    EXPECT_EQ(Names(TakeEvents()), "MouseMove MouseDown MouseMove MouseUp") << p.x << "," << p.y;
  }
  ws.MoveMouse(At(*frame, 50, 12));
  TakeEvents();
  ws.Advance(1000);
  TakeEvents();
  // The second press of a double click raises DblClick and then Click, between its MouseDown and
  // MouseUp.
  ws.DoubleClick(At(*frame, 50, 12));
  EXPECT_EQ(Names(TakeEvents()),
            "MouseMove MouseDown Click MouseUp MouseMove MouseDown DblClick Click MouseUp");
}

// Return clicks at once, before its KeyDown. Space presses the button and captures the mouse on
// key down, then clicks and releases on key up.
TEST_F(ButtonTest, KeyboardHandling) {
  ucXPBtn& b = Make();
  frame->SetFocus();
  TakeEvents();
  ws.PressKey(ui::vk::kReturn);
  EXPECT_EQ(Names(TakeEvents()), "Click KeyDown");
  ws.KeyDown(ui::vk::kSpace);
  EXPECT_EQ(b.btnState(), ButtonState::kPressed);
  EXPECT_EQ(ws.input().GetCapture(), frame->hWnd());
  ws.KeyUp(ui::vk::kSpace);
  EXPECT_EQ(b.btnState(), ButtonState::kNormal);
  EXPECT_EQ(Names(TakeEvents()), "KeyDown Click KeyUp");
  ws.PressKey('A');
  EXPECT_EQ(Names(TakeEvents()), "KeyDown");  // no KeyUp for other keys

  b.SetButtonStyle(1);  // style 0 draws its latched look without the pressed state
  b.SetCheckBoxMode(true);
  ws.KeyDown(ui::vk::kSpace);
  ws.KeyDown(ui::vk::kSpace);  // auto-repeat toggles again
  ws.KeyDown(ui::vk::kSpace);
  // Three key downs toggle the value three times, which leaves it set.
  EXPECT_TRUE(b.Value());
  ws.KeyUp(ui::vk::kSpace);
  EXPECT_EQ(b.btnState(), ButtonState::kPressed);  // shown latched
}

// Alt with the access key clicks the button, or toggles it in latching mode. Once disabled, the
// button ignores the access key.
TEST_F(ButtonTest, AccessKeyToggleAndSetters) {
  ucXPBtn& b = Make();
  b.SetCaption(u"&Go");
  TakeEvents();
  ws.PressKey('G', ui::kAltMask);
  EXPECT_EQ(Names(TakeEvents()), "Click");
  b.SetCheckBoxMode(true);
  ws.PressKey('G', ui::kAltMask);
  EXPECT_TRUE(b.Value());
  ws.PressKey('G', ui::kAltMask);
  EXPECT_FALSE(b.Value());
  EXPECT_EQ(b.btnState(), ButtonState::kNormal);
  b.SetEnabled(false);
  TakeEvents();
  frame->AccessKeyPress(u'g');
  EXPECT_TRUE(TakeEvents().empty());

  b.SetEnabled(true);
  b.SetCheckBoxMode(false);
  b.SetValue(true);
  EXPECT_FALSE(b.Value());  // only stored in latching mode

  auto pic = std::make_shared<const platform::Picture>(
      platform::Picture::FromIcon(platform::Image(16, 16, 0xFF00FF00)));
  // With no picture set, setting the hover picture also makes it the picture.
  b.SetPictureHover(pic);
  EXPECT_EQ(b.Picture(), pic);
}

TEST_F(ButtonTest, UninstallCopyTracksByCapture) {
  frame = &AddFrame(u"btnDel", u"Quillon.ucXPBtn", 10, 10, 80, 27);
  // With capture tracking, hovering captures the mouse and a move outside releases it. That move
  // raises MouseLeave followed by MouseMove, and no timer runs.
  btn = std::make_unique<ucXPBtn>(*frame, env(), /*captureTracking=*/true);
  frame->LoadProperties(nullptr);
  TakeEvents();
  ws.Advance(200);
  EXPECT_TRUE(TakeEvents().empty());  // no hover timer, so no MouseLeave at start
  ws.MoveMouse(At(*frame, 40, 12));
  EXPECT_EQ(btn->btnState(), ButtonState::kHot);
  EXPECT_EQ(ws.input().GetCapture(), frame->hWnd());
  ws.MoveMouse({1500, 900});  // the capture brings the move outside to the button
  EXPECT_EQ(btn->btnState(), ButtonState::kNormal);
  EXPECT_EQ(ws.input().GetCapture(), 0);
  EXPECT_EQ(Names(TakeEvents()), "MouseMove MouseLeave MouseMove");
  EXPECT_FALSE(btn->MouseIn());
}

TEST_F(ButtonTest, DefaultButtonFrameFollowsTheAmbient) {
  ucXPBtn& b = Make(60, 24);
  EXPECT_NE(Px(0, 0), platform::Rgb(0, 0, 0));
  tarnwick::testing::SetDefaultControl(form, frame);
  // The frame is drawn only while the form's default control is this frame.
  EXPECT_EQ(Px(0, 0), platform::Rgb(0, 0, 0));  // style 0 shows the black outer frame
  EXPECT_EQ(Px(59, 23), platform::Rgb(0, 0, 0));
  b.SetButtonStyle(1);
  EXPECT_NE(Px(59, 23), platform::Rgb(0, 0, 0));
}

TEST_F(ButtonTest, SettersReportTheirProperty) {
  ucXPBtn& b = Make();
  std::vector<std::u16string> reported;
  subs +=
      frame->HostPropertyChanged.Subscribe([&](std::u16string_view name) { reported.emplace_back(name); });
  auto pic = std::make_shared<const platform::Picture>(
      platform::Picture::FromIcon(platform::Image(16, 16, 0xFF0000FF)));
  b.SetCheckBoxMode(true);
  b.SetPictureHover(pic);
  b.SetPicture(nullptr);  // none: nothing reported
  b.SetShowFocusRect(false);
  b.SetUseMaskColor(true);
  b.SetFont(platform::Font{u"宋体", 9});
  // Here SetCheckBoxMode reports Value before CheckBoxMode, and SetPictureHover reports Picture as
  // well as PictureHover, because it also sets the picture.
  EXPECT_EQ(Names(reported), "Value CheckBoxMode Picture PictureHover ShowFocusRect UseMaskColor Font");
}

TEST_F(ButtonTest, MinimumSizeIs100Twips) {
  Make(3, 40);
  // 3 pixels is 45 twips, which is raised to 100 twips (6.67 pixels) and shows as 7; the height of
  // 40 is above the minimum and stays.
  EXPECT_EQ(frame->ScreenRect().Width(), 7);
  EXPECT_EQ(frame->ScreenRect().Height(), 40);
}

// ---------------------------------------------------------------- pixels

TEST_F(ButtonTest, PictureLayout) {
  using platform::Image;
  using platform::Picture;
  auto share = [](Picture p) { return std::make_shared<const Picture>(std::move(p)); };
  const platform::ColorRef red = Rgb(255, 0, 0), green = Rgb(0, 255, 0), blue = Rgb(0, 0, 255);
  // This is a 32 x 32 bitmap whose top-left quarter is green and whose rest is blue.
  Image quad(32, 32, 0xFF0000FF);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) quad.At(x, y) = 0xFF00FF00;
  const auto icon = share(Picture::FromIcon(Image(32, 32, 0xFFFF0000)));
  const auto bitmap = share(Picture::FromBitmap(quad));

  ucXPBtn& b = Make(100, 80);
  b.SetButtonStyle(4);
  b.SetCaption(u"");
  b.SetPicture(icon);
  // Align 5 places the 32 x 32 icon at columns 34 to 65, centred since (100 - 32) / 2 = 34, and at
  // rows 4 to 35.
  b.SetPictureAlign(5);
  EXPECT_EQ(Px(34, 4), red);
  EXPECT_EQ(Px(65, 35), red);
  EXPECT_NE(Px(33, 4), red);
  EXPECT_NE(Px(66, 35), red);

  // Align 4 centres it both ways: the 16 x 16 icon starts at (100 - 16) / 2 = 42 and (80 - 16) / 2
  // = 32, so it ends at 57 and 47.
  b.SetPictureAlign(4);
  b.SetPictureSize(1);  // icons scale to 16 x 16
  EXPECT_EQ(Px(42, 32), red);
  EXPECT_EQ(Px(57, 47), red);
  EXPECT_NE(Px(58, 47), red);

  b.SetPicture(bitmap);  // bitmaps show their top-left 16 x 16, unscaled
  EXPECT_EQ(Px(42, 32), green);
  EXPECT_EQ(Px(57, 47), green);
  EXPECT_NE(Px(58, 47), blue);

  b.SetMaskColor(green);
  b.SetUseMaskColor(true);
  EXPECT_NE(Px(50, 40), green);  // the mask colour is left out

  b.SetEnabled(false);  // a disabled bitmap is an opaque grey block, mask ignored
  EXPECT_EQ(Px(50, 40), Rgb(85, 85, 85));

  b.SetEnabled(true);
  b.SetPictureHover(icon);  // another kind than the picture: never shown
  ws.MoveMouse(At(*frame, 50, 40));
  ws.Advance(40);
  EXPECT_EQ(b.btnState(), ButtonState::kHot);
  EXPECT_NE(Px(50, 40), red);

  b.SetPictureSize(0);
  // The picture now overhangs the 20 x 20 face, and the pixel at (1, 1) falls in the bitmap's
  // green quarter.
  frame->Move(frame->Left(), frame->Top(), 20 * 15.0, 20 * 15.0);  // smaller than the picture
  b.SetUseMaskColor(false);
  EXPECT_EQ(Px(1, 1), green);
}

TEST_F(ButtonTest, HandPointerLeavesThePersistedPointerAlone) {
  ucXPBtn& b = Make();
  b.SetHandPointer(true);
  ws.Click(At(*frame, 50, 12));
  EXPECT_EQ(frame->GetMousePointer(), ui::MousePointer::kHand);
  // The hand pointer is shown during the click but not saved; only a pointer set explicitly is
  // written.
  EXPECT_FALSE(frame->SaveProperties().Contains(u"MousePointer"));
  b.SetMousePointer(2);
  EXPECT_EQ(frame->SaveProperties().Read<int32_t>(u"MousePointer", 0), 2);
}

TEST_F(ButtonTest, CaptionLayoutAndAccessKeyOffset) {
  ucXPBtn& b = Make(100, 25);
  b.SetButtonStyle(1);
  b.SetCaption(u"OK");
  const platform::Font f = b.Font();
  platform::SizeI ext = frame->surface().TextExtent(u"OK", f);
  // The ink stays inside the caption rectangle (W\2 - tw\2, H\2 - th\2).
  auto inkLeft = [&] {
    // The scan stays inside the face edges and returns the first column holding a pixel that
    // differs from the face colour.
    for (int x = 2; x < 98; ++x)
      for (int y = 3; y < 22; ++y)
        if (Px(x, y) != kBtnFaceRgb) return x;
    return -1;
  };
  int left = inkLeft();
  EXPECT_GE(left, 50 - ext.cx / 2);
  EXPECT_LT(left, 50 - ext.cx / 2 + 4);
  b.SetCaption(u"&OK");
  platform::SizeI ext2 = frame->surface().TextExtent(u"&OK", f);
  // The measured extent includes the '&', which is not drawn, so the ink starts further right than
  // the extent alone would put it.
  EXPECT_GE(inkLeft(), 50 - ext2.cx / 2 + 3);
}

TEST_F(ButtonTest, FacePixels) {
  ucXPBtn& b = Make(60, 24);
  const platform::ColorRef white = Rgb(255, 255, 255);
  // Style 2, normal: navy frame, blue corner pixels.
  b.SetButtonStyle(2);
  EXPECT_EQ(Px(0, 10), Rgb(0, 60, 116));
  EXPECT_EQ(Px(1, 1), Rgb(77, 137, 193));
  // Style 15: horizontal gradient from B to Shift(B, +0.08), then the frame.
  b.SetButtonStyle(15);
  const platform::ColorRef B = Rgb(167, 202, 230);
  // Column 1 is the start of the gradient, shifted by 0.
  EXPECT_EQ(Px(1, 10), ShiftColor(B, 0.0f));
  EXPECT_EQ(Px(0, 10), Rgb(126, 128, 125));
  // Style 5: the host background outside the shadow, the face moved when pressed.
  b.SetButtonStyle(5);
  platform::ColorRef host = canvas.TranslateColor(form.BackColor());
  EXPECT_EQ(Px(59, 23), host);
  EXPECT_EQ(Px(2, 2), Rgb(0, 109, 170));
  ws.MoveMouse(At(*frame, 30, 12));
  ws.PressButton(ui::kLeftButton);
  // When pressed, the face moves 2 pixels down and right, so (2, 2) shows the host and the face
  // starts at (4, 4).
  EXPECT_EQ(Px(2, 2), host);
  EXPECT_EQ(Px(4, 4), Rgb(0, 109, 170));
  ws.ReleaseButton(ui::kLeftButton);
  ws.Advance(40);  // the release leaves the pressed state to the next tick
  // Style 8 disabled: flat, corners in B too.
  b.SetButtonStyle(8);
  b.SetEnabled(false);
  EXPECT_EQ(Px(1, 1), kBtnFaceRgb);
  EXPECT_EQ(Px(0, 0), kBtnFaceRgb);
  b.SetEnabled(true);
  // Style 3: the caption colour is resolved at every repaint.
  b.SetButtonStyle(3);
  b.SetForeColor(Rgb(255, 0, 0));
  EXPECT_EQ(b.ForeColor(), Rgb(0, 0, 0));
  // Style 13 latched under the pointer shows the pressed colours, else the latched ones.
  b.SetButtonStyle(13);
  b.SetCheckBoxMode(true);
  b.SetValue(true);
  ASSERT_TRUE(b.MouseIn());
  // The expected row-1 pixel is drawn with the same gradient helper on a scratch surface, rather
  // than written out as a number.
  auto gradientRow1 = [&](platform::ColorRef top, platform::ColorRef bottom) {
    auto scratch = canvas.CreateSurface(60, 24);
    PaintGradient(*scratch, 0, 0, 60, 24, top, bottom, 1);
    return scratch->GetPixel(5, 1);
  };
  EXPECT_EQ(Px(5, 1), gradientRow1(Rgb(254, 145, 78), Rgb(255, 211, 142)));
  ws.MoveMouse({1500, 900});
  ws.Advance(40);
  EXPECT_EQ(Px(5, 1), gradientRow1(Rgb(255, 213, 140), Rgb(255, 173, 85)));
  EXPECT_EQ(Px(0, 5), Rgb(0, 0, 128));
  (void)white;
}

TEST_F(ButtonTest, RegionsByStyle) {
  ucXPBtn& b = Make(60, 24);
  b.SetButtonStyle(1);
  EXPECT_TRUE(b.WindowRegion().Contains(0, 0));
  b.SetButtonStyle(14);
  // Style 14 cuts its corners out of the window region.
  EXPECT_FALSE(b.WindowRegion().Contains(0, 0));
  const auto region = WindowRgn(*frame);
  ASSERT_TRUE(region.has_value());  // handed to the window
  EXPECT_FALSE(region->Contains(0, 0));
  EXPECT_TRUE(b.WindowRegion().Contains(30, 0));
  EXPECT_TRUE(b.WindowRegion().Contains(59, 12));
  b.SetButtonStyle(42);  // no face at all, rectangular
  EXPECT_TRUE(b.WindowRegion().Contains(0, 0));
}

TEST_F(ButtonTest, SkinOnA57By25Button) {
  ucXPBtn& b = Make(57, 25);
  b.SetCaption(u"");
  b.SetButtonStyle(14);
  const int W = 57, H = 25;
  // Between the corners: dark top, dark bottom outline, light grey last row.
  EXPECT_EQ(Px(28, 0), Rgb(106, 105, 103));
  EXPECT_EQ(Px(28, H - 2), Rgb(84, 84, 84));
  EXPECT_EQ(Px(28, H - 1), Rgb(197, 197, 197));
  EXPECT_EQ(Px(0, 12), Rgb(247, 247, 247));
  EXPECT_EQ(Px(W - 1, 12), Rgb(246, 246, 246));
  // Rows 11-14 of the side columns repeat the seam row.
  for (int y = 11; y <= 14; ++y) EXPECT_EQ(Px(1, y), Rgb(160, 160, 160)) << y;
  // A cut corner keeps the host's background.
  EXPECT_EQ(Px(0, 0), canvas.TranslateColor(form.BackColor()));
  ws.MoveMouse(At(*frame, 28, 12));
  ws.Advance(40);
  // Hovering swaps in the hot skin, which changes the top edge from the normal dark.
  EXPECT_EQ(Px(28, 0), Rgb(8, 6, 69));
  EXPECT_EQ(Px(25, 12), Rgb(106, 166, 226));  // the face fill shows in rows 12-13 only
  EXPECT_EQ(Px(25, 11), Rgb(118, 172, 230));
  ws.PressButton(ui::kLeftButton);
  EXPECT_EQ(Px(28, 0), Rgb(10, 9, 60));
  EXPECT_EQ(Px(28, H - 2), Rgb(62, 86, 90));
}

// The hot and pressed skins are empty at the same cells everywhere. The normal skin matches them
// except in rows 16 to 18.
TEST(ButtonSkin, EmptyCellsAreTheSameInEverySkin) {
  const auto& n = ButtonSkin::Get(ButtonSkin::Kind::kNormal);
  const auto& h = ButtonSkin::Get(ButtonSkin::Kind::kHot);
  const auto& p = ButtonSkin::Get(ButtonSkin::Kind::kPressed);
  for (int r = 0; r < ButtonSkin::kRows; ++r)
    for (int c = 0; c < ButtonSkin::kCols; ++c) {
      EXPECT_EQ(h.Cell(c, r) == ButtonSkin::kEmpty, p.Cell(c, r) == ButtonSkin::kEmpty) << c << "," << r;
      if (r < 16 || r > 18) {
        EXPECT_EQ(n.Cell(c, r) == ButtonSkin::kEmpty, h.Cell(c, r) == ButtonSkin::kEmpty);
      }
    }
  EXPECT_EQ(n.Cell(5, 0), ButtonSkin::kEmpty);
  // The top row is empty up to column 5, which forms the cut corner.
  EXPECT_NE(n.Cell(6, 0), ButtonSkin::kEmpty);
  EXPECT_EQ(n.Cell(33, 15), ButtonSkin::kEmpty);
  EXPECT_NE(n.Cell(0, 15), ButtonSkin::kEmpty);
  EXPECT_EQ(n.Face(), Rgb(232, 231, 234));
}

TEST(DrawKit, ColourArithmetic) {
  // The shift adds amount x 255, rounded, to each channel and clamps the result to 0..255: 212 +
  // 15.3 gives 227, while 250 + 127.5 clamps to 255 and 10 + 127.5 gives 138.
  EXPECT_EQ(ShiftColor(Rgb(212, 212, 212), 0.06f), Rgb(227, 227, 227));
  EXPECT_EQ(ShiftColor(Rgb(200, 10, 255), -1.0f), Rgb(0, 0, 0));
  EXPECT_EQ(ShiftColor(Rgb(250, 10, 0), 0.5f), Rgb(255, 138, 128));
  // Each channel is the average, rounded half up: (1 + 2) / 2 = 1.5 becomes 2, and (0 + 255) / 2
  // becomes 128.
  EXPECT_EQ(MixColors(Rgb(1, 3, 0), Rgb(2, 4, 255)), Rgb(2, 4, 128));
}

TEST(DrawKit, Gradients) {
  sim::SimCanvas canvas;
  auto s = canvas.CreateSurface(20, 10);
  PaintGradient(*s, 0, 0, 1, 10, Rgb(255, 255, 255), Rgb(255, 255, 255), 0);
  EXPECT_EQ(s->GetPixel(0, 3), Rgb(254, 254, 254));
  // Mode 1 runs from top to bottom over 5 rows, so row 1 is a quarter of the way: 200 / 4 = 50,
  // 100 / 4 = 25 and 40 / 4 = 10.
  PaintGradient(*s, 2, 0, 5, 5, Rgb(0, 0, 0), Rgb(200, 100, 40), 1);
  EXPECT_EQ(s->GetPixel(3, 0), Rgb(0, 0, 0));
  EXPECT_EQ(s->GetPixel(3, 4), Rgb(200, 100, 40));
  EXPECT_EQ(s->GetPixel(3, 1), Rgb(50, 25, 10));
  // Mode 3 runs from the bottom-left corner (10, 2) to the top-right corner (13, 0).
  PaintGradient(*s, 10, 0, 4, 3, Rgb(0, 0, 0), Rgb(60, 60, 60), 3);  // start bottom-left
  EXPECT_EQ(s->GetPixel(10, 2), Rgb(0, 0, 0));
  EXPECT_EQ(s->GetPixel(13, 0), Rgb(60, 60, 60));
  PaintGradient(*s, 15, 0, 3, 3, Rgb(255, 255, 255), Rgb(255, 255, 255), 7);
  EXPECT_EQ(s->GetPixel(16, 1), Rgb(0, 0, 0));
  PaintGradient(*s, 0, 0, 0, 5, Rgb(1, 1, 1), Rgb(1, 1, 1), 0);  // nothing for an empty block
}

}  // namespace
}  // namespace tarnwick::controls::testing
