#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  sim::SimFileSystem fs{temp.path()};
  sim::SimCodePage cp;
};

TEST_F(FilesTest, PathsResolveUnderTheRootWithoutRegardToCase) {
  fs.CreateFolder(u"C:\\Program Files\\Velmora");
  fs.WriteBytes(u"c:\\PROGRAM FILES\\velmora\\Config.XML", "x");
  EXPECT_TRUE(fs.FileExists(u"C:\\Program Files\\Velmora\\config.xml"));
  EXPECT_TRUE(fs.FileExists(u"C:/program files/VELMORA/CONFIG.XML"));
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "C" / "Program Files" / "Velmora" / "Config.XML"));
  EXPECT_FALSE(fs.FileExists(u"C:\\Program Files\\Velmora"));  // a folder is not a normal file
  EXPECT_TRUE(fs.FolderExists(u"C:\\Program Files\\Velmora\\"));
}

TEST_F(FilesTest, DotDotNeverLeavesTheDrive) {
  EXPECT_EQ(fs.Resolve(u"C:\\..\\..\\etc\\passwd"), temp.path() / "C" / "etc" / "passwd");
  EXPECT_EQ(fs.Resolve(u"\\\\srv\\share\\..\\..\\x"), temp.path() / "UNC" / "srv" / "share" / "x");
  EXPECT_EQ(fs.Resolve(u"D:\\a\\.\\b\\..\\c. "), temp.path() / "D" / "a" / "c");
  EXPECT_THROW(fs.Resolve(u"C:\\a?b"), PlatformError);
  EXPECT_FALSE(fs.FileExists(u"C:\\a|b"));
}

TEST_F(FilesTest, RelativePathsUseTheCurrentFolder) {
  fs.SetCurrentFolder(u"D:\\work");
  EXPECT_EQ(fs.Resolve(u"x.txt"), temp.path() / "D" / "work" / "x.txt");
  EXPECT_EQ(fs.Resolve(u"\\x.txt"), temp.path() / "D" / "x.txt");
}

TEST_F(FilesTest, TextFilesUseTheAnsiCodePage) {
  fs.CreateFolder(u"C:\\t");
  platform::WriteAnsiText(fs, cp, u"C:\\t\\a.txt", u"氢气\r\n");
  platform::AppendAnsiText(fs, cp, u"C:\\t\\a.txt", u"氧气");
  EXPECT_EQ(fs.ReadBytes(u"C:\\t\\a.txt"), "\xC7\xE2\xC6\xF8\r\n\xD1\xF5\xC6\xF8");
  EXPECT_EQ(platform::ReadAnsiText(fs, cp, u"C:\\T\\A.TXT"), u"氢气\r\n氧气");
}

TEST_F(FilesTest, FileOperationsAndTheirErrors) {
  fs.CreateFolder(u"C:\\d");
  fs.WriteBytes(u"C:\\d\\a", "1");
  fs.WriteBytes(u"C:\\d\\b", "2");
  fs.RenameFile(u"C:\\d\\a", u"C:\\d\\B");  // replaces b
  EXPECT_EQ(fs.ReadBytes(u"C:\\d\\b"), "1");
  EXPECT_FALSE(fs.FileExists(u"C:\\d\\a"));
  fs.CopyFile(u"C:\\d\\b", u"C:\\d\\c", false);
  EXPECT_EQ(fs.ListFolder(u"C:\\d"), (std::vector<std::u16string>{u"b", u"c"}));
  fs.DeleteFile(u"C:\\d\\c");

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

}  // namespace
}  // namespace tarnwick
