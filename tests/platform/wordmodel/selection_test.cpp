/*
 * Checks the simulated Word Selection, Range, Font and ParagraphFormat objects against behavior
 * the add-in relies on: selection type, typing format on a caret, ranges that follow edits, the
 * paragraph and character collections, key navigation and pages. The tests use the fixture helpers
 * SetText, Select and Dump. In Dump output, paragraph marks appear as newlines and subscripts,
 * superscripts, pictures and shapes appear as tags. Positions are offsets into the main text, and
 * the final paragraph mark counts as a character.
 */
#include "platform/ui/UiTypes.h"
#include "platform/wordmodel/SimSelection.h"
#include "tests/platform/wordmodel/WordFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

// A new document holds only its final mark, so its content ends at 1 and the selection is an
// insertion point.
TEST_F(WordTest, NewDocumentIsOneParagraphMark) {
  EXPECT_EQ(doc->text(), u"\r");
  EXPECT_EQ(app.ActiveDocument()->Content()->End(), 1);
  EXPECT_EQ(app.Selection()->Type(), pw::wdSelectionIP);
}

TEST_F(WordTest, SelectionTypeFollowsWhatIsSelected) {
  SetText(u"ab\r");
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 4, 4});
  Select(2, 2);
  app.Selection()->Paste();  // inline picture at 2
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteEnhancedMetafile);
  // The picture occupies 2..3. A range exactly over it is an inline-shape selection, and any range
  // that also covers text is normal.
  struct Case {
    int32_t start, end, type;
  } cases[] = {{0, 0, pw::wdSelectionIP},
               {0, 2, pw::wdSelectionNormal},
               {2, 3, pw::wdSelectionInlineShape},
               {1, 3, pw::wdSelectionNormal}};
  for (const Case& c : cases) {
    Select(c.start, c.end);
    EXPECT_EQ(app.Selection()->Type(), c.type) << c.start << "-" << c.end;
  }
  // Selecting the floating shape that PasteSpecial added gives a shape selection.
  app.ActiveDocument()->Shapes()->Item(1)->Select(true);
  EXPECT_EQ(app.Selection()->Type(), pw::wdSelectionShape);
  // After the document is closed there is no selection, and asking for ActiveDocument throws.
  Sim(app.ActiveDocument())->Close();
  EXPECT_EQ(app.Selection()->Type(), pw::wdNoSelection);
  EXPECT_THROW(app.ActiveDocument(), PlatformError);
}

TEST_F(WordTest, SettingSelectionTextSelectsItWithTheFormatBefore) {
  SetText(u"H2O");
  doc->Range(1, 2)->Font()->SetSubscript(true);
  Select(2, 2);
  // Text inserted at 2, right after the subscript 2, takes that character's format and is left
  // selected as 2..4.
  app.Selection()->SetText(u"22");
  EXPECT_EQ(app.Selection()->Start(), 2);
  EXPECT_EQ(app.Selection()->End(), 4);
  EXPECT_EQ(Dump(), u"H<sub>222</sub>O\n");
}

TEST_F(WordTest, InsertAfterExtendsTheSelectionAndCollapseEndsAfterIt) {
  SetText(u"abc");
  Select(0, 1);
  // InsertAfter grows the selection to cover the added character.
  app.Selection()->InsertAfter(u"①");
  EXPECT_EQ(Sim(app.Selection())->Text(), u"a①");
  app.Selection()->Font()->SetSuperscript(false);
  // Collapsing to the end puts the caret after the inserted character, at 2.
  app.Selection()->Collapse(pw::wdCollapseEnd);
  EXPECT_EQ(app.Selection()->Start(), 2);
  // At the very end the final paragraph mark cannot be passed.
  Select(0, doc->Length());
  app.Selection()->InsertAfter(u"!");
  EXPECT_EQ(doc->text(), u"a①bc!\r");
}

TEST_F(WordTest, FontOnACaretIsTheTypingFormatUntilTheCaretMoves) {
  SetText(u"H");
  Select(1, 1);
  // On a caret, a font change only sets the typing format, and reading Subscript back reports that
  // pending value.
  app.Selection()->Font()->SetSubscript(true);
  EXPECT_EQ(app.Selection()->Font()->Subscript(), pw::wdTrue);
  EXPECT_EQ(doc->text(), u"H\r");  // nothing changed in the text
  app.Selection()->TypeText(u"2");
  app.Selection()->Font()->SetSubscript(false);
  app.Selection()->TypeText(u"O");
  EXPECT_EQ(Dump(), u"H<sub>2</sub>O\n");
  // A moved caret forgets the typing format and takes the text's.
  Select(2, 2);
  // Moving the caret to 1 and back drops the pending superscript, so x takes the subscript of the
  // 2 before it.
  app.Selection()->Font()->SetSuperscript(true);
  Select(1, 1);
  Select(2, 2);
  app.Selection()->TypeText(u"x");
  EXPECT_EQ(Dump(), u"H<sub>2x</sub>O\n");
}

