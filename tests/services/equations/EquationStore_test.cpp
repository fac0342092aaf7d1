#include "services/EquationStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/error.h"
#include "base/text.h"
#include "platform/database.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "resources/eqgen/EquationTable.h"
#include "services/clsXML.h"
#include "tests/services/equations/EquationFiles.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

constexpr char16_t kAddin[] = u"C:\\Program Files\\Velmora\\";
constexpr char16_t kDefault[] = u"C:\\Program Files\\Velmora\\vleq.db";

std::string HostBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class EquationStoreTest : public testing::EquationFiles {
 protected:
  EquationStoreTest() {
    fs.CreateFolder(u"C:\\Program Files");
    fs.CreateFolder(u"C:\\Program Files\\Velmora");
    fs.CreateFolder(u"D:");
  }
  void ShipLibrary(std::u16string_view path = kDefault) {
    fs.WriteBytes(path, HostBytes(TARNWICK_EQUATION_DB));
  }
  EquationStore Shipped() {
    ShipLibrary();
    return EquationStore::Open(fs, kDefault);
  }
  // A library holding the given keywords, each with the RTF "{\rtf1 n}".
  EquationStore Small(const std::vector<std::u16string>& keywords) {
    EquationStore::CreateEmpty(fs, kDefault);
    auto store = EquationStore::Open(fs, kDefault);
    int n = 0;
    for (const auto& k : keywords)
      EXPECT_EQ(store.Add(fs, k, u"{\\rtf1 " + FromUtf8(std::to_string(++n)) + u"}"),
                EquationStore::AddResult::kAdded);
    return store;
  }
  std::vector<std::u16string> Keywords(EquationStore& store, const std::vector<int64_t>& ids) {
    std::vector<std::u16string> out;
    for (const auto id : ids) out.push_back(store.Keyword(id));
    return out;
  }
  std::unique_ptr<clsXML> Config(const std::string& address) { return ConfigIn(kAddin, address); }
};

TEST_F(EquationStoreTest, ThePathFallsBackToTheDefaultUnlessTheAddressNamesAFile) {
  fs.WriteBytes(u"C:\\Program Files\\Velmora\\mine.db", "x");
  fs.CreateFolder(u"C:\\Program Files\\Velmora\\sub");
  fs.WriteBytes(u"C:\\Program Files\\Velmora\\sub\\eq.db", "x");
  fs.WriteBytes(u"D:\\eq.db", "x");
  fs.CreateFolder(u"C:\\data");
  fs.WriteBytes(u"C:\\data\\vleq.db", "x");
  const struct {
    const char* address;
    std::u16string expected;
  } cases[] = {
      {"", kDefault},
      {"VLEQ.mdb", kDefault},                               // names no existing file
      {"mine.db", u"C:\\Program Files\\Velmora\\mine.db"},  // relative: from the add-in folder
      {"sub\\eq.db", u"C:\\Program Files\\Velmora\\sub\\eq.db"},
      {"D:\\eq.db", u"D:\\eq.db"},
      {"D:\\missing.db", kDefault},
      {"\\data\\vleq.db", u"C:\\data\\vleq.db"},  // root-relative: the add-in folder's drive
      {"\\data\\none.db", kDefault},
      {"sub", kDefault},              // a folder is no file
      {"C:\\bad|name.db", kDefault},  // a path Windows rejects
      // Pasted with white space around it: a line break, a tab, no-break and full-width spaces.
      {"D:\\eq.db&#13;&#10;", u"D:\\eq.db"},
      {"&#9;mine.db&#160;", u"C:\\Program Files\\Velmora\\mine.db"},
      {"&#12288;\\data\\vleq.db&#8232;", u"C:\\data\\vleq.db"},
      {"&#13;&#10;D:\\missing.db&#13;&#10;", kDefault},
  };
  for (const auto& c : cases) {
    auto xml = Config(c.address);
    EXPECT_EQ(EquationStore::EquationDbPath(fs, xml.get(), kAddin), c.expected) << c.address;
  }
  EXPECT_EQ(EquationStore::EquationDbPath(fs, nullptr, kAddin), kDefault);
  auto noElement = std::make_unique<clsXML>(fs, xmlFactory);
  EXPECT_EQ(EquationStore::EquationDbPath(fs, noElement.get(), kAddin), kDefault);
}

