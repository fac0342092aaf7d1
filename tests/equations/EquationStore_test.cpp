/*
 * Tests for the equation library store. The fixture builds a simulated machine with the add-in
 * folder and drive D:. Its helpers either copy the shipped database to the default path or create
 * an empty library filled with numbered rows. The tests cover four areas: how the library path is
 * chosen from the configuration's EquationDB address, how opening tells a missing file from an
 * unreadable one, how keywords split and match, checked against the SQL query FindBySql, and how
 * adding rows refuses only exact duplicates, sees rows another store added and leaves file and
 * store unchanged when the save fails.
 */
#include "services/EquationStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/error.h"
#include "base/text.h"
#include "platform/database.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "services/clsXML.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

// Ends with a backslash: a relative address such as "mine.db" is expected to resolve under this
// folder.
constexpr char16_t kAddin[] = u"C:\\Program Files\\Velmora\\";
constexpr char16_t kDefault[] = u"C:\\Program Files\\Velmora\\vleq.db";

// Reads a file from the host disk, not the simulated one, whole and in binary mode, so database
// bytes reach the simulated machine unchanged.
std::string HostBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class EquationStoreTest : public ::testing::Test {
 protected:
  // The folders must exist before ShipLibrary, Config or the tests write files under kAddin or D:.
  EquationStoreTest() {
    fs.CreateFolder(u"C:\\Program Files");
    fs.CreateFolder(u"C:\\Program Files\\Velmora");
    fs.CreateFolder(u"D:");
  }
  void ShipLibrary(std::u16string_view path = kDefault) {
    fs.WriteBytes(path, HostBytes(TARNWICK_EQUATION_DB));
  }
  // Callers check status() themselves, since a missing or bad build input would open as kMissing
  // or kUnreadable.
  EquationStore Shipped() {
    ShipLibrary();
    return EquationStore::Open(fs, kDefault);
  }
  // A library holding the given keywords, each with the RTF "{\rtf1 n}".
  EquationStore Small(const std::vector<std::u16string>& keywords) {
    // An empty library is created and then reopened, so rows get ids 1, 2, … in the order given,
    // which the bit masks below rely on.
    EquationStore::CreateEmpty(fs, kDefault);
    auto store = EquationStore::Open(fs, kDefault);
    // Pre-incremented, so the first keyword gets "{\rtf1 1}" and the third "{\rtf1 3}".
    int n = 0;
    for (const auto& k : keywords)
      EXPECT_EQ(store.Add(fs, k, u"{\\rtf1 " + FromUtf8(std::to_string(++n)) + u"}"),
                EquationStore::AddResult::kAdded);
    return store;
  }
  // Keeps the order of the ids, so comparisons also check the order Find returns.
  std::vector<std::u16string> Keywords(EquationStore& store, const std::vector<int64_t>& ids) {
    std::vector<std::u16string> out;
    for (const auto id : ids) out.push_back(store.Keyword(id));
    return out;
  }
  // The address is pasted into the attribute unescaped, so a test address must hold no double
  // quote.
  std::unique_ptr<clsXML> Config(const std::string& address) {
    fs.WriteBytes(
        u"C:\\Program Files\\Velmora\\Config.XML",
        "<?xml version=\"1.0\" encoding=\"gb2312\"?><Root ID=\"1\"><EquationDB ID=\"1006\" Address=\"" +
            address + "\"/></Root>");
    // The store reads nothing until xmlFilePath binds it to the file just written.
    auto xml = std::make_unique<clsXML>(fs, xmlFactory);
    xml->xmlFilePath(u"C:\\Program Files\\Velmora\\Config.XML");
    return xml;
  }

  testing::TempFolder temp;
  sim::SimFileSystem fs{temp.path()};
  sim::SimCodePage cp;
  platform::PugiXmlFactory xmlFactory{cp};
};