TEST_F(WordTest, SubscriptAndSuperscriptExcludeEachOther) {
  SetText(u"abcd");
  auto font = doc->Range(0, 2)->Font();
  font->SetSuperscript(true);
  // Setting subscript on a superscripted range switches the superscript off.
  font->SetSubscript(true);
  EXPECT_EQ(font->Superscript(), 0);
  EXPECT_EQ(font->Subscript(), pw::wdTrue);
  // Superscript on 1..3 replaces b's subscript and leaves a subscripted.
  doc->Range(1, 3)->Font()->SetSuperscript(true);
  EXPECT_EQ(Dump(), u"<sub>a</sub><sup>bc</sup>d\n");
  // A property that differs across a range reads as wdUndefined.
  EXPECT_EQ(doc->Range(0, 3)->Font()->Subscript(), pw::wdUndefined);
  // Clearing superscript over everything leaves the subscripted a alone.
  doc->Range(0, 4)->Font()->SetSuperscript(false);
  EXPECT_EQ(Dump(), u"<sub>a</sub>bcd\n");
}

TEST_F(WordTest, FontPropertiesReadPerCharacter) {
  SetText(u"ab");
  auto r = doc->Range(0, 1);
  r->Font()->SetUnderline(1);
  r->Font()->SetColor(255);
  r->Font()->SetUnderlineColor(0);
  r->Font()->SetPosition(3);
  r->Font()->SetName(u"Times New Roman");
  r->Font()->SetSize(12);
  r->Font()->SetEmphasisMark(pw::wdEmphasisMarkUnderSolidCircle);
  EXPECT_EQ(r->Font()->Underline(), 1);
  EXPECT_EQ(r->Font()->Color(), 255);
  EXPECT_EQ(r->Font()->UnderlineColor(), 0);
  EXPECT_EQ(r->Font()->Position(), 3);
  EXPECT_EQ(r->Font()->Name(), u"Times New Roman");
  EXPECT_EQ(r->Font()->Size(), 12);
  EXPECT_EQ(r->Font()->EmphasisMark(), 4);
  // When characters differ, string properties read as empty and numeric ones as wdUndefined; Size
  // returns that value as a float.
  auto both = doc->Range(0, 2)->Font();
  EXPECT_EQ(both->Name(), u"");
  EXPECT_EQ(both->Color(), pw::wdUndefined);
  EXPECT_EQ(both->Size(), static_cast<float>(pw::wdUndefined));
}

TEST_F(WordTest, RangesFollowEditsBeforeThem) {
  SetText(u"abcdef");
  auto r = doc->Range(2, 4);
  // Two characters inserted before the range shift it to 4..6, so it still reads cd.
  doc->Range(0, 0)->SetText(u"XY");
  EXPECT_EQ(r->Text(), u"cd");
  doc->Range(6, 7)->Delete();  // "e"
  EXPECT_EQ(r->Text(), u"cd");
  doc->Range(3, 5)->SetText(u"Q");  // "bc": the range's start is replaced, so it takes in the new text
  EXPECT_EQ(doc->text(), u"XYaQdf\r");
  EXPECT_EQ(r->Text(), u"Qd");
}

TEST_F(WordTest, CharactersLastIsTheCharacterAfterACaret) {
  SetText(u"abc");
  Select(2, 2);
  // On a caret, Last is the character after it, c at 2. Over 0..3 the last character also starts
  // at 2.
  EXPECT_EQ(app.Selection()->Characters()->Last()->Start(), 2);
  Select(0, 3);
  EXPECT_EQ(app.Selection()->Characters()->Last()->Start(), 2);
  EXPECT_EQ(Sim(app.Selection()->Characters())->Count(), 3);
}