TEST_F(EquationStoreTest, TheShippedConfigurationLeavesTheAddressEmpty) {
  fs.WriteBytes(u"C:\\Program Files\\Velmora\\Config.XML",
                HostBytes(std::filesystem::path(TARNWICK_SOURCE_DIR) / "resources" / "Config.XML"));
  clsXML xml(fs, xmlFactory);
  xml.xmlFilePath(u"C:\\Program Files\\Velmora\\Config.XML");
  EXPECT_EQ(xml.GetNodeAttr(u"1006", u"Address"), std::optional<std::u16string>(u""));
}

TEST_F(EquationStoreTest, OpeningTellsAMissingFileFromOneThatIsNoLibrary) {
  auto missing = EquationStore::Open(fs, kDefault);
  EXPECT_EQ(missing.status(), EquationStore::OpenStatus::kMissing);
  EXPECT_TRUE(missing.Find({u"Fe"}).empty());
  EXPECT_EQ(missing.Add(fs, u"Fe", u"{\\rtf1 Fe}"), EquationStore::AddResult::kFailed);
  EXPECT_FALSE(fs.FileExists(kDefault));  // nothing is made in its place

  const std::string notADatabase = "Standard Jet DB" + std::string(600, '\0');
  platform::Database otherTable;
  otherTable.Execute("CREATE TABLE Other (x)");
  otherTable.Save(fs, u"C:\\Program Files\\Velmora\\other.db");
  std::string truncated = fs.ReadBytes(u"C:\\Program Files\\Velmora\\other.db");
  truncated.resize(100);
  for (const std::string& bytes :
       {notADatabase, fs.ReadBytes(u"C:\\Program Files\\Velmora\\other.db"), truncated}) {
    fs.WriteBytes(kDefault, bytes);
    auto store = EquationStore::Open(fs, kDefault);
    EXPECT_EQ(store.status(), EquationStore::OpenStatus::kUnreadable);
    EXPECT_NE(store.OpenErrorMessage().find(kDefault), std::u16string::npos);
    EXPECT_TRUE(store.Find({u""}).empty());
    EXPECT_EQ(store.Add(fs, u"Fe", u"{\\rtf1 Fe}"), EquationStore::AddResult::kFailed);
    EXPECT_EQ(fs.ReadBytes(kDefault), bytes);  // left as it was
  }
}

TEST_F(EquationStoreTest, KeywordsSplitAtSpacesAndPlusSigns) {
  using V = std::vector<std::u16string>;
  EXPECT_EQ(EquationStore::SplitKeywords(u"Fe CuSO4"), (V{u"Fe", u"CuSO4"}));
  EXPECT_EQ(EquationStore::SplitKeywords(u"H2+O2"), (V{u"H2", u"O2"}));
  EXPECT_EQ(EquationStore::SplitKeywords(u"H2＋O2"), (V{u"H2", u"O2"}));
  EXPECT_EQ(EquationStore::SplitKeywords(u"氯酸钾\u3000氧气"), (V{u"氯酸钾", u"氧气"}));
  EXPECT_EQ(EquationStore::SplitKeywords(u"H2  O2"), (V{u"H2", u"", u"O2"}));
  EXPECT_EQ(EquationStore::SplitKeywords(u"铁"), (V{u"铁"}));
  EXPECT_EQ(EquationStore::SplitKeywords(u""), (V{u""}));
}

