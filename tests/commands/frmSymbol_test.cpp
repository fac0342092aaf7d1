#include "commands/frmSymbol.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "tests/commands/CommandFixture.h"
#include "tests/support/FormsReading.h"

namespace tarnwick::testing {
namespace {

struct TabCase {
  const char16_t* command;
  int32_t tab;
  std::vector<std::u16string> symbols;
};

const TabCase kTabs[] = {
    {u"hxSymbol", 1, {u"g/mL", u"mol/L", u"·", u"↓", u"↑", u"△", u"(g)", u"(l)", u"(s)"}},
    {u"szSymbol", 2, {u"①", u"②", u"③", u"④", u"⑤", u"⑥", u"⑦", u"⑧", u"⑨", u"⑩"}},
    {u"dwSymbol", 3, {u"§", u"‰", u"℃", u"℅", u"㎏", u"㎜", u"㎝", u"㎞", u"㎡", u"￥", u"ω", u"￡"}},
    {u"lmSymbol", 4, {u"Ⅰ", u"Ⅱ", u"Ⅲ", u"Ⅳ", u"Ⅴ", u"Ⅵ", u"Ⅶ", u"Ⅷ"}},
    {u"jtSymbol", 5, {u"←", u"↑", u"→", u"↓", u"↖", u"↗", u"↘", u"↙"}},
    {u"sxSymbol", 6, {u"∝", u"∧", u"∨", u"～", u"∫", u"≠", u"≤", u"≥", u"≈", u"∞"}},
    {u"ysSymbol", 7, {u"+", u"－", u"×", u"÷", u"＝", u"≠", u"≤", u"≥", u"≈", u"∶"}},
};

// Every myBtn element the form holds now, the invisible template included.
int32_t ButtonFrames(platform::ui::Form& form) {
  int32_t n = 0;
  for (auto* c : form.Controls())
    if (c->Name() == u"myBtn") ++n;
  return n;
}

TEST(SymbolPaletteTest, EachCommandOpensItsTabWithOneRowOfButtons) {
  Machine m;
  for (const TabCase& c : kTabs) {
    SCOPED_TRACE(ToUtf8(c.command));
    ASSERT_TRUE(m.Run(c.command));
    auto w = frmSymbol::Current(m.ctx);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ucTabs1().curTab(), c.tab);
    EXPECT_EQ(w->currentList(), c.symbols);
    ASSERT_EQ(w->buttons().size(), c.symbols.size());
    auto& form = *m.ui.FindForm(u"frmSymbol");
    EXPECT_EQ(ButtonFrames(form), static_cast<int32_t>(c.symbols.size()) + 1);  // no stray buttons
    // One row from the template's right edge, without gaps; two pixels for each further character.
    const auto& tpl = *form.FindControl(u"myBtn", 0);
    double left = tpl.Left() + tpl.Width();
    for (size_t i = 0; i < c.symbols.size(); ++i) {
      const auto& frame = w->FrameOf(*w->buttons()[i]);
      EXPECT_EQ(w->buttons()[i]->Caption(), c.symbols[i]);
      EXPECT_EQ(frame.Index(), static_cast<int32_t>(i + 1));
      EXPECT_TRUE(frame.Visible());
      EXPECT_EQ(frame.Left(), left);
      EXPECT_EQ(frame.Top(), tpl.Top());
      EXPECT_EQ(frame.Width(), tpl.Width() + 2.0 * (c.symbols[i].size() - 1));
      left += frame.Width();
    }
  }
  EXPECT_EQ(m.ui.FindForm(u"frmSymbol")->Caption(), u"插入特殊字符");
  EXPECT_TRUE(m.ui.windows().IsTopMost(m.ui.FindForm(u"frmSymbol")->hWnd()));
  EXPECT_EQ(frmSymbol::Symbols(0).size(), 0u);
  EXPECT_EQ(frmSymbol::Symbols(8).size(), 0u);
}

TEST(SymbolPaletteTest, TheSameTabAgainChangesNothingAndAMouseClickRebuildsAsTheCommand) {
  Machine m;
  ASSERT_TRUE(m.Run(u"hxSymbol"));
  auto w = frmSymbol::Current(m.ctx);
  const auto* first = w->buttons()[0];
  ASSERT_TRUE(m.Run(u"hxSymbol"));
  EXPECT_EQ(w->buttons()[0], first);  // not rebuilt

  // The user clicks the fourth tab ("罗马") of the strip.
  auto& strip = *m.ui.FindForm(u"frmSymbol")->FindControl(u"ucTabs1");
  const auto r = strip.ScreenRect();
  m.ui.Click({r.left + 80 * 3 + 40, r.top + 15});
  m.ui.DoEvents();
  EXPECT_EQ(w->ucTabs1().curTab(), 4);
  EXPECT_EQ(w->currentList(), kTabs[3].symbols);
  EXPECT_EQ(w->buttons().size(), 8u);

  // Closed and opened again: a fresh strip, so the same tab fills the row again.
  testing::CloseByUser(*m.ui.FindForm(u"frmSymbol"));
  EXPECT_EQ(frmSymbol::Current(m.ctx), nullptr);
  ASSERT_TRUE(m.Run(u"lmSymbol"));
  EXPECT_EQ(frmSymbol::Current(m.ctx)->buttons().size(), 8u);
}

TEST(SymbolPaletteTest, AClickInsertsAfterTheSelectionAndTheCaretFollows) {
  Machine m;
  m.SetText(u"浓度为2单位");
  m.sel().SetRange(3, 4);  // "2" selected
  ASSERT_TRUE(m.Run(u"hxSymbol"));
  auto w = frmSymbol::Current(m.ctx);
  // The user clicks mol/L with the mouse.
  m.ui.Click(m.ui.CentreOf(w->FrameOf(*w->buttons()[1])));
  m.ui.DoEvents();
  EXPECT_EQ(m.Dump(), "浓度为2mol/L单位");
  EXPECT_EQ(m.sel().Start(), 9);
  EXPECT_EQ(m.sel().End(), 9);
  m.ui.Click(m.ui.CentreOf(w->FrameOf(*w->buttons()[2])));
  m.ui.DoEvents();
  EXPECT_EQ(m.Dump(), "浓度为2mol/L·单位");
  EXPECT_TRUE(m.ui.FindForm(u"frmSymbol")->Visible());  // the palette stays open

  // With no document the click does nothing and fails nothing.
  m.word.SimActiveDocument()->Close();
  m.ui.Click(m.ui.CentreOf(w->FrameOf(*w->buttons()[0])));
  m.ui.DoEvents();
}

// Every symbol has a glyph in the fonts the palette's buttons fall back through, as the canvas
// maps them (resources/fonts), so none shows as a box.
TEST(SymbolPaletteTest, EverySymbolHasAGlyphInTheMappedFonts) {
  FcConfig* config = FcConfigCreate();
  ASSERT_TRUE(FcConfigParseAndLoad(
      config, reinterpret_cast<const FcChar8*>(TARNWICK_SOURCE_DIR "/resources/fonts/fonts.conf"), FcTrue));
  ASSERT_TRUE(FcConfigBuildFonts(config));
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("宋体"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcCharSet* coverage = nullptr;
  FcResult result;
  FcFontSet* fonts = FcFontSort(config, pattern, FcTrue, &coverage, &result);
  ASSERT_NE(coverage, nullptr);
  for (int32_t tab = 1; tab <= frmSymbol::kTabCount; ++tab)
    for (std::u16string_view s : frmSymbol::Symbols(tab))
      for (char16_t c : s)
        EXPECT_TRUE(FcCharSetHasChar(coverage, c)) << "U+" << std::hex << static_cast<int>(c);
  FcCharSetDestroy(coverage);
  FcFontSetDestroy(fonts);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
}

}  // namespace
}  // namespace tarnwick::testing