TEST_F(EquationStoreTest, ThePathFallsBackToTheDefaultUnlessTheAddressNamesAFile) {
  // These files and the folder make the existing-file cases real; "sub" exists only as a folder.
  fs.WriteBytes(u"C:\\Program Files\\Velmora\\mine.db", "x");
  fs.CreateFolder(u"C:\\Program Files\\Velmora\\sub");
  fs.WriteBytes(u"C:\\Program Files\\Velmora\\sub\\eq.db", "x");
  fs.WriteBytes(u"D:\\eq.db", "x");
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
      {"sub", kDefault},              // a folder is no file
      {"C:\\bad|name.db", kDefault},  // a path Windows rejects
  };
  // Each case rewrites Config.XML and binds a fresh clsXML, so no case sees another's address.
  for (const auto& c : cases) {
    auto xml = Config(c.address);
    EXPECT_EQ(EquationStore::EquationDbPath(fs, xml.get(), kAddin), c.expected) << c.address;
  }
  // Neither a null configuration nor one bound to no file has an address, so both fall back to the
  // default.
  EXPECT_EQ(EquationStore::EquationDbPath(fs, nullptr, kAddin), kDefault);
  auto noElement = std::make_unique<clsXML>(fs, xmlFactory);
  EXPECT_EQ(EquationStore::EquationDbPath(fs, noElement.get(), kAddin), kDefault);
}

// With the resource's empty address, the first case above shows the default path is used.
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

  // A 615-byte file of text and zeros, which the store must refuse rather than read.
  const std::string notADatabase = "Standard Jet DB" + std::string(600, '\0');
  // A real database, but one holding only a table the store does not use.
  platform::Database otherTable;
  otherTable.Execute("CREATE TABLE Other (x)");
  otherTable.Save(fs, u"C:\\Program Files\\Velmora\\other.db");
  std::string truncated = fs.ReadBytes(u"C:\\Program Files\\Velmora\\other.db");
  // Cut to 100 bytes, so the file ends partway through the database.
  truncated.resize(100);
  for (const std::string& bytes :
       {notADatabase, fs.ReadBytes(u"C:\\Program Files\\Velmora\\other.db"), truncated}) {
    fs.WriteBytes(kDefault, bytes);
    auto store = EquationStore::Open(fs, kDefault);
    EXPECT_EQ(store.status(), EquationStore::OpenStatus::kUnreadable);
    // The message must name the path, so the user knows which file failed.
    EXPECT_NE(store.OpenErrorMessage().find(kDefault), std::u16string::npos);
    EXPECT_TRUE(store.Find({u""}).empty());
    EXPECT_EQ(store.Add(fs, u"Fe", u"{\\rtf1 Fe}"), EquationStore::AddResult::kFailed);
    // Neither Open nor the failed Add may rewrite or repair the file.
    EXPECT_EQ(fs.ReadBytes(kDefault), bytes);  // left as it was
  }
}

// Each separator splits on its own: two spaces yield an empty keyword between them, and empty
// input yields one empty keyword, not none.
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
    // Bit i stands for row id i + 1. For example, 0b001100 expects ids 3 and 4, the "Co" and "CO"
    // rows.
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
    // FindBySql is the reference: both must give the same ids in the same order.
    EXPECT_EQ(store.FindBySql(c.keywords), expected) << ToUtf8(c.keywords[0]);
  }
}

TEST_F(EquationStoreTest, TheShippedLibraryAnswersLikeTheSqlQuery) {
  auto store = Shipped();
  ASSERT_EQ(store.status(), EquationStore::OpenStatus::kOpen);
  EXPECT_GE(store.RowCount(), 400u);

  const auto first = store.Find({u"Fe", u"CuSO4"});
  ASSERT_FALSE(first.empty());
  // rfind with position 0 tests that the keyword starts with this equation.
  EXPECT_EQ(store.Keyword(first[0]).rfind(u"Fe + CuSO4 = FeSO4 + Cu", 0), 0u);
  EXPECT_EQ(store.Find({u"铁", u"硫酸铜"})[0], first[0]);
  // Without a limit, Find returns at most ten ids; the loop below also compares with a limit of
  // 1000.
  EXPECT_EQ(store.Find({u"O2"}).size(), 10u);  // at most ten rows
  const auto rtf = store.Search({u"Fe", u"CuSO4"});
  ASSERT_EQ(rtf.size(), first.size());
  EXPECT_EQ(rtf[0].rfind(u"{\\rtf1", 0), 0u);

  using V = std::vector<std::u16string>;
  for (const V& q :
       {V{u"铁"}, V{u"氧"}, V{u"h2o"}, V{u"Fe", u"HCl"}, V{u"点燃", u"O2", u"CO2"}, V{u"NaOH", u"Al"},
        V{u"2e-"}, V{u"SO42-", u"Ba2+"}, V{u"电"}, V{u"CH3", u"浓硫酸", u"△"}, V{u"x"}, V{u"e", u"", u"l"}}) {
    EXPECT_EQ(store.Find(q), store.FindBySql(q)) << ToUtf8(q[0]);
    EXPECT_EQ(store.Find(q, 1000), store.FindBySql(q, 1000)) << ToUtf8(q[0]);
  }
}