TEST_F(WordTest, ParagraphsCountTheParagraphsARangeTouches) {
  SetText(u"one\rtwo\vstill two\r\rfour");
  // The \v is a line break inside a paragraph, so "two\vstill two" counts as a single paragraph.
  EXPECT_EQ(doc->Paragraphs()->Count(), 4);
  EXPECT_EQ(doc->Paragraphs()->Item(2)->Range()->Text(), u"two\vstill two\r");
  EXPECT_EQ(doc->Paragraphs()->Item(3)->Range()->Text(), u"\r");
  // A range touches a paragraph only when it covers one of that paragraph's characters. Ending at
  // 4 takes in the first mark at 3 but not the t at 4, so the count stays 1. Ending at 19 takes in
  // the empty third paragraph's mark at 18.
  struct Case {
    int32_t end, count;
  } cases[] = {{0, 1}, {3, 1}, {4, 1}, {5, 2}, {18, 2}, {19, 3}, {20, 4}};
  for (const Case& c : cases) EXPECT_EQ(doc->Range(0, c.end)->Paragraphs()->Count(), c.count) << c.end;
  // The last paragraph's range includes the final mark.
  doc->Paragraphs()->Item(4)->Range()->Select();
  EXPECT_EQ(Sim(app.Selection())->Text(), u"four\r");
  EXPECT_THROW(doc->Paragraphs()->Item(5), PlatformError);
}

TEST_F(WordTest, CaseAndHighlightOfARange) {
  SetText(u"NaCL");
  // Only the L at 3 is lowercased.
  doc->Range(3, 4)->SetCase(pw::wdLowerCase);
  EXPECT_EQ(doc->text(), u"NaCl\r");
  Sim(doc->Range(0, 2))->SetHighlightColorIndex(pw::wdYellow);
  EXPECT_EQ(Sim(doc->Range(0, 2))->HighlightColorIndex(), pw::wdYellow);
  // The range 0..3 mixes highlighted and plain text.
  EXPECT_EQ(Sim(doc->Range(0, 3))->HighlightColorIndex(), pw::wdUndefined);
}

TEST_F(WordTest, ClearFormattingResetsCharactersOrTheTypingFormat) {
  SetText(u"H2O");
  doc->Range(1, 2)->Font()->SetSubscript(true);
  Sim(doc->Range(0, 3))->SetHighlightColorIndex(pw::wdYellow);
  Select(0, 3);
  // On a range, ClearFormatting removes character formatting such as subscript but leaves the
  // highlight.
  app.Selection()->ClearFormatting();
  EXPECT_EQ(Dump(), u"H2O\n");
  EXPECT_EQ(Sim(doc->Range(0, 3))->HighlightColorIndex(), pw::wdYellow);
  Select(1, 1);
  app.Selection()->Font()->SetSuperscript(true);
  // On a caret, ClearFormatting resets the pending typing format, so x is typed plain.
  app.Selection()->ClearFormatting();
  app.Selection()->TypeText(u"x");
  EXPECT_EQ(Dump(), u"Hx2O\n");
}

TEST_F(WordTest, HomeKeyAndDeleteAsTheCommandsUseThem) {
  SetText(u"ab\rcd");
  Select(4, 4);
  // From 4, line home goes to 3, the start of the line cd.
  app.Selection()->HomeKey(pw::wdLine, pw::wdMove);
  EXPECT_EQ(app.Selection()->Start(), 3);
  app.Selection()->HomeKey(pw::wdStory, pw::wdMove);
  EXPECT_EQ(app.Selection()->Start(), 0);
  app.Selection()->Delete();  // the character after the caret
  EXPECT_EQ(doc->text(), u"b\rcd\r");
}

// A picture just pasted stays selected; the moving keys end that selection as Word's do, so what
// is typed next goes beside the picture instead of over it.
TEST_F(WordTest, MovingKeysEndAPictureSelectionAndTypingFollows) {
  namespace vk = platform::ui::vk;
  using platform::ui::kCtrlMask;
  // Each case gives a key, a modifier mask and the dump after typing A. The picture sits at 2..3:
  // End and Right put A after it, Left before it, Home and Up at the start, Down and Ctrl+End or
  // Ctrl+Down at the end of cd. F1 moves nothing, so A replaces the picture.
  struct Case {
    int32_t key;
    int16_t shift;
    const char16_t* dump;
  } cases[] = {{vk::kEnd, 0, u"ab<pic>A\ncd\n"},          {vk::kEnd, kCtrlMask, u"ab<pic>\ncdA\n"},
               {vk::kRight, 0, u"ab<pic>A\ncd\n"},        {vk::kDown, 0, u"ab<pic>\ncdA\n"},
               {vk::kHome, 0, u"Aab<pic>\ncd\n"},         {vk::kHome, kCtrlMask, u"Aab<pic>\ncd\n"},
               {vk::kLeft, 0, u"abA<pic>\ncd\n"},         {vk::kUp, 0, u"Aab<pic>\ncd\n"},
               {vk::kDown, kCtrlMask, u"ab<pic>\ncdA\n"}, {vk::kF1, 0, u"abA\ncd\n"}};
  for (const Case& c : cases) {
    SetText(u"ab\rcd");
    clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 4, 4});
    Select(2, 2);
    app.Selection()->Paste();
    // Reselecting 2..3 recreates the picture selection that a paste leaves.
    Select(2, 3);
    ASSERT_EQ(app.Selection()->Type(), pw::wdSelectionInlineShape);
    app.SimSelectionObject()->Key(c.key, c.shift);
    app.Selection()->TypeText(u"A");
    EXPECT_EQ(Dump(), c.dump) << "key " << c.key << " shift " << c.shift;
  }
}

