// The library's file as other programs and places leave it: in WAL mode, with a log in use, at an
// address that cannot be reached, unchanged between two openings, too large for memory, or no
// library at all.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "base/error.h"
#include "base/text.h"
#include "platform/database.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "services/EquationStore.h"
#include "services/EquationStoreCache.h"
#include "services/clsXML.h"
#include "tests/services/equations/CountingFileSystem.h"
#include "tests/services/equations/EquationFiles.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

constexpr char16_t kFilesAddin[] = u"C:\\Velmora\\";
constexpr char16_t kFilesDefault[] = u"C:\\Velmora\\vleq.db";
constexpr char16_t kFilesLog[] = u"C:\\Velmora\\vleq.db-wal";

class EquationFilesTest : public testing::EquationFiles {
 protected:
  EquationFilesTest() { fs.CreateFolder(u"C:\\Velmora"); }

  // The bytes of a library holding the keywords, as SQLite writes it.
  static std::string LibraryBytes(const std::vector<std::u16string>& keywords) {
    platform::Database db;
    db.Execute(EquationStore::kSchema);
    for (const auto& k : keywords) {
      auto insert = db.Prepare("INSERT INTO EQ (\"关键字\", RTF) VALUES (?1, '{\\rtf1 x}')");
      insert.BindText(1, k);
      insert.Step();
    }
    return db.Serialize();
  }
  // The same file as a tool that set journal_mode=WAL leaves it once its log is checkpointed: only
  // the header's write and read versions say so.
  static std::string InWalMode(std::string bytes) {
    bytes[18] = bytes[19] = 2;
    return bytes;
  }
  std::unique_ptr<clsXML> Config(const std::string& address) { return ConfigIn(kFilesAddin, address); }
};

TEST_F(EquationFilesTest, ALibraryInWalModeIsReadUnlessItsLogHoldsRows) {
  fs.WriteBytes(kFilesDefault, InWalMode(LibraryBytes({u"2H2 + O2 = 2H2O", u"Fe + S = FeS"})));
  // An empty log beside it is what a closed tool leaves.
  fs.WriteBytes(kFilesLog, "");
  auto store = EquationStore::Open(fs, kFilesDefault);
  ASSERT_EQ(store.status(), EquationStore::OpenStatus::kOpen);
  EXPECT_EQ(store.Find({u"FeS"}).size(), 1u);
  EXPECT_EQ(store.Add(fs, u"C + O2 = CO2", u"{\\rtf1 c}"), EquationStore::AddResult::kAdded);
  EXPECT_EQ(EquationStore::Open(fs, kFilesDefault).RowCount(), 3u);

  // A log with content holds rows the file lacks: neither read nor written.
  fs.WriteBytes(kFilesLog, std::string(4096, 'w'));
  const std::string before = fs.ReadBytes(kFilesDefault);
  auto busy = EquationStore::Open(fs, kFilesDefault);
  EXPECT_EQ(busy.status(), EquationStore::OpenStatus::kInUse);
  EXPECT_EQ(busy.OpenErrorMessage(), EquationStore::kMsgInUse);
  EXPECT_EQ(store.Add(fs, u"S + O2 = SO2", u"{\\rtf1 s}"), EquationStore::AddResult::kInUse);
  EXPECT_EQ(fs.ReadBytes(kFilesDefault), before);
}

TEST_F(EquationFilesTest, AConfiguredLibraryOutOfReachIsToldApart) {
  fs.CreateFolder(u"D:\\eq");
  fs.WriteBytes(u"D:\\eq\\mine.db", LibraryBytes({u"x"}));
  const struct {
    const char* address;
    std::u16string path, unreachable;
  } cases[] = {
      {"", kFilesDefault, u""},
      {"D:\\eq\\mine.db", u"D:\\eq\\mine.db", u""},
      {"\\\\server\\share\\vleq.db", kFilesDefault, u"\\\\server\\share\\vleq.db"},  // a share that is gone
      {"D:\\eq\\gone.db", kFilesDefault, u"D:\\eq\\gone.db"},
      {"vleq.db", kFilesDefault, u""},           // names the default itself
      {"\xC4\xAC\xC8\xCF", kFilesDefault, u""},  // 默认, as the settings window shows and stores it
      {" \xC4\xAC\xC8\xCF ", kFilesDefault, u""},
  };
  for (const auto& c : cases) {
    auto xml = Config(c.address);
    const auto at = EquationStore::Locate(fs, xml.get(), kFilesAddin);
    EXPECT_EQ(at.path, c.path) << c.address;
    EXPECT_EQ(at.unreachable, c.unreachable) << c.address;
  }
  EXPECT_EQ(EquationStore::UnreachableSearchMessage(u"\\\\s\\x.db"),
            u"找不到设置的方程式数据库：\\\\s\\x.db，已改用默认数据库。");
  EXPECT_EQ(EquationStore::UnreachableAddMessage(u"\\\\s\\x.db"),
            u"找不到设置的方程式数据库：\\\\s\\x.db，请在设置窗口的“其它”页重新设置。");
}

