/*
 * Each test drives a SimFileSystem that maps drive-letter and UNC paths to subfolders of a fresh
 * temporary folder, and a SimCodePage for text bytes. The fixture builds all three anew for every
 * test. The free functions under test (WriteAnsiText, ReplaceFileBytes, FindFiles,
 * MatchesWildcard) take the file system, and where needed the code page, as arguments. Faults such
 * as low free space, files in use, blocked temporary files and denied writes are switched on the
 * file system and cleared again before its contents are checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  // Members are built in declaration order, so temp must stay above fs, whose initializer reads
  // temp.path().
  sim::SimFileSystem fs{temp.path()};
  sim::SimCodePage cp;
};

TEST_F(FilesTest, PathsResolveUnderTheRootWithoutRegardToCase) {
  fs.CreateFolder(u"C:\\Program Files\\Velmora");
  fs.WriteBytes(u"c:\\PROGRAM FILES\\velmora\\Config.XML", "x");
  EXPECT_TRUE(fs.FileExists(u"C:\\Program Files\\Velmora\\config.xml"));
  EXPECT_TRUE(fs.FileExists(u"C:/program files/VELMORA/CONFIG.XML"));
  // On disk the drive letter becomes a folder "C", and each part keeps the spelling it was first
  // created with, so the file stays "Config.XML".
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "C" / "Program Files" / "Velmora" / "Config.XML"));
  EXPECT_FALSE(fs.FileExists(u"C:\\Program Files\\Velmora"));  // a folder is not a normal file
  EXPECT_TRUE(fs.FolderExists(u"C:\\Program Files\\Velmora\\"));
}

// A name that is no 8.3 name is reached by its short name too, numbered among the names that
// share its first six letters; the long and short forms of a path lead to each other.
TEST_F(FilesTest, ShortNamesReachTheirLongOnes) {
  fs.CreateFolder(u"C:\\Program Files\\Velmora");
  fs.CreateFolder(u"C:\\Program Files (x86)");
  fs.WriteBytes(u"C:\\Program Files\\Velmora\\uninstall.exe", "MZ");
  fs.WriteBytes(u"C:\\Program Files\\Velmora\\Tarnwick.dll", "MZ");
  fs.WriteBytes(u"C:\\Program Files\\Velmora\\my notes.text", "x");
  const std::u16string exe = u"C:\\Program Files\\Velmora\\uninstall.exe";
  // "Program Files" and "Program Files (x86)" share PROGRA, so they become ~1 and ~2.
  // "uninstall.exe" becomes UNINST~1.EXE, while "Velmora" already fits 8.3 and stays.
  EXPECT_EQ(fs.ShortPathName(exe), u"C:\\PROGRA~1\\Velmora\\UNINST~1.EXE");
  EXPECT_EQ(fs.ShortPathName(u"C:\\Program Files (x86)"), u"C:\\PROGRA~2");
  // The space is dropped and the four-letter extension is cut to three: "my notes.text" becomes
  // MYNOTE~1.TEX.
  EXPECT_EQ(fs.ShortPathName(u"C:\\Program Files\\Velmora\\my notes.text"),
            u"C:\\PROGRA~1\\Velmora\\MYNOTE~1.TEX");
  // "Tarnwick.dll" is eight letters and a three-letter extension, so it needs no short name.
  EXPECT_EQ(fs.ShortPathName(u"C:\\Program Files\\Velmora\\Tarnwick.dll"),
            u"C:\\PROGRA~1\\Velmora\\Tarnwick.dll");
  EXPECT_TRUE(fs.FileExists(u"C:\\progra~1\\Velmora\\UNINST~1.EXE"));
  // Each part gets back its stored spelling ("velmora" becomes "Velmora").
  EXPECT_EQ(fs.LongPathName(u"C:\\PROGRA~1\\velmora\\UNINST~1.EXE"), exe);
  // The drive letter comes back upper-case and the trailing backslash is kept.
  EXPECT_EQ(fs.LongPathName(u"c:\\PROGRA~2\\"), u"C:\\Program Files (x86)\\");
  EXPECT_EQ(fs.LongPathName(u"C:\\PROGRA~3\\x.exe"), u"C:\\PROGRA~3\\x.exe");  // none such: as given
  EXPECT_FALSE(fs.FileExists(u"C:\\PROGRA~3\\Velmora\\uninstall.exe"));
}

TEST_F(FilesTest, DotDotNeverLeavesTheDrive) {
  // ".." at a drive or share root stays there, so the path cannot climb above temp.path().
  EXPECT_EQ(fs.Resolve(u"C:\\..\\..\\etc\\passwd"), temp.path() / "C" / "etc" / "passwd");
  EXPECT_EQ(fs.Resolve(u"\\\\srv\\share\\..\\..\\x"), temp.path() / "UNC" / "srv" / "share" / "x");
  // "." is dropped, "b\\.." cancels out, and the trailing dot and space of "c. " are trimmed.
  EXPECT_EQ(fs.Resolve(u"D:\\a\\.\\b\\..\\c. "), temp.path() / "D" / "a" / "c");
  // Resolve throws on a character a name cannot hold, while FileExists at the next line answers
  // false instead.
  EXPECT_THROW(fs.Resolve(u"C:\\a?b"), PlatformError);
  EXPECT_FALSE(fs.FileExists(u"C:\\a|b"));
}

TEST_F(FilesTest, RelativePathsUseTheCurrentFolder) {
  fs.SetCurrentFolder(u"D:\\work");
  EXPECT_EQ(fs.Resolve(u"x.txt"), temp.path() / "D" / "work" / "x.txt");
  // A path starting with a backslash keeps only the drive of the current folder.
  EXPECT_EQ(fs.Resolve(u"\\x.txt"), temp.path() / "D" / "x.txt");
}

TEST_F(FilesTest, TextFilesUseTheAnsiCodePage) {
  fs.CreateFolder(u"C:\\t");
  platform::WriteAnsiText(fs, cp, u"C:\\t\\a.txt", u"氢气\r\n氧气");
  EXPECT_EQ(fs.ReadBytes(u"C:\\t\\a.txt"), "\xC7\xE2\xC6\xF8\r\n\xD1\xF5\xC6\xF8");
  // Reading through a path that differs only in case gives back the same text, with "\r\n" kept.
  EXPECT_EQ(platform::ReadAnsiText(fs, cp, u"C:\\T\\A.TXT"), u"氢气\r\n氧气");
}

TEST_F(FilesTest, FileOperationsAndTheirErrors) {
  fs.CreateFolder(u"C:\\d");
  fs.WriteBytes(u"C:\\d\\a", "1");
  fs.WriteBytes(u"C:\\d\\b", "2");
  // The existing entry keeps its spelling "b" even though the new name is "B", as the listing
  // below shows.
  fs.RenameFile(u"C:\\d\\a", u"C:\\d\\B");  // replaces b
  EXPECT_EQ(fs.ReadBytes(u"C:\\d\\b"), "1");
  EXPECT_FALSE(fs.FileExists(u"C:\\d\\a"));
  // With false, an existing target is an error, as the table below checks by copying b onto
  // itself.
  fs.CopyFile(u"C:\\d\\b", u"C:\\d\\c", false);
  EXPECT_EQ(fs.ListFolder(u"C:\\d"), (std::vector<std::u16string>{u"b", u"c"}));
  fs.DeleteFile(u"C:\\d\\c");

  // Each entry pairs a call with the code it must raise. A call that returns normally is recorded
  // as a failure, and the loop goes on.
  const struct {
    std::function<void()> call;
    int32_t code;
  } errors[] = {
      {[&] { fs.ReadBytes(u"C:\\d\\missing"); }, kErrFileNotFound},
      {[&] { fs.WriteBytes(u"C:\\nofolder\\x", ""); }, kErrPathNotFound},
      {[&] { fs.DeleteFile(u"C:\\d\\missing"); }, kErrFileNotFound},
      {[&] { fs.CopyFile(u"C:\\d\\b", u"C:\\d\\b", false); }, kErrFileExists},
      {[&] { fs.RenameFile(u"C:\\d\\missing", u"C:\\d\\x"); }, kErrFileNotFound},
      {[&] { fs.ListFolder(u"C:\\nofolder"); }, kErrPathNotFound},
  };
  for (const auto& e : errors) {
    try {
      e.call();
      ADD_FAILURE() << "no error for code " << e.code;
    } catch (const PlatformError& err) {
      EXPECT_EQ(err.code(), e.code) << err.what();
    }
  }
}

// Read-only, hidden and system bits and files in use behave as Windows treats them.
TEST_F(FilesTest, AttributesAndFilesInUse) {
  using namespace platform;
  fs.CreateFolder(u"C:\\d\\sub");
  fs.WriteBytes(u"C:\\d\\ro.txt", "1");
  // SetAttributes replaces the bits as a whole, so kAttrNormal at 223 clears them all.
  fs.SetAttributes(u"C:\\d\\ro.txt", kAttrReadOnly | kAttrHidden);
  EXPECT_EQ(fs.GetAttributes(u"C:\\D\\RO.TXT"), kAttrReadOnly | kAttrHidden);
  EXPECT_EQ(fs.GetAttributes(u"C:\\d\\sub"), kAttrDirectory);
  EXPECT_THROW(fs.DeleteFile(u"C:\\d\\ro.txt"), PlatformError);
  EXPECT_THROW(fs.WriteBytes(u"C:\\d\\ro.txt", "2"), PlatformError);
  // A read-only file may be renamed; its bits go with it, and with a copy.
  fs.RenameFile(u"C:\\d\\ro.txt", u"C:\\d\\ro2.txt");
  fs.CopyFile(u"C:\\d\\ro2.txt", u"C:\\d\\ro3.txt", false);
  EXPECT_EQ(fs.GetAttributes(u"C:\\d\\ro3.txt"), kAttrReadOnly | kAttrHidden);
  EXPECT_EQ(fs.ListFolder(u"C:\\d"), (std::vector<std::u16string>{u"ro2.txt", u"ro3.txt", u"sub"}));
  fs.SetAttributes(u"C:\\d\\ro2.txt", kAttrNormal);
  fs.DeleteFile(u"C:\\d\\ro2.txt");

  fs.WriteBytes(u"C:\\d\\run.exe", "MZ");
  fs.SetInUse(u"C:\\d\\run.exe", true);
  // In-use is counted and paths ignore case, so this second hold on the same file needs a second
  // release.
  fs.SetInUse(u"C:\\d\\RUN.EXE", true);
  EXPECT_THROW(fs.DeleteFile(u"C:\\d\\run.exe"), PlatformError);
  fs.SetInUse(u"C:\\d\\run.exe", false);
  EXPECT_TRUE(fs.InUse(u"C:\\d\\run.exe"));  // still held once
  fs.SetInUse(u"C:\\d\\run.exe", false);
  fs.DeleteFile(u"C:\\d\\run.exe");

  // RmDir removes only an empty folder that is not read-only, never a drive.
  EXPECT_THROW(fs.RemoveFolder(u"C:\\d"), PlatformError);
  // A read-only folder cannot be removed even when empty.
  fs.SetAttributes(u"C:\\d\\sub", kAttrReadOnly);
  EXPECT_THROW(fs.RemoveFolder(u"C:\\d\\sub"), PlatformError);
  fs.SetAttributes(u"C:\\d\\sub", kAttrNormal);
  fs.RemoveFolder(u"C:\\d\\sub");
  EXPECT_FALSE(fs.FolderExists(u"C:\\d\\sub"));
  EXPECT_THROW(fs.RemoveFolder(u"C:\\d\\sub"), PlatformError);
  EXPECT_THROW(fs.RemoveFolder(u"C:\\"), PlatformError);
  EXPECT_THROW(fs.GetAttributes(u"C:\\d\\missing"), PlatformError);
}

// A whole-file write under each fault leaves the old file byte for byte and nothing temporary.
TEST_F(FilesTest, ReplacingAFileKeepsTheOldOneUnderEveryFault) {
  using platform::ReplaceFileBytes;
  constexpr char16_t kFile[] = u"C:\\d\\data.txt";
  fs.CreateFolder(u"C:\\d");
  const std::string old(5000, 'o'), fresh(6000, 'n');
  struct Fault {
    const char* name;
    std::function<void()> set, clear;
  };
  // The fault for write denial is set on "C:\\d\\" and cleared on "C:\\d". Both name the same
  // folder.
  const Fault faults[] = {
      {"read-only target", [&] { fs.SetAttributes(kFile, platform::kAttrReadOnly); },
       [&] { fs.SetAttributes(kFile, platform::kAttrNormal); }},
      {"target in use", [&] { fs.SetInUse(kFile, true); }, [&] { fs.SetInUse(kFile, false); }},
      {"temporary file blocked", [&] { fs.SetTemporaryFilesBlocked(true); },
       [&] { fs.SetTemporaryFilesBlocked(false); }},
      // Room for less than the new file beside the old one: the temporary copy is cut.
      {"disk full", [&] { fs.SetFreeSpace(100); }, [&] { fs.SetFreeSpace(std::nullopt); }},
      {"folder denied to writes", [&] { fs.SetWriteDenied(u"C:\\d\\", true); },
       [&] { fs.SetWriteDenied(u"C:\\d", false); }},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    // The old contents are written before the fault is set, since faults like a read-only target
    // would block this write.
    fs.WriteBytes(kFile, old);
    f.set();
    EXPECT_THROW(ReplaceFileBytes(fs, kFile, fresh), PlatformError);
    // Clearing comes first so the read, the listing and the next round's write are not blocked by
    // the fault.
    f.clear();
    EXPECT_EQ(fs.ReadBytes(kFile), old);
    // No temporary file may remain beside the target.
    EXPECT_EQ(fs.ListFolder(u"C:\\d"), std::vector<std::u16string>{u"data.txt"});
  }
  ReplaceFileBytes(fs, kFile, fresh);
  EXPECT_EQ(fs.ReadBytes(kFile), fresh);
  EXPECT_EQ(fs.ListFolder(u"C:\\d"), std::vector<std::u16string>{u"data.txt"});
}

TEST_F(FilesTest, AFullDiskCutsAPlainWriteAndDeletingFreesSpace) {
  fs.CreateFolder(u"C:\\d");
  fs.WriteBytes(u"C:\\d\\a", std::string(100, 'a'));
  // 100 bytes are in use and 50 are free.
  fs.SetFreeSpace(50);
  // Rewriting a file gives its own bytes back first: 150 fit, 151 do not.
  fs.WriteBytes(u"C:\\d\\a", std::string(150, 'b'));
  EXPECT_EQ(fs.FreeSpace(), 0u);
  try {
    // A single byte is enough to fail once free space is zero.
    fs.WriteBytes(u"C:\\d\\b", "c");
    FAIL() << "wrote to a full disk";
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.code(), kErrDiskFull);
  }
  fs.DeleteFile(u"C:\\d\\a");
  // Deleting a returns its 150 bytes.
  EXPECT_EQ(fs.FreeSpace(), 150u);
  // 200 bytes need more than the 150 free, so the write throws partway.
  EXPECT_THROW(fs.WriteBytes(u"C:\\d\\b", std::string(200, 'x')), PlatformError);
  EXPECT_EQ(fs.ReadBytes(u"C:\\d\\b").size(), 150u);  // what fitted, as a real disk leaves it
}

TEST_F(FilesTest, AStampChangesWithTheFileAndOnlyThen) {
  fs.CreateFolder(u"C:\\d");
  fs.WriteBytes(u"C:\\d\\eq.db", "12345");
  const platform::FileStamp first = fs.Stamp(u"C:\\d\\eq.db");
  EXPECT_EQ(first.size, 5u);
  // The same file reached by a differently cased path gives an equal stamp.
  EXPECT_EQ(fs.Stamp(u"c:\\D\\EQ.DB"), first);
  // Replaced whole by a file of the same size, within the same tick of the clock.
  platform::ReplaceFileBytes(fs, u"C:\\d\\eq.db", "54321");
  // Same size and the same clock tick, yet the stamp must differ.
  EXPECT_NE(fs.Stamp(u"C:\\d\\eq.db"), first);
  EXPECT_THROW(fs.Stamp(u"C:\\d\\none.db"), PlatformError);
  // A folder has no stamp.
  EXPECT_THROW(fs.Stamp(u"C:\\d"), PlatformError);
}

// "*.*" also matches a name with no dot. Case is ignored, "?" stands for exactly one character,
// and the last extension must match, so "a.txt.bak" fails "*.txt".
TEST(Wildcards, MatchLikeFindFirstFile) {
  const struct {
    const char16_t* pattern;
    const char16_t* name;
    bool match;
  } cases[] = {
      {u"*.*", u"Config.XML", true},
      {u"*.*", u"Pic", true},
      {u"*.jpg", u"A.JPG", true},
      {u"*.jpg", u"a.jpeg", false},
      {u"a?c.txt", u"abc.txt", true},
      {u"a?c.txt", u"ac.txt", false},
      {u"*", u"x", true},
      {u"v*.d*", u"vleq.db", true},
      {u"v*.d*", u"vlmr.ico", false},
      {u"Pic", u"pic", true},
      {u"*x", u"xax", true},
      {u"*.txt", u"a.txt.bak", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.match)
        << ToUtf8(c.pattern) << " " << ToUtf8(c.name);
}

TEST_F(FilesTest, FindFilesSkipsFoldersAndHiddenFilesUnlessAsked) {
  fs.CreateFolder(u"C:\\p\\a.jpg");  // a folder with a dot never matches
  fs.WriteBytes(u"C:\\p\\b.jpg", "");
  fs.WriteBytes(u"C:\\p\\c.JPG", "");
  fs.WriteBytes(u"C:\\p\\d.png", "");
  // The hidden bit is set through "c.jpg", although the file was written as "c.JPG".
  fs.SetAttributes(u"C:\\p\\c.jpg", platform::kAttrHidden);
  EXPECT_EQ(platform::FindFiles(fs, u"C:\\p\\*.jpg", false), (std::vector<std::u16string>{u"C:\\p\\b.jpg"}));
  // Results carry the folder prefix and each file's spelling on disk.
  EXPECT_EQ(platform::FindFiles(fs, u"C:\\p\\*.jpg", true),
            (std::vector<std::u16string>{u"C:\\p\\b.jpg", u"C:\\p\\c.JPG"}));
  // A pattern without wildcards still leaves out hidden files when they are not asked for.
  EXPECT_TRUE(platform::FindFiles(fs, u"C:\\p\\c.jpg", false).empty());
  // A matching name that is a folder is never returned, even when hidden files are included.
  EXPECT_TRUE(platform::FindFiles(fs, u"C:\\p\\a.jpg", true).empty());
  // A missing folder yields an empty list rather than an error.
  EXPECT_TRUE(platform::FindFiles(fs, u"C:\\missing\\*.*", true).empty());
}

}  // namespace
}  // namespace tarnwick
