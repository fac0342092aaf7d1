/*
 * Drives the simulated Word Find object the way the add-in's commands do, then checks the document
 * text, the selection or the formatting that results. Each test sets text through the fixture,
 * configures Find and its Replacement (text, wildcards, wrap, formatting) and calls Execute. With
 * wdReplaceAll, Execute rewrites the matches in place. With wdReplaceNone, it selects the next
 * match and returns whether one was found. Settings stay on the Find object between Execute calls
 * within a test, and the scope and find-next tests depend on that.
 */
#include "tests/platform/wordmodel/WordFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

// One Replace All scenario: the starting text, the pattern, the replacement, whether wildcard
// syntax applies, and the whole expected document text, which keeps the final paragraph mark.
struct ReplaceCase {
  const char16_t* text;
  const char16_t* find;
  const char16_t* replacement;
  bool wildcards;
  const char16_t* result;
};

TEST_F(WordTest, ReplaceAllWithWordsSyntax) {
  // Worked examples: in the second case the run \r\r\v\r matches [^11^13]{1,} as one match and
  // becomes a single mark. For "aaaaa", a{2} gives two non-overlapping matches and the fifth a
  // stays, so the result is BBa. With wildcards, ^& in the replacement stands for the found text,
  // so each character of a.b is doubled.
  const ReplaceCase cases[] = {
      {u"a\vb\vc", u"^l", u"^p", false, u"a\rb\rc\r"},
      {u"a\r\r\v\rb\v", u"[^11^13]{1,}", u"^p", true, u"a\rb\r"},
      {u"Na+  。NH4＋　x", u"([!　 ][+＋])[　 ]{1,}", u"\\1", true, u"Na+。NH4＋x\r"},
      {u"ab12c3", u"[!a-z]", u"#", true, u"ab##c#\r"},
      {u"氢氧化钠", u"[氢-氧]", u"X", true, u"XX化钠\r"},
      {u"x]y", u"[\\]]", u"!", true, u"x!y\r"},
      {u"aaa aa a", u"a{2,}", u"B", true, u"B B a\r"},
      {u"aaaaa", u"a{2}", u"B", true, u"BBa\r"},
      {u"H2O CO2", u"([A-Z])([0-9])", u"\\2\\1", true, u"2HO C2O\r"},
      {u"Cat cat", u"cat", u"dog", false, u"dog dog\r"},
      {u"a.b", u"?", u"^&^&", true, u"aa..bb\r"},
      {u"the end", u"<e*d>", u"E", true, u"the E\r"},
  };
  for (const ReplaceCase& c : cases) {
    SetText(c.text);
    auto find = app.Selection()->Find();
    // Clearing formatting on both sides keeps formatting criteria out of these text-only cases.
    find->ClearFormatting();
    find->Replacement()->ClearFormatting();
    find->SetText(c.find);
    find->Replacement()->SetText(c.replacement);
    find->SetMatchWildcards(c.wildcards);
    // Continue wrap makes Replace All reach the whole document wherever SetText left the
    // selection.
    find->SetWrap(pw::wdFindContinue);
    find->Execute(pw::wdReplaceAll);
    // The pattern is streamed so that a failing case names itself.
    EXPECT_EQ(doc->text(), c.result) << ToUtf8(c.find);
  }
}

TEST_F(WordTest, ABadPatternIsAnError) {
  auto find = app.Selection()->Find();
  find->SetMatchWildcards(true);
  // Each entry is malformed wildcard syntax: an unclosed bracket or group, a stray close paren, a
  // count with nothing before it, a reversed range, a non-numeric count, and a caret with nothing
  // after it.
  for (const char16_t* bad : {u"[a", u"(a", u"a)", u"{2}", u"[z-a]", u"a{x}", u"^"}) {
    find->SetText(bad);
    // The pattern fails when Execute runs, even with wdReplaceNone, and it fails by throwing
    // PlatformError rather than by returning false.
    EXPECT_THROW(find->Execute(pw::wdReplaceNone), PlatformError) << ToUtf8(bad);
  }
}