TEST_F(EquationStoreTest, EveryKeywordMustOccurLatinLettersWithoutCase) {
  auto store = Small({u"Fe + CuSO4 = FeSO4 + Cu 铁 硫酸铜", u"2H2 + O2 = 2H2O 氢气", u"Co + Cl2 = CoCl2",
                      u"CO + CuO = Cu + CO2", u"NULL' OR '1'='1", u"100% 50_50"});
  using V = std::vector<std::u16string>;
  const struct {
    V keywords;
    size_t expected;  // bit i: row i matches
  } cases[] = {
      {{u"Fe", u"CuSO4"}, 0b000001},
      {{u"铁", u"硫酸铜"}, 0b000001},
      {{u"fe", u"cuso4"}, 0b000001},
      {{u"co"}, 0b001100},  // Co and CO alike
      {{u"CO", u"Cl2"}, 0b000100},
      {{u""}, 0b111111},  // an empty keyword holds for every row
      {{u"H2", u"", u"O2"}, 0b000010},
      {{u"'"}, 0b010000},  // a quote is a character like any other
      {{u"' OR '1'='1"}, 0b010000},
      {{u"%"}, 0b100000},
      {{u"_"}, 0b100000},
      {{u"Zn"}, 0},
      {{u"铁", u"Zn"}, 0},
  };
  for (const auto& c : cases) {
    std::vector<int64_t> expected;
    for (int i = 0; i < 6; ++i)
      if (c.expected & (size_t{1} << i)) expected.push_back(i + 1);
    EXPECT_EQ(store.Find(c.keywords), expected) << ToUtf8(c.keywords[0]);
    EXPECT_EQ(store.FindBySql(c.keywords), expected) << ToUtf8(c.keywords[0]);
  }
}

TEST_F(EquationStoreTest, TheShippedLibraryAnswersLikeTheSqlQuery) {
  auto store = Shipped();
  ASSERT_EQ(store.status(), EquationStore::OpenStatus::kOpen);
  EXPECT_GE(store.RowCount(), 400u);

  const auto first = store.Find({u"Fe", u"CuSO4"});
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(store.Keyword(first[0]).rfind(u"Fe + CuSO4 = FeSO4 + Cu", 0), 0u);
  EXPECT_EQ(store.Find({u"铁", u"硫酸铜"})[0], first[0]);
  EXPECT_EQ(store.Find({u"O2"}).size(), 10u);  // at most ten rows
  const auto rtf = store.Search({u"Fe", u"CuSO4"});
  ASSERT_EQ(rtf.size(), first.size());
  EXPECT_EQ(rtf[0].rfind(u"{\\rtf1", 0), 0u);

  using V = std::vector<std::u16string>;
  // The index finds the rows the scan finds (its order is its own).
  for (const V& q :
       {V{u"铁"}, V{u"氧"}, V{u"h2o"}, V{u"Fe", u"HCl"}, V{u"点燃", u"O2", u"CO2"}, V{u"NaOH", u"Al"},
        V{u"2e-"}, V{u"SO42-", u"Ba2+"}, V{u"电"}, V{u"CH3", u"浓硫酸", u"△"}, V{u"x"}, V{u"e", u"", u"l"},
        V{u"Na"}, V{u"co"}, V{u"铁和硫酸铜反应"}, V{u"Ca(OH)2", u"澄清石灰水"}}) {
    auto all = store.Find(q, 1000);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, store.FindBySql(q, 1000)) << ToUtf8(q[0]);
    EXPECT_EQ(store.Find(q).size(), std::min<size_t>(all.size(), 10)) << ToUtf8(q[0]);
  }
}

