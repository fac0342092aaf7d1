// Config.XML broken in an editor while Word runs: every road that reads it keeps what it read
// last, the first to meet the break says it, nothing is written over the file, and a break that
// was mended and made again is said again.
#include <gtest/gtest.h>

#include "commands/frmSetting.h"
#include "tests/commands/EquationFixture.h"
#include "tests/support/ClickControl.h"

namespace tarnwick::testing {
namespace {

constexpr char16_t kConfigPath[] = u"C:\\Tarnwick\\Config.XML";
constexpr char16_t kHers[] = u"C:\\Her\\eq.db";
constexpr char16_t kTold[] = u"配置文件已损坏或无法读取：";

// Her rule for H2 and her own library; `more` goes into the rule list.
std::string HerConfig(const std::string& more = "") {
  return R"(<?xml version="1.0" encoding="gb2312"?>
<Root ID="1"><Rules ID="101">
<Item ID="11" Name="h2" IgnoreCase="0" srcStr="H2$" resStr="H&lt;B&gt;2&lt;/B&gt;" Desc=""/>
)" + more +
         R"(</Rules><QuestionDB ID="1005" Address=""/><EquationDB ID="1006" Address="C:\Her\eq.db"/></Root>
)";
}

class ConfigBroken : public ::testing::Test {
 public:
  ConfigBroken() {
    m.WriteLibrary({{u"Fe + CuSO4 = FeSO4 + Cu", RtfDoc("Fe + CuSO{\\sub 4} = FeSO{\\sub 4} + Cu")}});
    m.files.CreateFolder(u"C:\\Her");
    EquationStore::CreateEmpty(m.files, kHers);
    auto hers = EquationStore::Open(m.files, kHers);
    for (const char* eq : {"Fe + CuSO4 = FeSO4 + Cu", "Zn + CuSO4 = ZnSO4 + Cu"})
      hers.Add(m.files, FromUtf8(eq), FromUtf8(RtfDoc(eq)));
    m.files.WriteBytes(kConfigPath, HerConfig());
    m.ctx.xmlConfig->xmlFilePath(kConfigPath);
  }
  int Told() {
    int n = 0;
    for (const auto& b : m.ui.MsgBoxes()) n += b.prompt.starts_with(kTold);
    return n;
  }
  size_t Rows(std::u16string_view path) {
    return EquationStore::Open(m.files, std::u16string(path)).RowCount();
  }

  EquationMachine m;
};

class ConfigBrokenMeanwhile : public ConfigBroken, public ::testing::WithParamInterface<int> {};

struct Road {
  const char* name;
  const char* testName;
  void (*setUp)(ConfigBroken&, EquationMachine&);
  // One use of the road, checking what it did with the rules and library address last read.
  void (*use)(ConfigBroken&, EquationMachine&, bool broken, int round);
};

void Nothing(ConfigBroken&, EquationMachine&) {}

const Road kRoads[] = {
    {"F2 turned on", "F2", Nothing,
     [](ConfigBroken&, EquationMachine& m, bool, int) {
       m.SetText(u"\r");
       ASSERT_TRUE(m.Run(u"ChemInputMode"));
       m.Type(u"H2");
       EXPECT_EQ(m.Dump(), "H<sub>2</sub>\n");
       ASSERT_TRUE(m.Run(u"ChemInputMode"));
     }},
    {"F3", "F3", Nothing,
     [](ConfigBroken&, EquationMachine& m, bool, int) {
       m.SetText(u"\r");
       ASSERT_TRUE(m.Run(u"SearchEqNow"));
       ASSERT_NE(m.Window(frmSearch::kFormName), nullptr);
       m.Type(u"CuSO4");
       EXPECT_EQ(m.FilledBoxes(), 2);  // her library's rows, not the default one's
       ASSERT_TRUE(m.Run(u"SearchEqNow"));
     }},
    {"添加", "Add", Nothing,
     [](ConfigBroken& t, EquationMachine& m, bool, int round) {
       const size_t before = t.Rows(kHers), defaults = t.Rows(kLibrary);
       const std::u16string eq = u"C + O2 = CO2 (" + FromUtf8(std::to_string(round)) + u")";
       m.SetText(eq + u"\r");
       frmEQ::Show(m.ctx);
       ASSERT_NE(m.Window(frmEQ::kFormName), nullptr);
       m.sel().SetRange(0, static_cast<int32_t>(eq.size()));
       m.ui.Advance(40);
       m.ClickControl(frmEQ::kFormName, u"btnSave");
       EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
       EXPECT_EQ(t.Rows(kHers), before + 1);
       EXPECT_EQ(t.Rows(kLibrary), defaults);
       m.ClickControl(frmEQ::kFormName, u"btnQuit");
     }},
    {"a settings change", "SettingsChange",
     [](ConfigBroken&, EquationMachine& m) { ASSERT_TRUE(m.Run(u"setting")); },
     [](ConfigBroken& t, EquationMachine& m, bool broken, int round) {
       auto w = frmSetting::Current(m.ctx);
       ASSERT_NE(w, nullptr);
       const int told = t.Told();
       const std::u16string desc = u"round " + FromUtf8(std::to_string(round));
       w->lstRegu().SetListIndex(0);
       w->txtDes().SetText(desc);
       ClickControl(m.ui, *m.ui.FindForm(frmSetting::kFormName), u"btnEdit");
       // Her rule stays listed with what she typed; a break already said is a failed save.
       EXPECT_EQ(w->lstRegu().List(0), u"h2");
       EXPECT_EQ(w->txtDes().Text(), desc);
       if (broken && t.Told() == told) {
         EXPECT_EQ(m.LastMessage(), u"保存失败：无法写入配置文件\n" + std::u16string(kConfigPath));
       }
       if (!broken) {
         EXPECT_NE(m.files.ReadBytes(kConfigPath).find(ToUtf8(desc)), std::string::npos);
       }
     }},
};

