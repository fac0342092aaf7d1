// The Windows file system, with Windows paths as they are.
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/text.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

class Win32FilesTest : public ::testing::Test {
 protected:
  // Each wchar_t unit is copied into a char16_t; both hold 16-bit UTF-16 on Windows, so the text
  // is unchanged. At(u"") gives the folder itself with a trailing backslash.
  std::u16string At(std::u16string_view name) {
    const std::wstring base = temp.path().wstring();
    return std::u16string(base.begin(), base.end()) + u"\\" + std::u16string(name);
  }
  testing::TempFolder temp;
  win32::Win32FileSystem fs;
};

TEST_F(Win32FilesTest, BytesRoundTripUnderChineseNamesWithoutRegardToCase) {
  // One call creates both levels, the parent 化学 included.
  fs.CreateFolder(At(u"化学\\子目录"));
  // The count 5 keeps the NUL; with the 0xFF byte and CR LF it shows that bytes are stored without
  // any text translation.
  const std::string bytes("a\0\xFF\r\n", 5);
  fs.WriteBytes(At(u"化学\\子目录\\Config.XML"), bytes);
  EXPECT_EQ(fs.ReadBytes(At(u"化学\\子目录\\CONFIG.XML")), bytes);
  EXPECT_TRUE(fs.FileExists(At(u"化学/子目录/config.xml")));
  EXPECT_FALSE(fs.FileExists(At(u"化学\\子目录")));
  EXPECT_TRUE(fs.FolderExists(At(u"化学\\子目录\\")));
  // The listing gives the name in the case it was written, not in the case used to look it up.
  EXPECT_EQ(fs.ListFolder(At(u"化学\\子目录")), std::vector<std::u16string>{u"Config.XML"});
}

// A program started by its short path sees that path as its own; its long form is what the
// temporary folder is compared with.
TEST_F(Win32FilesTest, AShortPathGivesItsLongNames) {
  // A long name with a space, so its short form differs from it, as asserted just below.
  fs.CreateFolder(At(u"长的文件夹 name"));
  const std::u16string file = At(u"长的文件夹 name\\uninstall.exe");
  fs.WriteBytes(file, "MZ");
  wchar_t shortPath[MAX_PATH] = {};
  // GetShortPathNameW returns 0 when it fails.
  ASSERT_NE(GetShortPathNameW(win32::Wide(file).c_str(), shortPath, MAX_PATH), 0u);
  const std::u16string shortName = win32::Narrow16(shortPath);
  EXPECT_NE(shortName, file);
  EXPECT_TRUE(EqualsNoCase(fs.LongPathName(shortName), file)) << ToUtf8(fs.LongPathName(shortName));
  // A path that does not exist comes back unchanged.
  EXPECT_EQ(fs.LongPathName(At(u"none\\x.exe")), At(u"none\\x.exe"));
}

TEST_F(Win32FilesTest, DeviceNamesAreNoFilesInAnyFolder) {
  fs.CreateFolder(At(u"Pic"));
  fs.WriteBytes(At(u"Pic\\CONE.jpg"), "j");
  // Reserved device names still name devices when they carry an extension or a trailing space, so
  // none of them may count as a file here. CONE only begins with CON and is an ordinary file.
  for (const char16_t* name : {u"CON.jpg", u"con", u"NUL.txt", u"AUX.jpg", u"COM1.jpg", u"LPT9", u"PRN .jpg"})
    EXPECT_FALSE(fs.FileExists(At(u"Pic\\" + std::u16string(name)))) << ToUtf8(name);
  EXPECT_TRUE(fs.FileExists(At(u"Pic\\CONE.jpg")));
  EXPECT_EQ(fs.ListFolder(At(u"Pic")), std::vector<std::u16string>{u"CONE.jpg"});
}

