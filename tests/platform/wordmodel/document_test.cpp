// What a saved document holds: both fonts of each character, the page, and HTML that a browser
// shows as Word does.
#include <functional>

#include "platform/wordmodel/SimShapes.h"
#include "tests/platform/wordmodel/WordFixture.h"

namespace tarnwick::testing {
namespace {

TEST_F(WordTest, NameSetsTheLatinFontAndLeavesTheEastAsianOne) {
  SetText(u"H");
  Select(1, 1);
  // The chemistry input's subscript: Times New Roman by Name.
  app.Selection()->Font()->SetName(u"Times New Roman");
  app.Selection()->Font()->SetSubscript(true);
  app.Selection()->TypeText(u"2");
  app.Selection()->Font()->SetSubscript(false);
  app.Selection()->TypeText(u"O是水");
  auto water = doc->Range(3, 5);
  EXPECT_EQ(water->Font()->Name(), u"Times New Roman");
  EXPECT_EQ(doc->Range(0, 5)->Font()->Name(), u"");

  // Both travel through a saved file; a browser gets the Latin font first, the Chinese one next.
  doc->SaveAs(u"C:\\addin\\fonts.rtf", pw::wdFormatRTF);
  doc->SaveAs(u"C:\\addin\\fonts.html", pw::wdFormatHTML);
  auto opened = app.OpenDocument(u"C:\\addin\\fonts.rtf");
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(opened->FormatAt(i), doc->FormatAt(i)) << i;
  EXPECT_NE(files.ReadBytes(u"C:\\addin\\fonts.html").find("font-family:'Times New Roman','宋体'"),
            std::string::npos);
}

TEST_F(WordTest, TheDocumentKeepsItsPaper) {
  SetText(u"x");
  doc->SaveAs(u"C:\\addin\\a4.rtf", pw::wdFormatRTF);
  EXPECT_NE(files.ReadBytes(u"C:\\addin\\a4.rtf").find("\\paperw11906\\paperh16838\\margl1800\\margr1800"),
            std::string::npos);
  // A Letter document from elsewhere saves as Letter again.
  files.WriteBytes(u"C:\\addin\\letter.rtf",
                   "{\\rtf1\\ansi\\paperw12240\\paperh15840\\margl1440\\margr1440 x\\par}");
  auto letter = app.OpenDocument(u"C:\\addin\\letter.rtf");
  letter->SaveAs(u"C:\\addin\\letter2.rtf", pw::wdFormatRTF);
  EXPECT_NE(
      files.ReadBytes(u"C:\\addin\\letter2.rtf").find("\\paperw12240\\paperh15840\\margl1440\\margr1440"),
      std::string::npos);
}

TEST_F(WordTest, HtmlKeepsWideCharactersSpacesAndShapesBesideTheirText) {
  // 𬬻 is beyond U+FFFF: two UTF-16 units, one character.
  SetText(u"第一段\r题目：  （    ）𬬻\r");
  sim::RichShape arrow;
  arrow.anchor = 5;  // in the second paragraph
  arrow.left = 30;
  arrow.top = 6;
  arrow.width = 40;
  arrow.height = 10;
  arrow.relativeVertical = 2;  // from the paragraph
  doc->AddShape(arrow);
  doc->SaveAs(u"C:\\addin\\page.html", pw::wdFormatHTML);
  const std::string html = files.ReadBytes(u"C:\\addin\\page.html");
  EXPECT_NE(html.find("\xF0\xAC\xAC\xBB"), std::string::npos);  // U+2CB3B in UTF-8
  EXPECT_EQ(html.find("\xEF\xBF\xBD"), std::string::npos);      // no replacement character
  EXPECT_NE(html.find("white-space:pre-wrap"), std::string::npos);
  EXPECT_NE(html.find("：  （    ）"), std::string::npos);
  // The shape sits inside its paragraph, placed from it.
  const size_t second = html.find("<p", html.find("</p>"));
  const size_t shape = html.find("<div");
  ASSERT_NE(shape, std::string::npos);
  EXPECT_GT(shape, second);
  EXPECT_LT(shape, html.find("</p>", second));
  EXPECT_NE(html.find("left:30pt;top:6pt", shape), std::string::npos);
}

// A line shape shows in HTML as a line from its start to its end, its head at the end, even when
// it lies level (a box with no height).
TEST_F(WordTest, HtmlDrawsALineFromItsStartToItsHead) {
  SetText(u"x");
  sim::RichShape line;
  line.kind = pw::msoLine;
  line.width = 90;
  line.flipHorizontal = true;  // dragged to the left
  line.endArrowhead = 1;
  doc->AddShape(line);
  doc->SaveAs(u"C:\\addin\\line.html", pw::wdFormatHTML);
  const std::string html = files.ReadBytes(u"C:\\addin\\line.html");
  EXPECT_NE(html.find("width:90pt;height:1pt"), std::string::npos) << html;
  EXPECT_NE(html.find("<line x1=\"90pt\" y1=\"0pt\" x2=\"0pt\" y2=\"0pt\""), std::string::npos) << html;
  EXPECT_NE(html.find("marker-end="), std::string::npos);
  EXPECT_EQ(html.find("marker-start="), std::string::npos);
}

// The page keeps the document's margins, so a shape in the margin (the sealing line) stays on
// it, and lines are as far apart as the layout has them; a condition over its sign, stored as
// lifted and pulled-back runs, shows as a stack: condition, sign, second condition.
TEST_F(WordTest, HtmlKeepsThePageAndStacksAConditionOverItsSign) {
  SetText(u"A  B");
  sim::RichShape seal;
  seal.anchor = 0;
  seal.left = 30;
  seal.width = 20;
  seal.height = 700;
  seal.relativeHorizontal = 1;  // from the page's edge
  doc->AddShape(seal);
  sim::RichText eq;
  sim::CharFormat room, cond, count, sign, under;
  room.spacing = 4;
  cond.size = under.size = 7.5f;
  cond.position = 6;
  cond.spacing = -20;
  count.size = 5.5f;
  count.position = 4.5f;
  sign.spacing = -17;
  under.position = -5.5f;
  under.spacing = 5;
  eq.Append(u" ", room);
  eq.Append(u"MnO", cond);
  eq.Append(u"2", count);
  eq.Append(u"═══", sign);
  eq.Append(u"△", under);
  eq.fields.push_back({0, eq.Length(), u"EQ \\o\\ac(\\s\\up8(MnO2),═══,\\s\\do8(△))", {}});
  doc->ReplaceRich(2, 3, eq);
  doc->SaveAs(u"C:\\addin\\stack.html", pw::wdFormatHTML);
  const std::string html = files.ReadBytes(u"C:\\addin\\stack.html");
  EXPECT_NE(html.find("<body style=\"margin:72pt 90pt 72pt 90pt;width:415.3pt;line-height:15.6pt\">"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("left:-60pt"), std::string::npos);  // 30 pt from the page's edge
  const size_t stack = html.find("display:inline-flex;flex-direction:column");
  ASSERT_NE(stack, std::string::npos) << html;
  const size_t m = html.find(">M<", stack), two = html.find(">2<", stack), bar = html.find(">═<", stack),
               delta = html.find(">△<", stack);
  ASSERT_NE(delta, std::string::npos);
  EXPECT_LT(m, two);
  EXPECT_LT(two, bar);
  EXPECT_LT(bar, delta);
  EXPECT_NE(html.rfind("position:relative;top:1.5pt", two), std::string::npos);  // the 2 lower in its row
  EXPECT_EQ(html.find("letter-spacing", stack), std::string::npos);  // no pull-backs inside the stack
  EXPECT_NE(html.find("B</span>", delta), std::string::npos);
}

// A shape placed from the top of the page (as the arrow tool places it) is saved placed from the
// paragraph of the line it stands on, so a reader that wraps the lines above it otherwise still
// shows it on that line; where it stands in this layout does not change.
TEST_F(WordTest, ShapesAreSavedPlacedFromTheParagraphOfTheirLine) {
  // A first paragraph of two lines here, then a question on line 2 and a blank line 3.
  SetText(u"可能用到的相对原子质量 H:1 C:12 N:14 O:16 S:32 Cl:35.5\r1. 标出电子转移\r\r");
  sim::RichShape arrow;
  arrow.kind = pw::msoLine;
  arrow.anchor = 0;
  arrow.relativeHorizontal = 1;
  arrow.relativeVertical = 1;  // from the page's top edge
  arrow.left = 100;
  arrow.top = 72 + 3 * 15.6f + 8;  // on line 3
  arrow.width = 80;
  doc->AddShape(arrow);
  doc->SaveAs(u"C:\\addin\\placed.rtf", pw::wdFormatRTF);
  const std::string rtf = files.ReadBytes(u"C:\\addin\\placed.rtf");
  EXPECT_NE(rtf.find("\\shpbxpage\\shpbypara"), std::string::npos) << rtf;
  auto back = app.OpenDocument(u"C:\\addin\\placed.rtf");
  auto& reopened = static_cast<sim::word::SimDocument&>(*back);
  ASSERT_EQ(reopened.shapes().size(), 1u);
  const sim::RichShape& placed = reopened.shapes()[0]->data;
  EXPECT_EQ(placed.anchor, static_cast<int32_t>(doc->text().find(u"移\r\r") + 2));  // the blank paragraph
  EXPECT_EQ(placed.relativeVertical, 2);
  EXPECT_NEAR(placed.top, 8, 0.05f);
  EXPECT_NEAR(placed.left, 100, 0.05f);
  int32_t page = 0;
  float x = 0, y = 0, x0 = 0, y0 = 0;
  sim::word::ShapePagePlace(reopened, placed, page, x, y);
  sim::word::ShapePagePlace(*doc, arrow, page, x0, y0);
  EXPECT_NEAR(x, x0, 0.05f);
  EXPECT_NEAR(y, y0, 0.05f);
  // In HTML it sits in that paragraph, 8 points down.
  doc->SaveAs(u"C:\\addin\\placed.html", pw::wdFormatHTML);
  const std::string html = files.ReadBytes(u"C:\\addin\\placed.html");
  const size_t svg = html.find("<svg");
  ASSERT_NE(svg, std::string::npos);
  EXPECT_LT(html.find("标出"), svg);
  EXPECT_NE(html.find("top:8pt", svg), std::string::npos);
}

// A field stays over its result while edits leave the result alone, and goes with it when the
// result is deleted, overwritten or typed into; it travels through a saved file.
TEST_F(WordTest, AFieldLivesAsLongAsItsResult) {
  auto withField = [&] {
    SetText(u"A = B");
    sim::RichText eq;
    eq.Append(u"═△══", sim::CharFormat{});
    eq.fields.push_back({0, 4, u"EQ \\o\\ac(\\s\\up8(△),═══)", {{21, sim::CharFormat{}}}});
    doc->ReplaceRich(2, 3, eq);
  };
  const std::u16string kept = u"A <field EQ \\o\\ac(\\s\\up8(△),═══)>═△══</field> B\n";
  withField();
  ASSERT_EQ(doc->TextDump(), kept);

  // Typing against either end, or elsewhere, leaves the field as it was.
  Select(2, 2);
  app.Selection()->TypeText(u"x");
  Select(7, 7);
  app.Selection()->TypeText(u"y");
  doc->Range(0, 1)->SetText(u"AA");
  EXPECT_EQ(doc->TextDump(), u"AA x<field EQ \\o\\ac(\\s\\up8(△),═══)>═△══</field>y B\n");
  doc->SaveAs(u"C:\\addin\\field.rtf", pw::wdFormatRTF);
  EXPECT_EQ(app.OpenDocument(u"C:\\addin\\field.rtf")->TextDump(), doc->TextDump());
  doc->Activate();

  struct Case {
    const char* what;
    std::function<void()> edit;
  };
  const Case cases[] = {
      {"a character of the result deleted", [&] { doc->Range(3, 4)->Delete(); }},
      {"typed into", [&] { Select(4, 4), app.Selection()->TypeText(u"z"); }},
      {"overwritten", [&] { doc->Range(2, 6)->SetText(u"="); }},
      {"deleted with its neighbours", [&] { doc->Range(0, 8)->Delete(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    withField();
    c.edit();
    EXPECT_EQ(doc->TextDump().find(u"<field"), std::u16string::npos);
    EXPECT_TRUE(doc->fields().empty());
  }
}

// A document and the rich text it was loaded from cut alike: both go through one slicer, which
// keeps a shape once when text is cut in two at its anchor and keeps a shape after the last
// character with the part that reaches the end.
TEST_F(WordTest, ADocumentAndItsRichTextCutAlike) {
  sim::RichText rich;
  sim::CharFormat bold;
  bold.bold = true;
  rich.Append(u"甲", sim::CharFormat{});
  sim::RichPicture picture;
  picture.data = "png";
  rich.AppendPicture(picture, bold);
  rich.Append(u"乙\r丙丁\r", bold);
  rich.paragraphs = {{.alignment = 1}, {.alignment = 2}, {}};
  sim::RichShape shape;
  shape.anchor = 2;
  shape.name = u"arrow";
  rich.shapes.push_back(shape);
  rich.fields.push_back({2, 3, u"EQ x", {{4, sim::CharFormat{}}}});
  doc->Load(rich);
  ASSERT_EQ(doc->text(), rich.text);

  struct Case {
    int32_t start, end;
    size_t shapes, pictures, fields;
  };
  const Case cases[] = {
      {0, 7, 1, 1, 1},    // the whole text
      {2, 2, 0, 0, 0},    // empty, at the shape's anchor
      {0, 2, 0, 1, 0},    // up to the anchor
      {2, 7, 1, 0, 1},    // from the anchor
      {4, 7, 0, 0, 0},    // the second paragraph: its own format first
      {7, 7, 0, 0, 0},    // past the last mark
      {-5, 99, 1, 1, 1},  // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
    const sim::RichText part = rich.Slice(c.start, c.end);
    EXPECT_EQ(doc->Extract(c.start, c.end), part);
    EXPECT_EQ(part.shapes.size(), c.shapes);
    EXPECT_EQ(part.pictures.size(), c.pictures);
    EXPECT_EQ(part.fields.size(), c.fields);
  }
  EXPECT_EQ(rich.Slice(4, 7).paragraphs.front().alignment, 2);

  // A shape after the last character (as a file read ends) goes with the part that reaches the
  // end, and joining the parts around it keeps it once.
  shape.anchor = 7;
  rich.shapes.push_back(shape);
  EXPECT_EQ(rich.Slice(0, 7).shapes.size(), 2u);
  EXPECT_EQ(rich.Slice(5, 7).shapes.size(), 1u);
  sim::RichText joined = rich.Slice(0, 7);
  joined.Append(rich.Slice(7, 7));
  EXPECT_EQ(joined.shapes.size(), 2u);
}

}  // namespace
}  // namespace tarnwick::testing
