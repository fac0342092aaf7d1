/*
 * Checks the simulated rich-text box through the platform RichTextBox interface: line ends, Shift
 * selection, per-character offset and size through RTF, damaged RTF, and copy and paste. Each test
 * starts with a loaded, shown form holding the box rtView, whose Change events are counted, and
 * some tests add more boxes or labels to that form. LowerDigits sets each digit's format by
 * selecting it, and later steps read formats back one character at a time.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/sim/ui/SimWidgets.h"
#include "platform/sim/ui/SimWindowSystem.h"

namespace tarnwick::sim {
namespace {

using namespace platform::ui;

class RichTextBoxTest : public ::testing::Test {
 protected:
  SimWindowSystem ws;
  Form& form = ws.GetForm(u"frmEq");
  RichTextBox* box = nullptr;
  int changes = 0;
  Subscriptions subs;

  void SetUp() override {
    form.LoadForm();
    form.Show();
    box = &form.AddRichTextBox(u"rtView");
    subs += box->Change.Subscribe([this] { ++changes; });
  }
  // Subscripts the digits as the formula labels do.
  static void LowerDigits(RichTextBox& b, float size) {
    // Read once: the loop changes only format, never characters, so indices into t stay valid in
    // the box.
    std::u16string t = b.Text();
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i] >= u'0' && t[i] <= u'9') {
        b.SetSelStart(static_cast<int32_t>(i));
        b.SetSelLength(1);
        b.SetSelCharOffset(-10);
        // Each digit gets offset -10 and 90% of size. Size 10 gives 9, the values the RTF test
        // expects at indices 1 and 4 of H2SO4.
        b.SetSelFontSize(0.9 * size);
      }
  }
};

TEST_F(RichTextBoxTest, TextSelectionAndLineEnds) {
  box->SetText(u"甲\nb\rc\r\nd");
  // Lone LF and lone CR both become CR LF, so 8 code units come back as 10.
  EXPECT_EQ(box->Text(), u"甲\r\nb\r\nc\r\nd");
  box->SetSelStart(3);
  box->SetSelLength(100);
  // The length is clamped to what follows the start: 10 - 3 = 7.
  EXPECT_EQ(box->SelLength(), 7);
  box->SetSelLength(1);
  EXPECT_EQ(box->SelText(), u"b");
  box->SetSelText(u"BB");
  EXPECT_EQ(box->Text(), u"甲\r\nBB\r\nc\r\nd");
  // The caret ends after the inserted text: 3 + 2 = 5.
  EXPECT_EQ(box->SelStart(), 5);
  EXPECT_EQ(changes, 2);
  // Backspace over a paragraph end takes CR and LF together.
  box->SetSelStart(3);
  box->SetFocus();
  ws.PressKey(vk::kBack);
  EXPECT_EQ(box->Text(), u"甲BB\r\nc\r\nd");
}

TEST_F(RichTextBoxTest, ShiftWithTheCaretKeysSelectsFromWhereTheSelectionStarted) {
  box->SetText(u"Fe3+\r\nSO4");
  box->SetFocus();
  const struct {
    int32_t key;
    int16_t shift;
    int32_t start, length;
  } steps[] = {
      {vk::kEnd, 0, 9, 0},           {vk::kLeft, kShiftMask, 8, 1},
      {vk::kLeft, kShiftMask, 7, 2}, {vk::kRight, kShiftMask, 8, 1},
      {vk::kHome, kShiftMask, 0, 9}, {vk::kRight, 0, 9, 0},
      {vk::kLeft, kShiftMask, 8, 1}, {vk::kLeft, kShiftMask, 7, 2},
      {vk::kLeft, kShiftMask, 6, 3}, {vk::kLeft, kShiftMask, 4, 5},  // a paragraph end is one step
      {vk::kLeft, kShiftMask, 3, 6}, {vk::kEnd, kShiftMask, 9, 0},
  };
  // Shift keeps the anchor where the selection began. After End at 9, Shift+Home gives 0,9 and a
  // plain Right collapses to 9. Later, Shift+End from start 3 brings the caret back to the anchor
  // at 9, giving 9,0.
  for (const auto& s : steps) {
    ws.PressKey(s.key, s.shift);
    EXPECT_EQ(box->SelStart(), s.start) << s.key << "," << s.shift;
    EXPECT_EQ(box->SelLength(), s.length) << s.key << "," << s.shift;
  }
}

TEST_F(RichTextBoxTest, OffsetsAndSizesSurviveTheRoundTripThroughRtf) {
  box->SetSelFontSize(10);
  box->SetSelFontName(u"Times New Roman");
  box->SetText(u"H2SO4");
  LowerDigits(*box, 10);
  box->SetSelStart(0);
  box->SetSelLength(5);
  EXPECT_EQ(box->SelCharOffset(), std::nullopt);  // mixed
  EXPECT_EQ(box->SelFontName(), u"Times New Roman");
  std::string rtf = box->TextRTF();
  ASSERT_EQ(rtf.rfind("{\\rtf", 0), 0u);

  RichTextBox& other = form.AddRichTextBox(u"rBase");
  other.SetTextRTF(rtf);
  EXPECT_EQ(other.Text(), u"H2SO4");
  struct Case {
    int32_t at;
    int32_t offset;
    double size;
  };
  // Indices 1 and 4 are the digits LowerDigits set to -10 and 9, and the letters keep 0 and 10.
  for (Case c : {Case{0, 0, 10}, Case{1, -10, 9}, Case{2, 0, 10}, Case{4, -10, 9}}) {
    other.SetSelStart(c.at);
    other.SetSelLength(1);
    EXPECT_EQ(other.SelCharOffset(), c.offset) << c.at;
    EXPECT_EQ(other.SelFontSize(), c.size) << c.at;
  }
  // The caret types with the format before it.
  other.SetSelStart(2);
  EXPECT_EQ(other.SelCharOffset(), -10);
  // Word's subscript attribute reads as a lowered offset.
  other.SetTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 Fe{\\sub 2}O{\\sub 3}\\par}");
  other.SetSelStart(2);
  other.SetSelLength(1);
  // Only the sign is checked, and the amount \sub maps to is left open.
  EXPECT_LT(*other.SelCharOffset(), 0);
  EXPECT_EQ(other.SelFontSize(), 12);
  EXPECT_EQ(other.Text(), u"Fe2O3");
  EXPECT_THROW(other.SetSelFontSize(0), PlatformError);
}

TEST_F(RichTextBoxTest, TheLastParagraphMarkIsNotPartOfTheText) {
  const std::string head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
  const std::pair<std::string, std::u16string> cases[] = {
      {"CH3\\par}", u"CH3"},
      {"CH3}", u"CH3"},
      {"a\\par b\\par}", u"a\r\nb"},
      {"a\\par\\par}", u"a\r\n"},  // an empty last line stays
  };
  for (const auto& [body, text] : cases) {
    box->SetTextRTF(head + body);
    EXPECT_EQ(box->Text(), text) << body;
    // Written out and read back, the text is the same.
    RichTextBox& copy = form.AddRichTextBox(u"rCopy");
    copy.SetTextRTF(box->TextRTF());
    EXPECT_EQ(copy.Text(), text) << body;
    form.RemoveControl(copy);
  }
  // A formula label sized to the box's text is as wide as its letters.
  box->SetTextRTF(head + "CH{\\sub 3}\\par}");
  Label& fromBox = form.AddLabel(u"lblFromBox");
  Label& plain = form.AddLabel(u"lblPlain");
  for (Label* l : {&fromBox, &plain}) l->SetAutoSize(true);
  fromBox.SetCaption(box->Text());
  plain.SetCaption(u"CH3");
  // Equal widths show that Text() holds no trailing paragraph mark that would widen the caption.
  EXPECT_EQ(fromBox.Width(), plain.Width());
}

TEST_F(RichTextBoxTest, DamagedRtfIsRefusedAndTextIsTakenAsText) {
  box->SetText(u"kept");
  changes = 0;
  EXPECT_THROW(box->SetTextRTF("{\\rtf1 {damaged \\'zz}}"), PlatformError);
  EXPECT_EQ(box->Text(), u"kept");
  EXPECT_EQ(changes, 0);
  // Input that is not RTF at all is taken as plain text rather than refused.
  box->SetTextRTF("plain, not rich");
  EXPECT_EQ(box->Text(), u"plain, not rich");
  box->SetSelStart(0);
  box->SetSelLength(5);
  // SetSelRTF exists only on SimRichTextBox. The rich fragment replaces the selected word plain.
  dynamic_cast<SimRichTextBox&>(*box).SetSelRTF("{\\rtf1\\ansi {\\b Bold}}");
  EXPECT_EQ(box->Text(), u"Bold, not rich");
  box->SetSelStart(0);
  box->SetSelLength(4);
  EXPECT_EQ(box->SelBold(), true);
}

TEST_F(RichTextBoxTest, CopyAndPasteCarryRichTextAndFallBackToText) {
  box->SetText(u"CO2");
  LowerDigits(*box, 9);
  box->SetSelStart(0);
  box->SetSelLength(3);
  ws.windows().SendMessage(box->hWnd(), msg::kCopy, 0, 0);
  EXPECT_EQ(ws.clipboard().GetText(), u"CO2");
  ASSERT_TRUE(ws.clipboard().GetRtf().has_value());

  RichTextBox& target = form.AddRichTextBox(u"rShow");
  target.SetText(u"[]");
  target.SetSelStart(1);
  ws.windows().SendMessage(target.hWnd(), msg::kPaste, 0, 0);
  EXPECT_EQ(target.Text(), u"[CO2]");
  target.SetSelStart(3);
  target.SetSelLength(1);
  // Index 3 of [CO2] is the 2, and its -10 offset shows the paste took the RTF over the text.
  EXPECT_EQ(target.SelCharOffset(), -10);

  // Only text on the clipboard, or rich text that cannot be read: the text goes in.
  ws.clipboard().Clear();
  // Unreadable RTF next to the text makes paste fall back to the text, inserted at caret 0.
  ws.clipboard().SetRtf("{\\rtf1 {broken \\'zz}}");
  ws.clipboard().SetText(u"NaCl");
  target.SetSelStart(0);
  ws.windows().SendMessage(target.hWnd(), msg::kPaste, 0, 0);
  EXPECT_EQ(target.Text(), u"NaCl[CO2]");
  // A locked box takes nothing.
  target.SetLocked(true);
  ws.windows().SendMessage(target.hWnd(), msg::kPaste, 0, 0);
  EXPECT_EQ(target.Text(), u"NaCl[CO2]");
}

}  // namespace
}  // namespace tarnwick::sim