TEST_F(EquationFilesTest, TheCacheKeepsTheIndexWhileTheFileIsUnchanged) {
  EquationStoreCache cache;
  fs.WriteBytes(kFilesDefault, LibraryBytes({u"a", u"b"}));
  const auto first = cache.Open(fs, kFilesDefault);
  ASSERT_EQ(first->status(), EquationStore::OpenStatus::kOpen);
  EXPECT_EQ(cache.Open(fs, kFilesDefault), first);
  EXPECT_EQ(cache.Open(fs, u"c:\\velmora\\VLEQ.DB"), first);  // the same file, as Windows names it
  EXPECT_EQ(cache.openCount(), 1);

  // Changed by another program (the size alike, the time not), the file is read again.
  fs.WriteBytes(kFilesDefault, LibraryBytes({u"a", u"c"}));
  const auto host = fs.Resolve(kFilesDefault);
  std::filesystem::last_write_time(host, std::filesystem::last_write_time(host) + std::chrono::seconds(2));
  const auto second = cache.Open(fs, kFilesDefault);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Find({u"c"}).size(), 1u);
  // A log in use is said at every opening, never answered from the cache.
  fs.WriteBytes(kFilesLog, "rows");
  EXPECT_EQ(cache.Open(fs, kFilesDefault)->status(), EquationStore::OpenStatus::kInUse);
  fs.DeleteFile(kFilesLog);
  // Gone: missing, and nothing kept.
  fs.DeleteFile(kFilesDefault);
  EXPECT_EQ(cache.Open(fs, kFilesDefault)->status(), EquationStore::OpenStatus::kMissing);
  EXPECT_EQ(cache.openCount(), 4);
}

// Makes the file `size` bytes long without writing them: a sparse file on the host's disk.
void GrowSparse(const sim::SimFileSystem& fs, std::u16string_view path, uint64_t size) {
  std::filesystem::resize_file(fs.Resolve(path), size);
}

TEST_F(EquationFilesTest, ALibraryOverTheLimitIsRefusedWithoutReadingIt) {
  fs.WriteBytes(kFilesDefault, LibraryBytes({u"a"}));
  auto store = EquationStore::Open(fs, kFilesDefault);
  ASSERT_EQ(store.status(), EquationStore::OpenStatus::kOpen);
  GrowSparse(fs, kFilesDefault, EquationStore::kMaxLibraryBytes + 1);
  testing::CountingFileSystem disk(fs);

  const auto big = EquationStore::Open(disk, kFilesDefault);
  EXPECT_EQ(big.status(), EquationStore::OpenStatus::kTooLarge);
  EXPECT_TRUE(big.KeepsWindowsShut());
  EXPECT_EQ(big.OpenErrorMessage(),
            u"方程式数据库太大，不能打开：\r\nC:\\Velmora\\vleq.db\r\n方程式数据库不能超过256 MB。");
  // An open window's 添加 finds it grown and writes nothing.
  EXPECT_EQ(store.Add(disk, u"C + O2 = CO2", u"{\\rtf1 c}"), EquationStore::AddResult::kTooLarge);
  EXPECT_EQ(disk.reads, 0);
  EXPECT_EQ(fs.Stamp(kFilesDefault).size, EquationStore::kMaxLibraryBytes + 1);
}

TEST_F(EquationFilesTest, MemoryRunningOutIsAStatusAndTheFileStaysAsItWas) {
  fs.WriteBytes(kFilesDefault, LibraryBytes({u"a"}));
  const std::string before = fs.ReadBytes(kFilesDefault);
  auto store = EquationStore::Open(fs, kFilesDefault);
  testing::CountingFileSystem disk(fs);
  disk.outOfMemory = true;

  const auto starved = EquationStore::Open(disk, kFilesDefault);
  EXPECT_EQ(starved.status(), EquationStore::OpenStatus::kOutOfMemory);
  EXPECT_EQ(starved.OpenErrorMessage(), EquationStore::kMsgOutOfMemory);
  EXPECT_EQ(store.Add(disk, u"C + O2 = CO2", u"{\\rtf1 c}"), EquationStore::AddResult::kOutOfMemory);
  EXPECT_EQ(fs.ReadBytes(kFilesDefault), before);
  // The store already open still answers.
  EXPECT_EQ(store.Find({u"a"}).size(), 1u);

  // The cache keeps no such failure: with memory back the next press reads the library.
  EquationStoreCache cache;
  EXPECT_EQ(cache.Open(disk, kFilesDefault)->status(), EquationStore::OpenStatus::kOutOfMemory);
  disk.outOfMemory = false;
  EXPECT_EQ(cache.Open(disk, kFilesDefault)->status(), EquationStore::OpenStatus::kOpen);
}

TEST_F(EquationFilesTest, AFileThatFailedIsNotReadAgainUntilItChanges) {
  EquationStoreCache cache;
  testing::CountingFileSystem disk(fs);
  const struct {
    const char* name;
    std::string bytes;
    EquationStore::OpenStatus status;
  } cases[] = {{"no library", std::string(4096, 'x'), EquationStore::OpenStatus::kUnreadable},
               {"damaged", LibraryBytes({u"a"}).substr(0, 1024) + std::string(3072, '\xff'),
                EquationStore::OpenStatus::kUnreadable}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs.WriteBytes(kFilesDefault, c.bytes);
    const int before = disk.reads;
    for (int press = 0; press < 3; ++press) EXPECT_EQ(cache.Open(disk, kFilesDefault)->status(), c.status);
    EXPECT_EQ(disk.reads, before + 1);
  }
  // Mended by another program, it is read again and opens.
  fs.WriteBytes(kFilesDefault, LibraryBytes({u"a"}));
  const int before = disk.reads;
  EXPECT_EQ(cache.Open(disk, kFilesDefault)->status(), EquationStore::OpenStatus::kOpen);
  EXPECT_EQ(cache.Open(disk, kFilesDefault)->status(), EquationStore::OpenStatus::kOpen);
  EXPECT_EQ(disk.reads, before + 1);
}

}  // namespace
}  // namespace tarnwick
