/*
 * Checks ucText, which holds a single-line box (TxtSpin) and a multi-line box (TxtSpinMulti)
 * inside a border shape. Make adds the frame, builds the control on it, loads optional properties
 * and drains events, with no explicit repaint. The tests cover the size limits the frame applies
 * in twips, caption placement by font size, numeric parsing in Value, forwarding of events to a
 * host that can alter their arguments, the saved keys, and the link between selection style and
 * the enabled state.
 */
#include "controls/ucText.h"

#include <memory>

#include "ControlFixture.h"
#include "base/error.h"

namespace tarnwick::controls::testing {
namespace {

using platform::Rgb;

class TextTest : public ControlFixture {
 protected:
  ucText& Make(int w, int h, const ui::PropertyBag* layout = nullptr) {
    frame = &AddFrame(u"txt", u"Quillon.ucText", 10, 10, w, h);
    box = std::make_unique<ucText>(*frame, env());
    frame->LoadProperties(layout);
    TakeEvents();
    return *box;
  }
  ui::UserControl* frame = nullptr;
  std::unique_ptr<ucText> box;
};

TEST_F(TextTest, SingleLineSizeAndFontLift) {
  ui::PropertyBag layout;
  layout.WriteProperty(u"Font", platform::Font{u"宋体", 9});
  // At 15 twips per pixel, the width is raised to 400 twips, which is 26.67 pixels and shows as
  // 27.
  ucText& t = Make(20, 46, &layout);            // 300 x 690 twips asked
  EXPECT_EQ(frame->ScreenRect().Height(), 22);  // 330 twips
  EXPECT_EQ(frame->ScreenRect().Width(), 27);   // 400 twips, to the pixel
  EXPECT_TRUE(t.TxtSpin().Visible());
  EXPECT_FALSE(t.TxtSpinMulti().Visible());
  // 65 twips is 4.33 pixels, so Top reports the whole pixel, 4 x 15 = 60.
  EXPECT_EQ(t.TxtSpin().Top(), 60);  // 65 twips, kept to the pixel
  EXPECT_EQ(t.Text(), u"Text1");
  struct Case {
    float size;
    int top;
  };
  // Larger fonts sit higher: 75, 45 and 15 twips are 5, 3 and 1 pixels.
  for (Case c : {Case{8.25f, 75}, Case{10.5f, 45}, Case{12, 15}}) {
    t.SetFont(platform::Font{u"Tahoma", c.size});
    EXPECT_EQ(t.TxtSpin().Top(), c.top) << c.size;
  }
}

TEST_F(TextTest, MultiLineWaitsForLayout) {
  ucText& t = Make(100, 60);
  // Switching to multi-line leaves the single-line box showing until the frame is next resized, as
  // the SetHeight call below does.
  t.SetMultiLine(true);
  EXPECT_TRUE(t.TxtSpin().Visible());
  // While hidden, the multi-line box already receives the text.
  t.SetText(u"hidden");
  EXPECT_EQ(t.TxtSpinMulti().Text(), u"hidden");
  frame->SetHeight(1500);
  EXPECT_TRUE(t.TxtSpinMulti().Visible());
  EXPECT_FALSE(t.TxtSpin().Visible());
  // 1500 twips is 100 pixels, kept as asked.
  EXPECT_EQ(frame->ScreenRect().Height(), 100);
  // The persisted text is the single-line box's.
  ui::PropertyBag bag = frame->SaveProperties();
  EXPECT_EQ(bag.Read<std::u16string>(u"Text", u"?"), u"");  // a new box starts empty
  EXPECT_TRUE(bag.Read<bool>(u"MultiLine", false));
}

TEST_F(TextTest, ValueAndEvents) {
  ucText& t = Make(100, 22);
  // Leading spaces are skipped and parsing stops at the first character that is not part of a
  // number: " 3.5 cm" gives 3.5 and "12ab" gives 12, while an empty or non-numeric text gives 0.
  const std::pair<std::u16string, double> reads[] = {{u"", 0}, {u" 3.5 cm", 3.5}, {u"12ab", 12}, {u"x", 0}};
  for (const auto& [text, v] : reads) {
    t.SetText(text);
    EXPECT_EQ(t.Value(), v) << ToUtf8(text);
  }
  TakeEvents();
  // The number is written without a trailing ".0", and the change raises Change.
  t.SetValue(3);
  EXPECT_EQ(t.Text(), u"3");
  EXPECT_EQ(Names(TakeEvents()), "Change");
  t.SetValue(2.5);
  EXPECT_EQ(t.Text(), u"2.5");
  TakeEvents();

  ws.Click(At(t.TxtSpin(), 5, 3));
  EXPECT_EQ(Names(TakeEvents()), "Click");
  // A host that zeroes KeyAscii keeps the character out.
  subs += frame->HostEvent.Subscribe([&](std::u16string_view name, std::vector<ui::PropValue>& args) {
    if (name == u"KeyPress") args[0] = int32_t{0};
  });
  t.SetText(u"");
  TakeEvents();
  ws.PressKey('A');
  EXPECT_EQ(t.Text(), u"");
  EXPECT_EQ(Names(TakeEvents()), "KeyDown KeyPress");
}

TEST_F(TextTest, PersistedKeysRoundTrip) {
  ucText& t = Make(100, 22);
  t.SetText(u"8");
  t.SetLocked(true);
  t.SetLargeChange(2.5);
  t.SetSelStyle(true);
  ui::PropertyBag bag = frame->SaveProperties();
  std::string keys;
  for (const auto& e : bag.Entries()) keys += ToUtf8(e.first) + " ";
  // Keys come out lower-cased in written order; only these four appear.
  EXPECT_EQ(keys, "locked text largechange selstyle ");
  box.reset();
  form.RemoveControl(*frame);
  ucText& r = Make(100, 22, &bag);
  EXPECT_TRUE(r.Locked());
  EXPECT_EQ(r.Text(), u"8");
  EXPECT_EQ(r.LargeChange(), 2.5);
  EXPECT_TRUE(r.SelStyle());
  // The selection style survives the reload, yet loading selects nothing, unlike setting it at run
  // time, which focuses the box and selects all of its text.
  EXPECT_EQ(r.TxtSpin().SelLength(), 0);  // nothing is selected at load
  EXPECT_EQ(r.Value(), 8);
}

TEST_F(TextTest, SelStyleAndEnabled) {
  ucText& t = Make(100, 22);
  t.SetText(u"名字");
  t.SetSelStyle(true);
  EXPECT_TRUE(HasFocus(ws, t.TxtSpin()));
  EXPECT_EQ(t.TxtSpin().SelLength(), 2);
  t.SetSelStyle(false);
  EXPECT_EQ(t.TxtSpin().SelLength(), 0);
  t.SetEnabled(false);
  EXPECT_EQ(BorderColorOf(t.ShapeBorder()), Rgb(192, 192, 192));
  // Once the control is disabled, asking for the selection style throws instead of focusing the
  // box.
  EXPECT_THROW(t.SetSelStyle(true), PlatformError);
  t.SetEnabled(true);
  EXPECT_EQ(BorderColorOf(t.ShapeBorder()), Rgb(127, 157, 185));
}

}  // namespace
}  // namespace tarnwick::controls::testing