TEST_F(WordTest, ReplaceAllScopeIsTheSelectionUnlessWrapContinues) {
  SetText(u"a1 a2 a3");
  auto find = app.Selection()->Find();
  find->SetText(u"a");
  find->Replacement()->SetText(u"b");
  find->SetWrap(pw::wdFindStop);
  // Positions 3..5 cover "a2", so with wdFindStop only that a is replaced.
  Select(3, 5);
  find->Execute(pw::wdReplaceAll);
  EXPECT_EQ(doc->text(), u"a1 b2 a3\r");
  Select(3, 5);
  // From the same selection, continue wrap goes on past it and reaches every remaining a.
  find->SetWrap(pw::wdFindContinue);
  find->Execute(pw::wdReplaceAll);
  EXPECT_EQ(doc->text(), u"b1 b2 b3\r");
  // From a caret without wrap: only what follows.
  SetText(u"a1 a2 a3");
  // A caret at 4 sits after the a of a2, so only the a of a3 lies ahead of it.
  Select(4, 4);
  find->SetWrap(pw::wdFindStop);
  find->Execute(pw::wdReplaceAll);
  EXPECT_EQ(doc->text(), u"a1 a2 b3\r");
}

TEST_F(WordTest, FindNextSelectsMatchesAndGoesOnAfterThem) {
  SetText(u"x+ y- z+");
  auto find = app.Selection()->Find();
  find->SetText(u"[+-]");
  find->SetMatchWildcards(true);
  find->SetWrap(pw::wdFindStop);
  // Each successful Execute selects its match, and the next search starts after it: + at 1, - at
  // 4, + at 7. The fourth call returns false under wdFindStop and ends the loop.
  std::vector<int32_t> starts;
  while (find->Execute(pw::wdReplaceNone)) starts.push_back(app.Selection()->Start());
  EXPECT_EQ(starts, (std::vector<int32_t>{1, 4, 7}));
  // Inside a selection first; with wrap the rest follows.
  Select(2, 5);
  // Text inside the selection 2..5 is searched first, which finds the - at 4.
  EXPECT_TRUE(find->Execute(pw::wdReplaceNone));
  EXPECT_EQ(app.Selection()->Start(), 4);
  Select(2, 3);
  // The range 2..3 is only a space, and wdFindStop keeps the search inside it.
  EXPECT_FALSE(find->Execute(pw::wdReplaceNone));
  EXPECT_EQ(app.Selection()->Start(), 2);  // unchanged when nothing is found
  find->SetWrap(pw::wdFindContinue);
  // With wrap the search continues after the selection and reaches the - at 4.
  EXPECT_TRUE(find->Execute(pw::wdReplaceNone));
  EXPECT_EQ(app.Selection()->Start(), 4);
}

TEST_F(WordTest, FindByFormatAloneFindsRuns) {
  SetText(u"ab cd ef gh");
  // Runs 0..2, 3..5 and 9..11 are underlined and colored 255. Only 9..11 gets underline color 255,
  // so it differs from the search's underline color 0.
  for (auto [s, e] : {std::pair{0, 2}, {3, 5}, {9, 11}}) {
    auto f = doc->Range(s, e)->Font();
    f->SetUnderline(1);
    f->SetColor(255);
    f->SetUnderlineColor(s == 9 ? 255 : 0);  // not black: not a blank
  }
  app.Selection()->HomeKey(pw::wdStory, pw::wdMove);
  auto find = app.Selection()->Find();
  find->ClearFormatting();
  find->Replacement()->ClearFormatting();
  find->Font()->SetUnderline(1);
  find->Font()->SetColor(255);
  find->Font()->SetUnderlineColor(0);
  // Empty find text together with font criteria makes Execute select whole runs carrying that
  // formatting.
  find->SetText(u"");
  find->SetMatchWildcards(false);
  find->SetForward(true);
  find->SetWrap(pw::wdFindStop);
  std::vector<std::pair<int32_t, int32_t>> found;
  while (find->Execute(pw::wdReplaceNone))
    found.emplace_back(app.Selection()->Start(), app.Selection()->End());
  // "ef" carries no formatting and "gh" has the wrong underline color, so only two runs come back.
  EXPECT_EQ(found, (std::vector<std::pair<int32_t, int32_t>>{{0, 2}, {3, 5}}));
}