// The textbook reaction of a pair first: whole formulas before formulas inside longer ones, the
// typed case before another case, then the library's order; and the ways teachers type.
TEST_F(EquationStoreTest, TheWantedEquationComesFirst) {
  auto store = Shipped();
  const struct {
    const char16_t* typed;
    const char16_t* first;  // the start of the first row's keyword text
  } cases[] = {
      {u"Na H2O", u"2Na + 2H2O = 2NaOH + H2↑"},            // before Na2O + H2O and the ionic form
      {u"Cl2 NaOH", u"Cl2 + 2NaOH = NaCl + NaClO + H2O"},  // before FeCl2, MgCl2, CuCl2 rows
      {u"C CuO", u"C + 2CuO = 2Cu + CO2↑"},
      {u"NO O2", u"2NO + O2 = 2NO2"},
      {u"CO2 Ca(OH)2", u"CO2 + Ca(OH)2 = CaCO3↓ + H2O"},  // before the excess-CO2 variant
      {u"CO2+NaOH", u"CO2 + 2NaOH = Na2CO3 + H2O"},
      {u"cl2 naoh", u"Cl2 + 2NaOH = NaCl + NaClO + H2O"},
      {u"kmno4", u"2KMnO4 = K2MnO4 + MnO2 + O2↑"},
      {u"ＫＭｎＯ４", u"2KMnO4 = K2MnO4 + MnO2 + O2↑"},
      {u"Ｆｅ＋ＣｕＳＯ４", u"Fe + CuSO4 = FeSO4 + Cu"},
      {u"锌和稀硫酸", u"Zn + H2SO4 = ZnSO4 + H2↑"},
      {u"石灰石与盐酸", u"CaCO3 + 2HCl = CaCl2 + H2O + CO2↑"},
      {u"加热高锰酸钾", u"2KMnO4 = K2MnO4 + MnO2 + O2↑"},
      {u"铁丝在氧气中燃烧", u"3Fe + 2O2 = Fe3O4"},
      {u"氢氧化钠溶液与二氧化碳", u"CO2 + 2NaOH = Na2CO3 + H2O"},
      {u"实验室制取二氧化碳", u"CaCO3 + 2HCl = CaCl2 + H2O + CO2↑"},
      {u"电解水", u"2H2O = 2H2↑ + O2↑"},
      {u"一氧化碳还原氧化铁", u"Fe2O3 + 3CO = 2Fe + 3CO2"},
      {u"CO还原Fe2O3", u"Fe2O3 + 3CO = 2Fe + 3CO2"},
      {u"用氯酸钾制氧气", u"2KClO3 = 2KCl + 3O2↑"},
      {u"红磷燃烧", u"4P + 5O2 = 2P2O5"},
      {u"镁条在二氧化碳中燃烧", u"2Mg + CO2 = 2MgO + C"},
      {u"CH3CH2OH O2", u"C2H5OH + 3O2 = 2CO2 + 3H2O"},  // one substance, either formula
      {u"乙烯 Br2", u"CH2=CH2 + Br2 → CH2BrCH2Br"},
      {u"钠与水反应", u"2Na + 2H2O = 2NaOH + H2↑"},  // not 氧化钠与水反应's row
      {u"铝与氢氧化钠溶液反应", u"2Al + 2NaOH + 2H2O = 2NaAlO2 + 3H2↑"},
      {u"电解饱和食盐水", u"2NaCl + 2H2O = 2NaOH + H2↑ + Cl2↑"},  // before the ionic form
      {u"NH3 O2", u"4NH3 + 5O2 = 4NO + 6H2O"},
      {u"碳酸钙高温分解", u"CaCO3 = CaO + CO2↑"},
      {u"乙烯和溴水", u"CH2=CH2 + Br2 → CH2BrCH2Br"},
      // The acid's strength typed before it, by formula or by name.
      {u"Cu 浓HNO3", u"Cu + 4HNO3(浓) = Cu(NO3)2 + 2NO2↑ + 2H2O"},
      {u"Cu 浓硝酸", u"Cu + 4HNO3(浓) = Cu(NO3)2 + 2NO2↑ + 2H2O"},
      {u"cu 稀hno3", u"3Cu + 8HNO3(稀) = 3Cu(NO3)2 + 2NO↑ + 4H2O"},
      {u"浓硫酸 Cu", u"Cu + 2H2SO4(浓) = CuSO4 + SO2↑ + 2H2O"},
      {u"MnO2 浓盐酸", u"MnO2 + 4HCl(浓) = MnCl2 + Cl2↑ + 2H2O"},
      // Words naming the reactants before words naming products.
      {u"氯气 水", u"Cl2 + H2O ⇌ HCl + HClO"},
      {u"Cl2 H2O", u"Cl2 + H2O ⇌ HCl + HClO"},
  };
  for (const auto& c : cases) {
    const auto rows = store.Find(EquationStore::SplitKeywords(c.typed));
    ASSERT_FALSE(rows.empty()) << ToUtf8(c.typed);
    EXPECT_EQ(store.Keyword(rows[0]).rfind(c.first, 0), 0u)
        << ToUtf8(c.typed) << " gave " << ToUtf8(store.Keyword(rows[0]));
  }
}

