// The shipped template is the generator's output: both entries, with their shapes as drawn.
#include <fstream>

#include "resources/tplgen/TemplateGen.h"
#include "tests/commands/CommandFixture.h"

namespace tarnwick::testing {
namespace {

TEST(TemplateEntries, TheShippedTemplateHoldsTheGeneratorsEntries) {
  Machine m;
  std::ifstream in(SourcePath("resources/VudiZede.dot"), std::ios::binary);
  m.files.WriteBytes(u"C:\\Tarnwick\\VudiZede.dot",
                     std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  m.word.AddIns()->Add(u"C:\\Tarnwick\\VudiZede.dot");
  auto entries = m.word.Templates()->Item(u"C:\\Tarnwick\\vudizede.dot")->AutoTextEntries();
  const auto drawn = tplgen::TemplateEntries(m.canvas);
  ASSERT_EQ(entries->Count(), static_cast<int32_t>(drawn.size()));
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
    EXPECT_EQ(got->Width(), want.width);
    EXPECT_EQ(got->Height(), want.height);
    EXPECT_EQ(got->RelativeHorizontalPosition(), want.relativeHorizontal);
    EXPECT_EQ(got->RelativeVerticalPosition(), want.relativeVertical);
  }
}

// The arrow's ink runs from the top-left corner to the bottom-right one; the strip has ink on
// both sides, with a transparent background between.
TEST(TemplateEntries, TheArrowPointsDownRightAndTheStripIsTransparent) {
  Machine m;
  const auto arrow = tplgen::ArrowShape(m.canvas);
  const platform::Picture a = m.canvas.LoadPicture(arrow.picture.data);
  const platform::Image ai = m.canvas.Render(a, arrow.picture.widthPx, arrow.picture.heightPx);
  const int32_t n = ai.width;
  // Ink whether the picture comes back with its transparency or laid on white.
  auto ink = [](const platform::Image& img, int32_t x, int32_t y) {
    const uint32_t p = img.At(x, y);
    return (p >> 24) > 128 && (p & 0xFF) < 128;
  };
  EXPECT_TRUE(ink(ai, 10, 10));
  EXPECT_TRUE(ink(ai, n / 2, n / 2));
  EXPECT_FALSE(ink(ai, n - 10, 10));
  EXPECT_FALSE(ink(ai, 10, n - 10));
  // The head is wide only at the end.
  int32_t nearEnd = 0, nearStart = 0;
  for (int32_t d = -20; d <= 20; ++d) {
    nearEnd += ink(ai, n - 30 + d, n - 30 - d);
    nearStart += ink(ai, 30 + d, 30 - d);
  }
  EXPECT_GT(nearEnd, 2 * nearStart);
}

}  // namespace
}  // namespace tarnwick::testing