TEST_P(ConfigBrokenMeanwhile, EachRoadKeepsWhatWasReadAndSaysTheBreakOnce) {
  const Road& road = kRoads[GetParam()];
  SCOPED_TRACE(road.name);
  road.setUp(*this, m);
  ASSERT_EQ(Told(), 0);

  const std::string broken = R"(<Root ID="1"><Rules ID="101">)";
  m.files.WriteBytes(kConfigPath, broken);
  road.use(*this, m, true, 1);
  EXPECT_EQ(Told(), 1);
  road.use(*this, m, true, 2);
  EXPECT_EQ(Told(), 1);
  EXPECT_EQ(m.files.ReadBytes(kConfigPath), broken);

  // Mended with a rule more: read, and nothing to say.
  m.files.WriteBytes(
      kConfigPath, HerConfig(R"(<Item ID="12" Name="o3" IgnoreCase="0" srcStr="O3$" resStr="O3" Desc=""/>)"));
  road.use(*this, m, false, 3);
  EXPECT_EQ(Told(), 1);

  // Broken again while Word stays open: said again.
  const std::string again = R"(<Root ID="1"><Rules ID="101"><Item)";
  m.files.WriteBytes(kConfigPath, again);
  road.use(*this, m, true, 4);
  EXPECT_EQ(Told(), 2);
  EXPECT_EQ(m.files.ReadBytes(kConfigPath), again);
}

INSTANTIATE_TEST_SUITE_P(Roads, ConfigBrokenMeanwhile,
                         ::testing::Range(0, static_cast<int>(std::size(kRoads))),
                         [](const ::testing::TestParamInfo<int>& road) {
                           return std::string(kRoads[road.param].testName);
                         });

// Unreadable from Word's start, Config.XML gives no library address: 添加 stores into the default
// library and says so, as she may have chosen her own. Mended, her library is known again and
// the success is said plainly.
TEST_F(ConfigBroken, UnreadableFromTheStartAddsToTheDefaultLibraryAndSaysSo) {
  m.files.WriteBytes(kConfigPath, R"(<Root ID="1"><Rules ID="101">)");
  m.ctx.xmlConfig->xmlFilePath(kConfigPath);
  const size_t hers = Rows(kHers), defaults = Rows(kLibrary);
  const auto add = [&](std::u16string_view eq) {
    m.SetText(std::u16string(eq) + u"\r");
    m.sel().SetRange(0, static_cast<int32_t>(eq.size()));
    m.ui.Advance(40);
    m.ClickControl(frmEQ::kFormName, u"btnSave");
  };
  frmEQ::Show(m.ctx);
  ASSERT_NE(m.Window(frmEQ::kFormName), nullptr);
  add(u"C + O2 = CO2");
  EXPECT_EQ(Told(), 1);
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSavedToDefault);
  EXPECT_EQ(Rows(kLibrary), defaults + 1);
  EXPECT_EQ(Rows(kHers), hers);

  m.files.WriteBytes(kConfigPath, HerConfig());
  add(u"S + O2 = SO2");
  EXPECT_EQ(m.LastMessage(), EquationStore::kMsgSaved);
  EXPECT_EQ(Rows(kHers), hers + 1);
  EXPECT_EQ(Rows(kLibrary), defaults + 1);
}

// The first road to meet a break says it; the others that follow do not say it again.
TEST_F(ConfigBroken, TheBreakIsSaidByTheFirstRoadOnly) {
  m.files.WriteBytes(kConfigPath, "");
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  EXPECT_EQ(Told(), 1);
  ASSERT_TRUE(m.Run(u"SearchEqNow"));
  ASSERT_TRUE(m.Run(u"ChemInputMode"));
  ASSERT_TRUE(m.Run(u"setting"));
  EXPECT_EQ(Told(), 1);
  EXPECT_EQ(frmSetting::Current(m.ctx)->lstRegu().ListCount(), 1);
  EXPECT_EQ(m.files.ReadBytes(kConfigPath), "");
}

}  // namespace
}  // namespace tarnwick::testing