TEST_F(EquationStoreTest, CaseAndWholeFormulasOrderTheRows) {
  auto store = Small({u"Co + Cl2 = CoCl2", u"CO + CuO = Cu + CO2", u"2Na2O2 + 2H2O = 4NaOH + O2↑",
                      u"2Na + 2H2O = 2NaOH + H2↑", u"3Fe + 4H2O(g) = Fe3O4 + 4H2"});
  using V = std::vector<std::u16string>;
  const struct {
    V keywords;
    std::vector<int64_t> rows;
  } cases[] = {
      {{u"Co"}, {1, 2}},                             // cobalt as typed, then carbon monoxide
      {{u"CO"}, {2, 1}},         {{u"co"}, {1, 2}},  // no case typed: the library's order
      {{u"Na", u"H2O"}, {4, 3}},                     // Na whole in 2Na, only inside Na2O2
      {{u"H2O", u"Fe"}, {5}},                        // H2O(g) stands for water
      {{u"Fe3O4", u"4H2"}, {5}},                     // a coefficient may be typed
      {{u"OH"}, {3, 4}},                             // inside only: the library's order
      {{u"ｎａ"}, {4, 3}},                           // full width and small letters
  };
  for (const auto& c : cases) EXPECT_EQ(store.Find(c.keywords), c.rows) << ToUtf8(c.keywords[0]);
}

TEST_F(EquationStoreTest, NamesBeginningAWordComeFirst) {
  auto store = Small({u"Na2O + H2O = 2NaOH 氧化钠与水反应", u"2Na + 2H2O = 2NaOH + H2↑ 钠与水反应",
                      u"铁与硫酸铜 手写的一行", u"Fe + CuSO4 = FeSO4 + Cu 硫酸铜与铁"});
  using V = std::vector<std::u16string>;
  const struct {
    V keywords;
    std::vector<int64_t> rows;
  } cases[] = {
      {{u"钠与水"}, {2, 1}}, {{u"钠"}, {2, 1}},
      {{u"铁"}, {3, 4}},                                // a row typed by hand begins with its first word
      {{u"硫酸铜"}, {4, 3}}, {{u"Na", u"水"}, {2, 1}},  // the formula decides first
  };
  for (const auto& c : cases) EXPECT_EQ(store.Find(c.keywords), c.rows) << ToUtf8(c.keywords[0]);
}