// Only an identical keyword is a duplicate: longer text holding it, or a different letter case, is
// added.
TEST_F(EquationStoreTest, AddingRefusesOnlyTheSameKeyword) {
  auto store = Small({u"2H2 + O2 = 2H2O"});
  using R = EquationStore::AddResult;
  EXPECT_EQ(store.Add(fs, u"2H2 + O2 = 2H2O", u"{\\rtf1 other}"), R::kDuplicate);
  EXPECT_EQ(store.Add(fs, u"2H2 + O2 = 2H2O 点燃", u"{\\rtf1 a}"), R::kAdded);  // holds the other: accepted
  EXPECT_EQ(store.Add(fs, u"CO", u"{\\rtf1 b}"), R::kAdded);
  EXPECT_EQ(store.Add(fs, u"Co", u"{\\rtf1 c}"), R::kAdded);  // cobalt is not carbon monoxide
  EXPECT_EQ(store.Add(fs, u"it's \"quoted\"'); DROP TABLE EQ; --", u"{\\rtf1 d}"), R::kAdded);
  // A keyword of only whitespace, or an empty RTF, is not saved and is not counted in RowCount.
  EXPECT_EQ(store.Add(fs, u" \r\n", u"{\\rtf1 e}"), R::kNothingToSave);
  EXPECT_EQ(store.Add(fs, u"NaCl", u""), R::kNothingToSave);
  EXPECT_EQ(store.RowCount(), 5u);

  // The store answers at once, and a store opened later reads the same rows.
  const auto found = store.Find({u"DROP"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(store.Rtf(found[0]), u"{\\rtf1 d}");
  // A store opened afterwards proves the rows reached the file, in insertion order.
  auto again = EquationStore::Open(fs, kDefault);
  EXPECT_EQ(Keywords(again, again.Find({u""})),
            (std::vector<std::u16string>{u"2H2 + O2 = 2H2O", u"2H2 + O2 = 2H2O 点燃", u"CO", u"Co",
                                         u"it's \"quoted\"'); DROP TABLE EQ; --"}));
}

// Stores a and b share one file: each Add works from what the file holds, not only from its own
// rows.
TEST_F(EquationStoreTest, AddingKeepsRowsOthersAddedAndLosesNothingWhenTheSaveFails) {
  auto a = Small({u"one"});
  auto b = EquationStore::Open(fs, kDefault);
  EXPECT_EQ(b.Add(fs, u"two", u"{\\rtf1 2}"), EquationStore::AddResult::kAdded);
  EXPECT_EQ(a.Add(fs, u"three", u"{\\rtf1 3}"), EquationStore::AddResult::kAdded);
  // a never read "two" itself, yet after its own add it finds it, so the save merged b's row.
  EXPECT_EQ(Keywords(a, a.Find({u""})), (std::vector<std::u16string>{u"one", u"two", u"three"}));
  EXPECT_EQ(a.Add(fs, u"two", u"{\\rtf1 x}"), EquationStore::AddResult::kDuplicate);  // added by b

  // The temporary file cannot be written: the library stays as it was, and so does the store.
  const std::string before = fs.ReadBytes(kDefault);
  // A folder at the temporary file's path makes writing it fail, so the library must not be
  // replaced and a must not keep "four".
  fs.CreateFolder(std::u16string(kDefault) + u".tmp");
  EXPECT_EQ(a.Add(fs, u"four", u"{\\rtf1 4}"), EquationStore::AddResult::kFailed);
  EXPECT_EQ(fs.ReadBytes(kDefault), before);
  EXPECT_TRUE(a.Find({u"four"}).empty());
  EXPECT_EQ(a.Find({u"three"}).size(), 1u);
}

}  // namespace
}  // namespace tarnwick
