// The shipped apparatus pictures: their names are the keys of the gallery's three stores, the pictures
// shipped before keep their places, and every picture lies inside its own box.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "resources/galgen/Apparatus.h"

namespace tarnwick {
namespace {

TEST(Galgen, NamesAreUniqueFileStemsInKnownCategoriesAndFitTheirPages) {
  const auto& all = galgen::AllApparatus();
  EXPECT_GE(all.size(), 70u);
  const auto categories = galgen::Categories();
  std::set<std::u16string> names;
  std::map<std::u16string, int> perCategory;
  for (const galgen::Apparatus& a : all) {
    SCOPED_TRACE(ToUtf8(a.name));
    EXPECT_TRUE(names.insert(a.name).second) << "named twice";
    EXPECT_EQ(a.name.find_first_of(u"\\/:*?\"<>|."), std::u16string::npos);
    EXPECT_NE(std::find(categories.begin(), categories.end(), a.category), categories.end());
    ++perCategory[a.category];
  }
  // Five pages of twenty slots a category.
  for (const auto& [category, n] : perCategory) EXPECT_LE(n, 100) << ToUtf8(category);
}

// A teacher's way to a picture is its category and slot: new pictures come after these.
TEST(Galgen, EarlierPicturesKeepTheirCategoriesAndSlots) {
  const std::vector<std::vector<std::u16string>> earlier = {
      {u"试管",     u"烧杯",     u"烧瓶",   u"平底烧瓶", u"锥形瓶", u"集气瓶", u"量筒",     u"漏斗",
       u"分液漏斗", u"长颈漏斗", u"酒精灯", u"蒸发皿",   u"坩埚",   u"玻璃棒", u"胶头滴管", u"水槽",
       u"铁架台",   u"托盘天平", u"细口瓶", u"滴瓶",     u"研钵",   u"表面皿", u"温度计"},
      {u"试管夹", u"坩埚钳", u"陶土网", u"三脚架", u"泥三角", u"试管架", u"燃烧匙", u"镊子", u"药匙"},
      {u"加热固体制气装置", u"固液不加热制气装置", u"启普发生器", u"排水集气法", u"向上排空气法",
       u"向下排空气法", u"洗气瓶", u"干燥管"},
      {u"过滤装置", u"蒸发装置", u"蒸馏装置", u"分液装置", u"蒸馏烧瓶", u"冷凝管", u"牛角管"}};
  const auto categories = galgen::Categories();
  ASSERT_EQ(categories.size(), earlier.size());
  for (size_t c = 0; c < categories.size(); ++c) {
    std::vector<std::u16string> first;
    for (const galgen::Apparatus& a : galgen::AllApparatus())
      if (a.category == categories[c] && first.size() < earlier[c].size()) first.push_back(a.name);
    EXPECT_EQ(first, earlier[c]) << ToUtf8(categories[c]);
  }
}

// Ink beyond the box is cut off in the gallery's picture and in the template's entry; ink on the
// box's left or top edge is most likely cut off as well.
TEST(Galgen, EveryPictureLiesInsideItsBox) {
  sim::SimCanvas canvas;
  constexpr float kScale = 2;
  for (const galgen::Apparatus& a : galgen::AllApparatus()) {
    SCOPED_TRACE(ToUtf8(a.name));
    const int32_t w = static_cast<int32_t>(a.width * kScale), h = static_cast<int32_t>(a.height * kScale);
    auto surface = canvas.CreateSurface(w + 40, h + 40);
    auto g = surface->CreateGraphics();
    g->Clear(0xFFFFFFFF);
    g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
    galgen::Pen pen(*g, kScale);
    a.draw(pen);
    const platform::Image image = surface->GetImage();
    int outside = 0, inside = 0, right = 0, bottom = 0;
    for (int32_t y = 0; y < image.height; ++y)
      for (int32_t x = 0; x < image.width; ++x) {
        if ((image.pixels[static_cast<size_t>(y) * image.width + x] & 0xFF) > 0xC0) continue;
        (x == 0 || y == 0 || x >= w || y >= h ? outside : inside)++;
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    EXPECT_EQ(outside, 0) << "ink reaches " << right / kScale << " x " << bottom / kScale << " points";
    EXPECT_GT(inside, 0);
  }
}

// A picture drawn at four pixels a point, asked whether ink lies within 0.4 points of a point.
class Drawn {
 public:
  explicit Drawn(std::u16string_view name) {
    for (const galgen::Apparatus& a : galgen::AllApparatus()) {
      if (a.name != name) continue;
      auto surface = canvas_.CreateSurface(static_cast<int32_t>(a.width * kScale),
                                           static_cast<int32_t>(a.height * kScale));
      auto g = surface->CreateGraphics();
      g->Clear(0xFFFFFFFF);
      g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
      galgen::Pen pen(*g, kScale);
      a.draw(pen);
      image_ = surface->GetImage();
    }
    EXPECT_GT(image_.width, 0) << ToUtf8(name) << " is missing";
  }
  bool Ink(float x, float y) const {
    for (int32_t py = static_cast<int32_t>((y - 0.4f) * kScale); py <= (y + 0.4f) * kScale; ++py)
      for (int32_t px = static_cast<int32_t>((x - 0.4f) * kScale); px <= (x + 0.4f) * kScale; ++px)
        if (px >= 0 && py >= 0 && px < image_.width && py < image_.height &&
            (image_.pixels[static_cast<size_t>(py) * image_.width + px] & 0xFF) < 0x80)
          return true;
    return false;
  }

 private:
  static constexpr float kScale = 4;
  sim::SimCanvas canvas_;
  platform::Image image_;
};

// A jar standing mouth down in water or over a rising gas is open: its walls reach the mouth and
// nothing closes it, beside the tube that leads the gas in.
TEST(Galgen, InvertedGasJarsHaveOpenMouths) {
  const struct {
    const char16_t* name;
    float left, right, mouth;  // the jar's walls and the height of its mouth, in points
  } jars[] = {
      {u"排水集气法", 62, 88, 70},
      {u"向下排空气法", 20, 50, 68},
      {u"加热固体制气装置", 158, 182, 116},
  };
  for (const auto& j : jars) {
    SCOPED_TRACE(ToUtf8(j.name));
    const Drawn d(j.name);
    EXPECT_TRUE(d.Ink(j.left, j.mouth - 4));
    EXPECT_TRUE(d.Ink(j.right, j.mouth - 4));
    for (const float x : {j.left + 4, j.right - 4})
      EXPECT_FALSE(d.Ink(x, j.mouth)) << "a bar across the mouth at x " << x;
  }
}

// The crucible is heated in a clay triangle lying on the tripod: the triangle's corners stand
// round the crucible at the ring's height (one before it, two behind), its clay pipes between them.
TEST(Galgen, CrucibleSitsInAClayTriangleOnTheTripod) {
  const Drawn d(u"坩埚灼烧装置");
  constexpr float cx = 44, plane = 50.2f;        // the middle and the triangle's height
  EXPECT_TRUE(d.Ink(cx, plane + 5));             // the near corner
  EXPECT_TRUE(d.Ink(cx - 17.3f, plane - 2.5f));  // the far corners
  EXPECT_TRUE(d.Ink(cx + 17.3f, plane - 2.5f));
  EXPECT_TRUE(d.Ink(cx - 9.2f, plane + 2.5f));     // a near pipe's lower edge
  EXPECT_FALSE(d.Ink(cx - 8.65f, plane + 1.25f));  // and its inside, hiding the crucible's wall
}

}  // namespace
}  // namespace tarnwick