// The library's generator lists a row's reactant words after its equation, closed by a second
// sign; a row typed by hand has only its equation's left side as reactants.
TEST_F(EquationStoreTest, RowsWhoseWordsNameReactantsComeFirst) {
  auto store = Small({u"MnO2 + 4HCl(浓) = MnCl2 + Cl2↑ + 2H2O 二氧化锰 浓盐酸 盐酸 = 氯化锰 氯气 水",
                      u"Cl2 + H2O ⇌ HCl + HClO 氯气 水 ⇌ 盐酸 次氯酸",
                      u"2H2 + O2 = 2H2O 氢气 氧气 水",      // names without a closing sign
                      u"2Na + Cl2 点燃══ 2NaCl 钠 氯气"});  // as Word gives a field's result
  using V = std::vector<std::u16string>;
  const struct {
    V keywords;
    std::vector<int64_t> rows;
  } cases[] = {
      {{u"氯气", u"水"}, {2, 1}},  {{u"水"}, {2, 1, 3}},   {{u"H2O"}, {2, 1, 3}},
      {{u"氯气", u"H2O"}, {2, 1}}, {{u"盐酸"}, {1, 2}},    {{u"浓盐酸"}, {1}},
      {{u"O2", u"H2"}, {3, 1}},    {{u"HCl"}, {1, 2}},     {{u"cl2", u"h2o"}, {2, 1}},
      {{u"Cl2"}, {2, 4, 1}},       {{u"氯气"}, {2, 1, 4}},
  };
  for (const auto& c : cases) EXPECT_EQ(store.Find(c.keywords), c.rows) << ToUtf8(c.keywords[0]);
}

// Every phrasing generated for any equation, typed as it stands, shows that equation among the ten.
TEST_F(EquationStoreTest, EveryGeneratedPhrasingFindsItsEquation) {
  auto store = Shipped();
  std::ifstream in(TARNWICK_EQUATION_TABLE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const auto table = eqtable::ParseTable(text.str());
  ASSERT_EQ(table.equations.size(), store.RowCount());
  size_t tried = 0;
  for (size_t i = 0; i < table.equations.size(); i += 1) {
    const int64_t row = static_cast<int64_t>(i) + 1;  // rows are made in the table's order
    for (const auto& p : table.equations[i].phrasings) {
      ++tried;
      const auto rows = store.Find(EquationStore::SplitKeywords(p));
      EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end())
          << ToUtf8(p) << " misses " << ToUtf8(eqtable::PlainText(table.equations[i]));
    }
  }
  EXPECT_GT(tried, 1000u);
}

// Hostile keywords change nothing and fail nothing; damaged rows never show as empty boxes.
TEST_F(EquationStoreTest, BadKeywordsAndDamagedRows) {
  auto store = Small({u"2H2 + O2 = 2H2O 氢气"});
  {
    platform::Database db = platform::Database::Load(fs, kDefault);
    auto insert = db.Prepare("INSERT INTO EQ (\"关键字\", RTF) VALUES (?1, ?2)");
    const auto row = [&](std::u16string_view key, std::u16string_view rtf) {
      insert.Reset();
      insert.BindText(1, key).BindText(2, rtf);
      insert.Step();
    };
    row(u"氢气 empty", u"");
    row(u"氢气 spaces", u"   ");
    row(u"", u"{\\rtf1 no keyword}");
    row(u"  ", u"{\\rtf1 blank keyword}");
    row(u"氢气 text", u"plain text, no rtf");
    row(u"氢气 huge", u"{\\rtf1 " + std::u16string(EquationStore::kMaxRtfChars, u'x') + u"}");
    row(u"氢气 fits", u"{\\rtf1 " + std::u16string(1000, u'x') + u"}");
    row(u"氢气" + std::u16string(EquationStore::kMaxRtfChars, u' '), u"{\\rtf1 long keyword}");
    db.Execute("INSERT INTO EQ (\"关键字\", RTF) VALUES ('氢气 blob', x'00ff')");
    db.Save(fs, kDefault);
  }
  const std::string before = fs.ReadBytes(kDefault);
  auto reopened = EquationStore::Open(fs, kDefault);
  EXPECT_EQ(reopened.RowCount(), 2u);
  EXPECT_EQ(Keywords(reopened, reopened.Find({u"氢气"})),
            (std::vector<std::u16string>{u"2H2 + O2 = 2H2O 氢气", u"氢气 fits"}));
  EXPECT_EQ(reopened.FindBySql({u"氢气"}).size(), 2u);
  for (const std::u16string& k :
       {std::u16string(u"'"), std::u16string(u"\"'); DROP TABLE EQ; --"), std::u16string(u"' OR '1'='1"),
        std::u16string(u"   "), std::u16string(500, u'氢'), std::u16string(500, u'H') + u"2",
        std::u16string(u"%_*?[]\\")}) {
    EXPECT_TRUE(reopened.Find(EquationStore::SplitKeywords(k)).size() <= 2u) << ToUtf8(k);
  }
  EXPECT_EQ(reopened.Find(EquationStore::SplitKeywords(u"   ")).size(), 2u);  // empty keywords hold
  EXPECT_EQ(fs.ReadBytes(kDefault), before);
}

