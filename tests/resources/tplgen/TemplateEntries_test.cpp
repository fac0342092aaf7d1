// The template Word builds from the shipped list holds the generator's two entries, with their
// shapes as made.
#include "resources/tplgen/TemplateGen.h"
#include "tests/commands/CommandFixture.h"
#include "tests/support/SimWord.h"

namespace tarnwick::testing {
namespace {

TEST(TemplateEntries, TheBuiltTemplateHoldsTheGeneratorsEntries) {
  Machine m;
  ASSERT_TRUE(m.InstallShippedTemplate());
  auto entries = m.word.Templates()->Item(u"C:\\Tarnwick\\vudizede.dot")->AutoTextEntries();
  const auto drawn = tplgen::TemplateEntries(m.canvas);
  for (const auto& e : drawn) {
    SCOPED_TRACE(ToUtf8(e.name));
    // Inserted, each entry brings exactly its one shape, placed as drawn.
    m.SetText(u"x");
    const int32_t before = m.doc().Shapes()->Count();
    auto range = entries->Item(e.name)->Insert(*m.doc().Range(0, 0), true);
    ASSERT_EQ(range->ShapeRange()->Count(), 1);
    ASSERT_EQ(m.doc().Shapes()->Count(), before + 1);
    const auto& want = e.content.shapes.at(0);
    const auto got = range->ShapeRange()->Item(1);
    EXPECT_EQ(Sim(got)->Type(), want.kind);
    EXPECT_EQ(got->Width(), want.width);
    EXPECT_EQ(got->Height(), want.height);
    EXPECT_EQ(Sim(got)->RelativeHorizontalPosition(), want.relativeHorizontal);
    EXPECT_EQ(Sim(got)->RelativeVerticalPosition(), want.relativeVertical);
    EXPECT_EQ(Sim(got)->AlternativeText(), e.name);
  }
}

// The arrow is a black line with its head at the end only.
TEST(TemplateEntries, TheArrowIsALineWithItsHeadAtTheEnd) {
  Machine m;
  ASSERT_TRUE(m.InstallShippedTemplate());
  m.SetText(u"x");
  m.word.Templates()
      ->Item(u"C:\\Tarnwick\\vudizede.dot")
      ->AutoTextEntries()
      ->Item(u"箭头")
      ->Insert(*m.doc().Range(0, 0), true);
  ASSERT_EQ(m.doc().Shapes()->Count(), 1);
  EXPECT_EQ(Sim(m.doc().Shapes()->Item(1))->Type(), pw::msoLine);
  const auto& got = m.simDoc().shapes().at(0)->data;
  EXPECT_EQ(got.beginArrowhead, 0);
  EXPECT_EQ(got.endArrowhead, 1);
  EXPECT_EQ(got.lineWeight, 1);
  EXPECT_EQ(got.lineColor, 0);
  EXPECT_FALSE(got.flipHorizontal || got.flipVertical);
}

}  // namespace
}  // namespace tarnwick::testing
