#include "controls/PropertyTable.h"

#include "ControlFixture.h"

namespace tarnwick::controls::testing {
namespace {

// A control with one row of each kind, logging what its rows do.
struct Toy {
  int32_t size = 0;
  std::u16string name;
  bool flag = false;
  std::vector<std::string>* log = nullptr;

  static const PropertyTable<Toy>& Properties() {
    static const PropertyTable<Toy> table =
        PropertyTable<Toy>()
            .Add<int32_t>(
                u"Size", 5, [](const Toy& t) { return t.size; }, [](Toy& t, int32_t v) { t.size = v; })
            .Then([](Toy& t) { t.log->push_back("size effects"); })
            .Add<std::u16string>(
                u"Name", u"none", [](const Toy& t) { return t.name; },
                [](Toy& t, const std::u16string& v) { t.name = v; })
            .Then([](Toy& t) { t.log->push_back("name effects"); })
            .ReportFirst()
            .Add<bool>(
                u"Flag", false, [](const Toy& t) { return t.flag; }, [](Toy& t, bool v) { t.flag = v; })
            .Silent()
            .AlwaysWritten();
    return table;
  }
};

class PropertyTableTest : public ControlFixture {
 protected:
  PropertyTableTest() : frame(AddFrame(u"toy", u"Quillon.Toy", 10, 10, 50, 20)) {
    toy.log = &log;
    subs += frame.HostPropertyChanged.Subscribe(
        [this](std::u16string_view n) { log.push_back("report " + ToUtf8(n)); });
  }
  ui::UserControl& frame;
  std::vector<std::string> log;
  Toy toy;
};

TEST_F(PropertyTableTest, ReadsWithDefaultsAndWritesWhatDiffers) {
  ui::PropertyBag bag;
  bag.WriteProperty(u"size", std::u16string(u"7"));  // a value of the wrong type counts as missing
  bag.WriteProperty(u"NAME", std::u16string(u"x"));  // keys match in any case
  Toy::Properties().Read(toy, bag);
  EXPECT_EQ(toy.size, 5);
  EXPECT_EQ(toy.name, u"x");
  EXPECT_TRUE(log.empty());  // reading runs no setter effects and reports nothing

  ui::PropertyBag out;
  Toy::Properties().Write(toy, out, {u"Flag", u"Name", u"Size"});
  std::vector<std::u16string> keys;
  for (const auto& e : out.Entries()) keys.push_back(e.first);
  // The default size is left out; the flag is written even at its default.
  EXPECT_EQ(Names(keys), "flag name");
}

TEST_F(PropertyTableTest, SettersStoreActAndReportInTheRowsOrder) {
  Toy::Properties().Set(toy, frame, u"Size", int32_t{3});
  Toy::Properties().Set(toy, frame, u"name", std::u16string(u"y"));
  Toy::Properties().Set(toy, frame, u"Flag", true);
  EXPECT_EQ(toy.size, 3);
  EXPECT_EQ(toy.name, u"y");
  EXPECT_TRUE(toy.flag);
  const std::vector<std::string> expected{"size effects", "report Size", "report Name", "name effects"};
  EXPECT_EQ(log, expected);

  log.clear();
  ui::PropertyBag bag;
  bag.WriteProperty(u"Size", int32_t{9});
  Toy::Properties().Apply(toy, frame, bag);  // loading through the setters
  EXPECT_EQ(toy.size, 9);
  EXPECT_EQ(toy.name, u"none");
  EXPECT_FALSE(toy.flag);
  const std::vector<std::string> applied{"size effects", "report Size", "report Name", "name effects"};
  EXPECT_EQ(log, applied);
}

}  // namespace
}  // namespace tarnwick::controls::testing
