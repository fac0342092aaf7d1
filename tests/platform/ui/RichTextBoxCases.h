#pragma once
// What every platform's rich-text box must give for the same steps: a label stored from one
// platform's box is compared byte for byte with one stored from the other's, so both hand out the
// RTF that the project's writer makes of the same content, and count positions alike (a
// paragraph end is CR LF, two characters). Each platform's tests run these against its own box.
#include <gtest/gtest.h>

#include <string>

#include "base/error.h"
#include "platform/codepage.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/ui/RichTextBox.h"

namespace tarnwick::rich_text_box_cases {

using platform::ui::RichTextBox;
using richtext::CharFormat;
using richtext::RichText;

inline CharFormat Format(std::u16string font, float size, float raised = 0) {
  CharFormat f;
  f.fontName = std::move(font);
  f.size = size;
  f.position = raised;
  return f;
}

// A label typed as the organic dialog's label box makes it: a count lowered by 20 twips at 0.9 of
// the size, whose RTF (in half points) would round both.
inline void TypedFormula(RichTextBox& box, const platform::CodePage& cp) {
  box.SetFont(platform::Font{u"Times New Roman", 10.5f});
  box.SetText(u"H2O");
  box.SetSelStart(1);
  box.SetSelLength(1);
  box.SetSelCharOffset(-20);
  box.SetSelFontSize(10.5 * 0.9);
  EXPECT_EQ(box.SelCharOffset(), -20);
  ASSERT_TRUE(box.SelFontSize().has_value());
  EXPECT_NEAR(*box.SelFontSize(), 9.45, 1e-4);
  box.SetSelStart(0);
  box.SetSelLength(3);
  EXPECT_EQ(box.SelCharOffset(), std::nullopt);  // mixed
  EXPECT_EQ(box.SelFontSize(), std::nullopt);
  EXPECT_EQ(box.SelFontName(), u"Times New Roman");
  RichText expected;
  expected.Append(u"H", Format(u"Times New Roman", 10.5f));
  expected.Append(u"2", Format(u"Times New Roman", 9.45f, -1));
  expected.Append(u"O\r", Format(u"Times New Roman", 10.5f));
  EXPECT_EQ(box.TextRTF(), richtext::RtfWriter(cp).Write(expected));
}

// The writer's own RTF set in comes back as it went (with bold, colour and a raised charge), and
// positions count a paragraph end as two characters.
inline void RoundTrip(RichTextBox& box, const platform::CodePage& cp) {
  box.SetFont(platform::Font{u"宋体", 12});
  RichText doc;
  CharFormat bold = Format(u"宋体", 12);
  bold.bold = true;
  bold.color = 0x0000FF;
  doc.Append(u"Fe", bold);
  doc.Append(u"3+", Format(u"宋体", 10, 3));
  doc.Append(u"\r甲乙\r", Format(u"宋体", 12));
  const std::string rtf = richtext::RtfWriter(cp).Write(doc);
  box.SetTextRTF(rtf);
  EXPECT_EQ(box.Text(), u"Fe3+\r\n甲乙");
  EXPECT_EQ(box.TextRTF(), rtf);
  box.SetSelStart(6);
  box.SetSelLength(2);
  EXPECT_EQ(box.SelText(), u"甲乙");
  EXPECT_EQ(box.SelStart(), 6);
  box.SetSelStart(0);
  box.SetSelLength(2);
  EXPECT_EQ(box.SelBold(), true);
  EXPECT_EQ(box.SelColor(), platform::ColorRef{0x0000FF});
  box.SetSelLength(3);
  EXPECT_EQ(box.SelBold(), std::nullopt);
  // The selection's RTF has no paragraph mark of its own.
  box.SetSelStart(2);
  box.SetSelLength(2);
  RichText charge;
  charge.Append(u"3+", Format(u"宋体", 10, 3));
  EXPECT_EQ(box.SelRTF(), richtext::RtfWriter(cp).Write(charge));
}

// An equation with its condition over the sign, as the library stores it: the field's result
// shows in the box, which keeps it as text (the library's row, not the box, keeps the field).
inline void ConditionField(RichTextBox& box, const platform::CodePage& cp) {
  RichText doc;
  doc.Append(u"2H", Format(u"Times New Roman", 10.5f));
  doc.Append(u"2", Format(u"Times New Roman", 10.5f, -2));
  doc.Append(u"O ", Format(u"Times New Roman", 10.5f));
  doc.Append(u"通电", Format(u"宋体", 7.5f, 6));
  doc.Append(u"══", Format(u"宋体", 10.5f));
  doc.Append(u" O", Format(u"Times New Roman", 10.5f));
  doc.Append(u"\r", Format(u"Times New Roman", 10.5f));
  richtext::RichField field;
  field.start = 5;
  field.end = 9;
  field.code = u"EQ \\o\\ac(\\s\\up8(通电),══)";
  field.codeRuns.push_back({static_cast<int32_t>(field.code.size()), Format(u"宋体", 10.5f)});
  doc.fields.push_back(field);
  box.SetTextRTF(richtext::RtfWriter(cp).Write(doc));
  EXPECT_EQ(box.Text(), u"2H2O 通电══ O");
  doc.fields.clear();
  EXPECT_EQ(box.TextRTF(), richtext::RtfWriter(cp).Write(doc));
}

// Change comes with each change of the text, made by the add-in or by the box, and not with
// formatting; plain text stays plain; a damaged document is refused and the box keeps its text.
inline void ChangesAndBadInput(RichTextBox& box, int& changes) {
  box.SetText(u"NaCl");
  EXPECT_EQ(changes, 1);
  box.SetSelStart(0);
  box.SetSelLength(2);
  box.SetSelBold(true);
  box.SetSelColor(0x00FF00);
  EXPECT_EQ(changes, 1);
  box.SetSelText(u"K");
  EXPECT_EQ(box.Text(), u"KCl");
  EXPECT_EQ(box.SelStart(), 1);
  EXPECT_EQ(changes, 2);
  box.SetTextRTF("{\\rtf1 not plain?}");
  EXPECT_EQ(changes, 3);
  box.SetTextRTF("C2H5OH {\\b}");
  EXPECT_EQ(box.Text(), u"C2H5OH {\\b}");
  EXPECT_EQ(changes, 4);
  EXPECT_THROW(box.SetTextRTF("{\\rtf1 \\'zz}"), PlatformError);
  EXPECT_THROW(box.SetSelFontSize(0), PlatformError);
  EXPECT_EQ(box.Text(), u"C2H5OH {\\b}");
  EXPECT_EQ(changes, 4);
}

}  // namespace tarnwick::rich_text_box_cases