TEST_F(Win32FilesTest, FailuresCarryTheRuntimeNumbers) {
  // Gives the PlatformError's code, or 0 when the step throws nothing.
  auto code = [](auto&& step) {
    try {
      step();
    } catch (const PlatformError& e) {
      return e.code();
    }
    return 0;
  };
  fs.WriteBytes(At(u"a.txt"), "a");
  fs.CreateFolder(At(u"d"));
  fs.WriteBytes(At(u"d\\x"), "x");
  EXPECT_EQ(code([&] { fs.ReadBytes(At(u"missing.txt")); }), kErrFileNotFound);
  EXPECT_EQ(code([&] { fs.WriteBytes(At(u"no\\such\\b.txt"), "b"); }), kErrPathNotFound);
  EXPECT_EQ(code([&] { fs.DeleteFile(At(u"missing.txt")); }), kErrFileNotFound);
  // With overwrite false, an existing target is an error.
  EXPECT_EQ(code([&] { fs.CopyFile(At(u"a.txt"), At(u"d\\x"), false); }), kErrFileExists);
  EXPECT_EQ(code([&] { fs.RemoveFolder(At(u"d")); }), kErrPathAccess);  // not empty
  EXPECT_EQ(code([&] { fs.RemoveFolder(At(u"nothing")); }), kErrPathNotFound);
  EXPECT_EQ(code([&] { fs.ListFolder(At(u"nothing")); }), kErrPathNotFound);
  // A missing path gives file-not-found here but path-not-found from RemoveFolder and ListFolder.
  EXPECT_EQ(code([&] { fs.GetAttributes(At(u"nothing")); }), kErrFileNotFound);
  // The refused copy left the target's bytes in place.
  EXPECT_EQ(fs.ReadBytes(At(u"d\\x")), "x");  // nothing lost on the way
}

TEST_F(Win32FilesTest, AStampChangesWithTheFileAndAWholeFileSaveReachesTheDisk) {
  fs.WriteBytes(At(u"eq.db"), "12345");
  const platform::FileStamp first = fs.Stamp(At(u"eq.db"));
  EXPECT_EQ(first.size, 5u);
  // The stamp is found without regard to case and is equal for the same file.
  EXPECT_EQ(fs.Stamp(At(u"EQ.DB")), first);
  // Through the temporary file, flushed before it replaces the target.
  platform::ReplaceFileBytes(fs, At(u"eq.db"), "54321");
  EXPECT_EQ(fs.ReadBytes(At(u"eq.db")), "54321");
  // The temporary file has been consumed by the replacement.
  EXPECT_FALSE(fs.FileExists(platform::TemporaryPathOf(At(u"eq.db"))));
  // Both contents are 5 bytes, so the stamp must differ in something other than size.
  EXPECT_NE(fs.Stamp(At(u"eq.db")), first);
  EXPECT_THROW(fs.Stamp(At(u"none.db")), PlatformError);
}

TEST_F(Win32FilesTest, RenameReplacesAndAttributesStick) {
  fs.WriteBytes(At(u"new.txt"), "new");
  fs.WriteBytes(At(u"old.txt"), "old");
  // Renaming onto an existing file replaces it.
  fs.RenameFile(At(u"new.txt"), At(u"old.txt"));
  EXPECT_EQ(fs.ReadBytes(At(u"old.txt")), "new");
  EXPECT_FALSE(fs.FileExists(At(u"new.txt")));
  fs.SetAttributes(At(u"old.txt"), platform::kAttrReadOnly | platform::kAttrHidden);
  EXPECT_EQ(fs.GetAttributes(At(u"old.txt")) & (platform::kAttrReadOnly | platform::kAttrHidden),
            platform::kAttrReadOnly | platform::kAttrHidden);
  // While the file is read-only, both writing and deleting fail, and its contents stay the same.
  EXPECT_THROW(fs.WriteBytes(At(u"old.txt"), "x"), PlatformError);
  EXPECT_THROW(fs.DeleteFile(At(u"old.txt")), PlatformError);
  EXPECT_EQ(fs.ReadBytes(At(u"old.txt")), "new");
  fs.SetAttributes(At(u"old.txt"), platform::kAttrNormal);
  // kAttrNormal clears the read-only bit.
  EXPECT_EQ(fs.GetAttributes(At(u"old.txt")) & platform::kAttrReadOnly, 0u);
  fs.CopyFile(At(u"old.txt"), At(u"copy.txt"), false);
  fs.DeleteFile(At(u"old.txt"));
  // At(u"") is the folder itself; only the copy remains in it.
  EXPECT_EQ(fs.ListFolder(At(u"")), std::vector<std::u16string>{u"copy.txt"});
  EXPECT_EQ(fs.GetAttributes(At(u"")) & platform::kAttrDirectory, platform::kAttrDirectory);
}

}  // namespace
}  // namespace tarnwick