TEST_F(WordTest, UpAndDownKeepTheColumnAcrossLinesAndPages) {
  std::u16string text;
  // Forty-four four-character paragraphs fill page 1, so the appended abcdef begins page 2 at 176.
  for (int i = 0; i < 44; ++i) text += u"abc\r";
  SetText(text + u"abcdef");       // the first line of page 2, and the last
  Select(43 * 4 + 2, 43 * 4 + 2);  // column 2 of page 1's last line
  app.SimSelectionObject()->Key(platform::ui::vk::kDown, 0);
  // Down keeps column 2: 176 + 2.
  EXPECT_EQ(app.Selection()->Start(), 44 * 4 + 2);
  app.SimSelectionObject()->Key(platform::ui::vk::kDown, 0);  // the last line: its end
  EXPECT_EQ(app.Selection()->Start(), 44 * 4 + 6);
  app.SimSelectionObject()->Key(platform::ui::vk::kUp, 0);  // column 6 is past "abc": its end
  EXPECT_EQ(app.Selection()->Start(), 43 * 4 + 3);
  Select(1, 1);
  app.SimSelectionObject()->Key(platform::ui::vk::kUp, 0);  // the first line: the start
  EXPECT_EQ(app.Selection()->Start(), 0);
}

TEST_F(WordTest, PagesFromBreaksAndFullPages) {
  std::u16string text(50, u'\r');  // 50 empty paragraphs: 44 lines on page 1
  text += u"x\fy";
  SetText(text);
  Select(10, 10);
  // Positions 0..43 are page 1's 44 empty paragraphs and 44..49 are on page 2. The form feed at
  // 51, after x at 50, starts page 3 at 52.
  EXPECT_EQ(app.Selection()->Information(pw::wdActiveEndPageNumber), 1);
  Select(45, 45);
  EXPECT_EQ(app.Selection()->Information(pw::wdActiveEndPageNumber), 2);
  Select(52, 52);
  EXPECT_EQ(app.Selection()->Information(pw::wdActiveEndPageNumber), 3);
  EXPECT_EQ(app.Selection()->Information(pw::wdNumberOfPagesInDocument), 3);
  app.Selection()->GoTo(pw::wdGoToPage, pw::wdGoToAbsolute, 2);
  EXPECT_EQ(app.Selection()->Start(), 44);
  // A page number past the last one goes to the start of the last page.
  app.Selection()->GoTo(pw::wdGoToPage, pw::wdGoToAbsolute, 9);
  EXPECT_EQ(app.Selection()->Start(), 52);
  // A line holds 39 characters: the 40th starts the next line.
  SetText(std::u16string(39 * 44 + 1, u'字'));
  Select(39 * 44, 39 * 44);
  EXPECT_EQ(app.Selection()->Information(pw::wdActiveEndPageNumber), 2);
}

TEST_F(WordTest, ParagraphFormatOfTheSelection) {
  SetText(u"a\rb");
  Select(0, 0);
  auto pf = app.Selection()->ParagraphFormat();
  pf->SetAlignment(pw::wdAlignParagraphCenter);
  Sim(pf)->SetFirstLineIndent(21);
  Sim(pf)->SetLeftIndent(10);
  EXPECT_EQ(pf->Alignment(), pw::wdAlignParagraphCenter);
  // Setting the format on a caret in the first paragraph changes only that paragraph: the second
  // stays left-aligned, and a range over both reads wdUndefined.
  EXPECT_EQ(Sim(doc->Range(2, 2))->ParagraphFormat()->Alignment(), pw::wdAlignParagraphLeft);
  EXPECT_EQ(Sim(doc->Range(0, 3))->ParagraphFormat()->Alignment(), pw::wdUndefined);
  EXPECT_EQ(app.Selection()->ParagraphFormat()->FirstLineIndent(), 21);
  EXPECT_EQ(app.Selection()->ParagraphFormat()->LeftIndent(), 10);
}

}  // namespace
}  // namespace tarnwick::testing
