// The table of a drawing's shapes: entries survive growth and the removal of their neighbours.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "drawing/model/ShapeTable.h"
#include "drawing/model/vbdBaseLine.h"

namespace tarnwick::drawing {
namespace {

// Random entering, removing and finding over a few hundred names, against a map: removals in
// the middle of probe runs, runs wrapping past the table's end, and growth in between.
TEST(ShapeTable, AgreesWithAMapThroughEveryChange) {
  ShapeTable table;
  std::map<std::u16string, std::shared_ptr<vbdBaseLine>> want;
  std::mt19937 rng(5);
  const auto name_of = [](uint32_t k) {
    return (k % 3 ? u"Line 1" : u"a longer name of a line ") + std::u16string(1, char16_t(u'0' + k % 10)) +
           std::u16string(1, char16_t(u'A' + k / 10));
  };
  for (int step = 0; step < 20000; ++step) {
    const std::u16string name = name_of(rng() % 260);
    switch (rng() % 3) {
      case 0: {
        auto line = std::make_shared<vbdBaseLine>();
        const ShapeName* entered = table.Insert(name, line);
        const bool fresh = want.emplace(name, line).second;
        ASSERT_EQ(entered != nullptr, fresh) << step;
        if (entered) {
          ASSERT_EQ(*entered, name);
        }
        break;
      }
      case 1:
        ASSERT_EQ(table.Erase(name), want.erase(name) == 1) << step;
        break;
      default: {
        const BaseShape* found = table.Find(name);
        const auto it = want.find(name);
        ASSERT_EQ(found != nullptr, it != want.end()) << step;
        if (found) {
          ASSERT_EQ(std::get<std::shared_ptr<vbdBaseLine>>(*found), it->second) << step;
        }
      }
    }
    ASSERT_EQ(table.size(), want.size());
  }
  table.Reserve(5000);
  for (const auto& [name, line] : want) {
    ASSERT_NE(table.Find(name), nullptr);
    EXPECT_EQ(std::get<std::shared_ptr<vbdBaseLine>>(*table.Find(name)), line);
  }
  // A removed shape is let go.
  const std::weak_ptr<vbdBaseLine> gone = want.begin()->second;
  EXPECT_TRUE(table.Erase(want.begin()->first));
  want.erase(want.begin());
  EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace tarnwick::drawing