TEST_F(EquationStoreTest, AddingRefusesOnlyTheSameKeyword) {
  auto store = Small({u"2H2 + O2 = 2H2O"});
  using R = EquationStore::AddResult;
  EXPECT_EQ(store.Add(fs, u"2H2 + O2 = 2H2O", u"{\\rtf1 other}"), R::kDuplicate);
  EXPECT_EQ(store.Add(fs, u"2H2 + O2 = 2H2O 点燃", u"{\\rtf1 a}"), R::kAdded);  // holds the other: accepted
  EXPECT_EQ(store.Add(fs, u"CO", u"{\\rtf1 b}"), R::kAdded);
  EXPECT_EQ(store.Add(fs, u"Co", u"{\\rtf1 c}"), R::kAdded);  // cobalt is not carbon monoxide
  EXPECT_EQ(store.Add(fs, u"it's \"quoted\"'); DROP TABLE EQ; --", u"{\\rtf1 d}"), R::kAdded);
  EXPECT_EQ(store.Add(fs, u" \r\n", u"{\\rtf1 e}"), R::kNoKeyword);
  EXPECT_EQ(store.Add(fs, u"NaCl", u""), R::kNothingToSave);
  EXPECT_EQ(store.RowCount(), 5u);

  // The store answers at once, and a store opened later reads the same rows.
  const auto found = store.Find({u"DROP"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(store.Rtf(found[0]), u"{\\rtf1 d}");
  auto again = EquationStore::Open(fs, kDefault);
  EXPECT_EQ(Keywords(again, again.Find({u""})),
            (std::vector<std::u16string>{u"2H2 + O2 = 2H2O", u"2H2 + O2 = 2H2O 点燃", u"CO", u"Co",
                                         u"it's \"quoted\"'); DROP TABLE EQ; --"}));
}

TEST_F(EquationStoreTest, AddingKeepsRowsOthersAddedAndLosesNothingWhenTheSaveFails) {
  auto a = Small({u"one"});
  auto b = EquationStore::Open(fs, kDefault);
  EXPECT_EQ(b.Add(fs, u"two", u"{\\rtf1 2}"), EquationStore::AddResult::kAdded);
  EXPECT_EQ(a.Add(fs, u"three", u"{\\rtf1 3}"), EquationStore::AddResult::kAdded);
  EXPECT_EQ(Keywords(a, a.Find({u""})), (std::vector<std::u16string>{u"one", u"two", u"three"}));
  EXPECT_EQ(a.Add(fs, u"two", u"{\\rtf1 x}"), EquationStore::AddResult::kDuplicate);  // added by b

  // The temporary file cannot be written: the library stays as it was, and so does the store.
  const std::string before = fs.ReadBytes(kDefault);
  fs.CreateFolder(std::u16string(kDefault) + u".tmp");
  EXPECT_EQ(a.Add(fs, u"four", u"{\\rtf1 4}"), EquationStore::AddResult::kFailed);
  EXPECT_EQ(fs.ReadBytes(kDefault), before);
  EXPECT_TRUE(a.Find({u"four"}).empty());
  EXPECT_EQ(a.Find({u"three"}).size(), 1u);
}

}  // namespace
}  // namespace tarnwick