// The formatting passes of the automatic subscripts: highlight what is found, then subscript
// digits inside highlighted text only.
TEST_F(WordTest, HighlightThenSubscriptInsideHighlights) {
  SetText(u"CuSO4 Ca(OH)2 2H2");
  Select(0, doc->Length() - 1);
  // Replacement highlight uses the application's default color, which is why the check below
  // expects wdWhite.
  app.SetDefaultHighlightColorIndex(pw::wdWhite);
  auto find = app.Selection()->Find();
  find->ClearFormatting();
  find->Replacement()->ClearFormatting();
  // Matches a letter or a closing parenthesis (ASCII or full-width) followed by one or two digits.
  // O4 at 3..5 is highlighted, but the coefficient 2 of 2H2 at 14 has nothing matching before it.
  find->SetText(u"[A-Za-z\\)）][0-9]{1,2}");
  find->SetMatchWildcards(true);
  // An empty replacement that carries formatting keeps the matched text and only applies the
  // highlight.
  find->Replacement()->SetText(u"");
  find->Replacement()->SetHighlight(true);
  find->Execute(pw::wdReplaceAll);
  EXPECT_EQ(Sim(doc->Range(3, 5))->HighlightColorIndex(), pw::wdWhite);
  EXPECT_EQ(Sim(doc->Range(14, 15))->HighlightColorIndex(), 0);
  find->ClearFormatting();
  // Second pass: only digits inside highlighted text match, so the coefficient stays normal while
  // the 4 of O4 becomes subscript.
  find->SetHighlight(true);
  find->SetText(u"[0-9]{1,2}");
  find->Replacement()->Font()->SetSubscript(true);
  find->Replacement()->Font()->SetName(u"Times New Roman");
  find->Execute(pw::wdReplaceAll);
  EXPECT_EQ(Dump(), u"CuSO<sub>4</sub> Ca(OH)<sub>2</sub> 2H<sub>2</sub>\n");
  EXPECT_EQ(doc->Range(4, 5)->Font()->Name(), u"Times New Roman");
  // Removing the highlight afterwards clears the marker that the first pass added.
  Sim(app.Selection()->Range())->SetHighlightColorIndex(0);
  EXPECT_EQ(Sim(doc->Content())->HighlightColorIndex(), 0);
}

TEST_F(WordTest, ReplaceAllKeepsShapesPicturesAndTheFinalMark) {
  SetText(u"a\vb\r\r");
  clipboard.SetImage(platform::ClipFormat::kBitmap, {"png", 4, 4});
  Select(1, 1);
  // The inline picture lands at 1, before the \v, and the following PasteSpecial adds a floating
  // shape.
  app.Selection()->Paste();
  app.Selection()->PasteSpecial(pw::wdFloatOverText, pw::wdPasteEnhancedMetafile);
  Select(0, 0);
  auto find = app.Selection()->Find();
  find->ClearFormatting();
  find->Replacement()->ClearFormatting();
  find->SetMatchWildcards(true);
  // The breaks and marks around the picture and around the shape's anchor are rewritten, but the
  // picture, the shape and the final mark all survive.
  find->SetText(u"[^11^13]{1,}");
  find->Replacement()->SetText(u"^p");
  find->Execute(pw::wdReplaceAll);
  EXPECT_EQ(Dump(), u"a<pic>\nb\n<shape 1>\n");
  EXPECT_EQ(Sim(doc->InlineShapes())->Count(), 1);
}

}  // namespace
}  // namespace tarnwick::testing
