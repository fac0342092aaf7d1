#include "installer/clsUnstall.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "base/text.h"
#include "base/winpath.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/sys/SimWindowsPrograms.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

namespace tarnwick {
namespace {

using platform::sys::WindowStyle;
namespace ui = platform::ui;

constexpr char16_t kDir[] = u"C:\\Program Files\\Velmora\\";
constexpr char16_t kExe[] = u"C:\\Program Files\\Velmora\\uninstall.exe";
constexpr char16_t kDll[] = u"C:\\Program Files\\Velmora\\Tarnwick.dll";
constexpr char16_t kDll64[] = u"C:\\Program Files\\Velmora\\Tarnwick64.dll";

struct FakeClock final : ui::Clock {
  std::function<void()> onEvents;
  void DoEvents() override {
    if (onEvents) onEvents();
  }
  void Sleep(int32_t) override {}
};

// The add-in folder on a simulated machine whose regsvr32 knows the library, with the program
// running from it.
class UnstallTest : public ::testing::Test {
 protected:
  UnstallTest() {
    dialogs.title = u"温馨提示";  // every box the program shows
    sim::InstallWindowsPrograms(sys, files, cp);
    files.CreateFolder(kDir);
    files.WriteBytes(kDll, "MZ");
    files.WriteBytes(kDll64, "MZ");
    files.WriteBytes(kExe, "MZ");
    files.SetInUse(kExe, true);
    AddLibrary(kDll, registered, libraryResult);
    AddLibrary(kDll64, registered64, library64Result);
    u.InitProductInfo();
  }
  void AddLibrary(const char16_t* path, bool& isRegistered, const int32_t& result) {
    sys.processes().AddLibrary(path, {[&](std::u16string_view) {
                                        if (result == 0) isRegistered = true;
                                        return result;
                                      },
                                      [&] {
                                        if (result == 0) isRegistered = false;
                                        return result;
                                      }});
  }
  void Write(std::u16string_view path, std::u16string_view text = u"x") {
    files.CreateFolder(FolderOf(path));
    platform::WriteAnsiText(files, cp, path, text);
  }
  // A silent install with TEMP at `tempPath`: refused with the zip's message, or registered.
  void ExpectInstallFromTemp(clsUnstall& program, const char16_t* tempPath, bool refused) {
    sys.processes().SetEnviron(u"TEMP", tempPath);
    dialogs.shown.clear();
    registered = false;
    program.SilentInstall();
    EXPECT_EQ(registered, !refused);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(
        dialogs.shown[0].find(u"请先把压缩包中的Velmora文件夹解压到您自己的文件夹中") != std::u16string::npos,
        refused);
  }
  std::vector<std::u16string> Started() {
    std::vector<std::u16string> lines;
    for (const auto& s : sys.processes().Started()) lines.push_back(s.commandLine);
    return lines;
  }

  testing::TempFolder temp;
  sim::SimFileSystem files{temp.path()};
  sim::SimCodePage cp;
  sim::SimSystem sys{&files};
  testing::ScriptedDialogs dialogs;
  FakeClock clock;
  clsUnstall u{{files, cp, sys.processes(), dialogs, clock}, kExe};
  bool registered = false;
  bool registered64 = false;
  int32_t libraryResult = 0;
  int32_t library64Result = 0;
};

TEST(ListEntries, AreConfinedToTheProgramFolder) {
  using K = ListEntry;
  const struct {
    const char16_t* line;
    ListEntry::Kind kind;
  } cases[] = {
      {u"Config.XML", K::kFile},
      {u"  vleq.db\t\r", K::kFile},
      {u"Pic", K::kFolder},
      {u"Pic\\", K::kFolder},
      {u"Pic\\*.jpg", K::kFile},
      {u"帮助.chm", K::kFile},
      {u"", K::kBlank},
      {u" \t ", K::kBlank},
      {u"..\\..\\x.dll", K::kRefused},
      {u"..\\*.*", K::kRefused},
      {u"*.*", K::kRefused},
      {u"*", K::kRefused},
      {u"Pic\\*.*", K::kRefused},
      {u"C:\\Windows\\x.dll", K::kRefused},
      {u"C:x.dll", K::kRefused},
      {u"\\Windows", K::kRefused},
      {u"/etc", K::kRefused},
      {u"\\\\srv\\share\\x", K::kRefused},
      {u"Pic\\..\\..\\x", K::kRefused},
      {u".", K::kRefused},
      {u"...", K::kRefused},
      {u"Pic\\. .\\x", K::kRefused},
      {u"P*\\x.jpg", K::kRefused},
      {u"Config.XML:s", K::kRefused},
  };
  for (const auto& c : cases) {
    const ListEntry e = JudgeListEntry(kDir, c.line);
    EXPECT_EQ(e.kind, c.kind) << ToUtf8(c.line);
  }
  EXPECT_EQ(JudgeListEntry(kDir, u" Pic ").path, u"C:\\Program Files\\Velmora\\Pic");
  EXPECT_EQ(clsUnstall::GetAppDir(u"C:\\a\\\\b\\uninstall.exe"), u"C:\\a\\b\\");
  EXPECT_EQ(clsUnstall::GetAppDir(u"C:\\uninstall.exe"), u"C:\\");
  EXPECT_TRUE(clsUnstall::IsInstallCommand(u"INSTALL"));
  for (const char16_t* other : {u"install", u" INSTALL", u"INSTALL x", u""})
    EXPECT_FALSE(clsUnstall::IsInstallCommand(other)) << ToUtf8(other);
}

// Each library goes to the regsvr32 of its bitness (a 32-bit program reaches the 64-bit one
// through Sysnative, and only on a 64-bit Windows); one that fails does not stop the other and
// is named in the report.
TEST_F(UnstallTest, SilentInstallRegistersEachLibraryWithItsRegsvr32) {
  const std::u16string wow = u"\"C:\\Windows\\syswow64\\regsvr32.exe\" /s \"" + std::u16string(kDll) + u"\"";
  const std::u16string native =
      u"\"C:\\Windows\\Sysnative\\regsvr32.exe\" /s \"" + std::u16string(kDll64) + u"\"";
  const struct {
    const char* name;
    bool wow64;
    int32_t result, result64;
    std::vector<std::u16string> started;
    const char16_t* message;
  } cases[] = {
      {"32-bit Windows",
       false,
       0,
       0,
       {u"\"C:\\Windows\\system32\\regsvr32.exe\" /s \"" + std::u16string(kDll) + u"\""},
       u"恭喜您，Velmora安装成功！"},
      {"64-bit Windows", true, 0, 0, {wow, native}, u"恭喜您，Velmora安装成功！"},
      {"32-bit library fails", true, -1, 0, {wow, native}, u"抱歉，Velmora安装失败，未能注册Tarnwick.dll！"},
      {"64-bit library fails",
       true,
       0,
       -1,
       {wow, native},
       u"抱歉，Velmora安装失败，未能注册Tarnwick64.dll！"},
      {"both fail",
       true,
       -1,
       -1,
       {wow, native},
       u"抱歉，Velmora安装失败，未能注册Tarnwick.dll、Tarnwick64.dll！"},
  };
  for (const auto& c : cases) {
    registered = registered64 = false;
    dialogs.shown.clear();
    const size_t before = Started().size();
    sys.processes().SetWow64(c.wow64);
    libraryResult = c.result;
    library64Result = c.result64;
    u.SilentInstall();
    EXPECT_EQ(registered, c.result == 0) << c.name;
    EXPECT_EQ(registered64, c.wow64 && c.result64 == 0) << c.name;
    const auto started = Started();
    EXPECT_EQ(std::vector<std::u16string>(started.begin() + before, started.end()), c.started) << c.name;
    EXPECT_EQ(dialogs.shown, std::vector<std::u16string>{c.message}) << c.name;
  }
}

// The 64-bit build of the program (which the checks on Windows run) registers its own library
// with its own System32's regsvr32, and only that one.
TEST_F(UnstallTest, TheSixtyFourBitProgramRegistersTheSixtyFourBitLibrary) {
  clsUnstall u64{{files, cp, sys.processes(), dialogs, clock, true}, kExe};
  u64.InitProductInfo();
  const size_t before = Started().size();
  u64.SilentInstall();
  const auto started = Started();
  EXPECT_EQ(std::vector<std::u16string>(started.begin() + before, started.end()),
            std::vector<std::u16string>{u"\"C:\\Windows\\system32\\regsvr32.exe\" /s \"" +
                                        std::u16string(kDll64) + u"\""});
  EXPECT_TRUE(registered64);
  EXPECT_FALSE(registered);
  EXPECT_EQ(dialogs.shown, std::vector<std::u16string>{u"恭喜您，Velmora安装成功！"});
}

// Every store of the add-in lives in its folder: one the teacher cannot write (Program Files) is
// refused before anything is registered, and nothing in it changes.
TEST_F(UnstallTest, AFolderThatCannotBeWrittenRegistersNothing) {
  sys.processes().SetWow64(true);
  const auto before = files.ListFolder(kDir);
  files.SetWriteDenied(kDir, true);
  for (const bool silent : {true, false}) {
    dialogs.shown.clear();
    if (silent)
      u.SilentInstall();
    else
      EXPECT_FALSE(u.RegisterAddin(true));
    EXPECT_EQ(dialogs.shown,
              std::vector<std::u16string>{u"Velmora所在的文件夹不能写入，请把它放到您自己的文件夹中"
                                          u"（例如D:\\Velmora）后再安装。"});
  }
  EXPECT_TRUE(Started().empty());
  EXPECT_FALSE(registered || registered64);
  files.SetWriteDenied(kDir, false);
  EXPECT_EQ(files.ListFolder(kDir), before);
  EXPECT_TRUE(u.RegisterAddin(true));
  EXPECT_EQ(files.ListFolder(kDir), before);  // the probe is gone again
  EXPECT_TRUE(registered && registered64);
}

// Explorer runs a program opened inside a zip from a copy in the user's temporary folder, which it
// deletes later: an install from there is refused, a removal is not.
TEST_F(UnstallTest, AnInstallFromTheTemporaryFolderIsRefused) {
  const struct {
    const char16_t* temp;
    bool refused;
  } cases[] = {
      {u"C:\\Program Files", true},
      {u"c:\\program files\\velmora\\", true},
      {u"C:\\Program", false},  // a name that merely starts the same
      {u"C:\\Users\\teacher\\AppData\\Local\\Temp", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.temp));
    ExpectInstallFromTemp(u, c.temp, c.refused);
  }
  sys.processes().SetEnviron(u"TEMP", u"C:\\Program Files");
  registered = true;
  dialogs.answers = {ui::kMbOk};
  u.Uninstall();
  EXPECT_FALSE(registered);
}

// A program started by its short path (a shortcut, an old launcher) has that path as its own, and
// TEMP often holds the short name of a long user name: the folders are compared by their long
// names, so the temporary folder is known in either form.
TEST_F(UnstallTest, TheTemporaryFolderIsKnownByItsShortNameToo) {
  const std::u16string tempFolder = u"C:\\Users\\TeacherWang\\AppData\\Local\\Temp";
  files.CreateFolder(u"C:\\Users");
  files.CreateFolder(u"C:\\Users\\TeacherWang");
  files.CreateFolder(u"C:\\Users\\TeacherWang\\AppData");
  files.CreateFolder(u"C:\\Users\\TeacherWang\\AppData\\Local");
  files.CreateFolder(tempFolder);
  files.WriteBytes(tempFolder + u"\\uninstall.exe", "MZ");
  const struct {
    const char16_t* program;
    const char16_t* temp;
    bool refused;
  } cases[] = {
      {u"C:\\Users\\TEACHE~1\\AppData\\Local\\Temp\\UNINST~1.EXE", tempFolder.c_str(), true},
      {u"C:\\Users\\TeacherWang\\AppData\\Local\\Temp\\uninstall.exe",
       u"C:\\Users\\TEACHE~1\\AppData\\Local\\Temp", true},
      {u"C:\\PROGRA~1\\Velmora\\UNINST~1.EXE", tempFolder.c_str(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.program));
    clsUnstall program{{files, cp, sys.processes(), dialogs, clock}, c.program};
    program.InitProductInfo();
    ExpectInstallFromTemp(program, c.temp, c.refused);
  }
}

// The list ships in code page 936 and is read so on a Windows of any code page; one another editor
// saved as UTF-8 or UTF-16 is read as that.
TEST_F(UnstallTest, TheListIsReadInItsOwnEncodingOnAnySystem) {
  const std::u16string list = u"Tarnwick.dll\r\nVelmora3.0使用帮助.chm\r\n图片\r\n";
  files.DeleteFile(kDll64);
  sim::SimCodePage gbk(936);
  const auto utf16 = [&](bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : list) {
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"code page 936", gbk.ToAnsi(list)},
      {"UTF-8", ToUtf8(list)},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + ToUtf8(list)},
      {"UTF-16 little-endian", utf16(false)},
      {"UTF-16 big-endian", utf16(true)},
  };
  for (const int32_t system : {1252, 936}) {
    cp.SetAnsiCodePage(system);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on code page " + std::to_string(system));
      files.WriteBytes(kDll, "MZ");
      Write(u"C:\\Program Files\\Velmora\\Velmora3.0使用帮助.chm");
      Write(u"C:\\Program Files\\Velmora\\图片\\a.jpg");
      files.WriteBytes(u"C:\\Program Files\\Velmora\\KillFileList.txt", c.bytes);
      dialogs.shown.clear();
      ASSERT_TRUE(u.DeleteListedFiles());
      EXPECT_TRUE(u.Failed().empty() && u.Refused().empty());
      EXPECT_TRUE(dialogs.shown.empty());
      EXPECT_EQ(files.ListFolder(kDir), (std::vector<std::u16string>{u"KillFileList.txt", u"uninstall.exe"}));
    }
  }
}

// The control files are not shipped: each one's steps end at the copy. One that is present is
// copied to the system folder and registered; one the system has is left alone.
TEST_F(UnstallTest, ControlFilesAreCopiedAndRegisteredOnlyWhereMissing) {
  Write(u"C:\\Program Files\\Velmora\\MSCOMCTL.OCX");
  Write(u"C:\\Windows\\System32\\COMDLG32.OCX", u"system's");
  Write(u"C:\\Windows\\System32\\Richtx32.ocx", u"hidden");
  files.SetAttributes(u"C:\\Windows\\System32\\Richtx32.ocx", platform::kAttrHidden);  // does not count
  Write(u"C:\\Program Files\\Velmora\\Richtx32.ocx", u"ours");
  u.RegisterAddin(true);
  EXPECT_EQ(Started(),
            (std::vector<std::u16string>{
                u"\"C:\\Windows\\system32\\regsvr32.exe\" /s \"" + std::u16string(kDll) + u"\"",
                u"\"C:\\Windows\\system32\\regsvr32.exe\" /s \"C:\\Windows\\system32\\Richtx32.ocx\"",
                u"\"C:\\Windows\\system32\\regsvr32.exe\" /s \"C:\\Windows\\system32\\MSCOMCTL.OCX\""}));
  EXPECT_EQ(platform::ReadAnsiText(files, cp, u"C:\\Windows\\System32\\Richtx32.ocx"), u"ours");
  EXPECT_EQ(platform::ReadAnsiText(files, cp, u"C:\\Windows\\System32\\COMDLG32.OCX"), u"system's");
  EXPECT_FALSE(files.FileExists(u"C:\\Windows\\System32\\Msflxgrd.ocx"));
}

// A whole removal: the listed files and folders go (read-only content of a folder too), a
// listed file that cannot go is reported once, and once the program has exited its batch file
// deletes it and then itself, leaving the folder empty.
TEST_F(UnstallTest, RemovalDeletesTheListThenTheProgramDeletesItself) {
  sys.processes().SetWow64(true);
  registered = registered64 = true;
  Write(u"C:\\Program Files\\Velmora\\KillFileList.txt",
        u"Tarnwick.dll\r\nTarnwick64.dll\r\nConfig.XML\r\n\r\n   "
        u"\r\nPic\r\nmissing.txt\r\nlocked.db\r\nold.d\r\nKillFileList.txt");
  Write(u"C:\\Program Files\\Velmora\\Config.XML");
  Write(u"C:\\Program Files\\Velmora\\locked.db");
  Write(u"C:\\Program Files\\Velmora\\old.d\\x");  // a folder with a dot is taken for a file
  files.SetAttributes(u"C:\\Program Files\\Velmora\\locked.db", platform::kAttrReadOnly);
  Write(u"C:\\Program Files\\Velmora\\Pic\\a.jpg");
  Write(u"C:\\Program Files\\Velmora\\Pic\\sub\\b.jpg");
  files.SetAttributes(u"C:\\Program Files\\Velmora\\Pic\\sub\\b.jpg",
                      platform::kAttrReadOnly | platform::kAttrHidden);
  dialogs.answers = {ui::kMbOk};

  ASSERT_TRUE(u.Uninstall());
  EXPECT_FALSE(registered || registered64);
  EXPECT_TRUE(u.bDeleteSelf);
  EXPECT_EQ(u.Failed(), (std::vector<std::u16string>{u"missing.txt", u"locked.db", u"old.d"}));
  EXPECT_EQ(dialogs.shown, (std::vector<std::u16string>{u"您确认要卸载并删除Velmora全部内容吗?",
                                                        u"部分文件删除出错，请辅以手动删除！"}));
  EXPECT_EQ(files.ListFolder(kDir), (std::vector<std::u16string>{u"locked.db", u"old.d", u"uninstall.exe"}));

  u.Unload();
  EXPECT_EQ(platform::ReadAnsiText(files, cp, u"C:\\Program Files\\Velmora\\unstall.bat"),
            u"@echo off\r\nset /a n=0\r\n:wait\r\n"
            u"del \"C:\\Program Files\\Velmora\\uninstall.exe\" 2>nul\r\n"
            u"if not exist \"C:\\Program Files\\Velmora\\uninstall.exe\" goto done\r\n"
            u"set /a n+=1\r\nif %n% geq 30 goto done\r\nping -n 2 127.0.0.1 >nul\r\ngoto wait\r\n"
            u":done\r\ndel \"%~f0\"");
  EXPECT_EQ(Started().back(), u"\"C:\\Program Files\\Velmora\\unstall.bat\"");
  sys.processes().RunRound();  // the program has not exited yet: the batch waits
  EXPECT_TRUE(files.FileExists(kExe));
  files.SetInUse(kExe, false);
  sys.processes().RunRound();
  EXPECT_EQ(files.ListFolder(kDir), (std::vector<std::u16string>{u"locked.db", u"old.d"}));
}

// Hostile lists delete nothing outside the folder, nor the folder itself; what was refused is
// reported, and the rest of the list still runs.
TEST_F(UnstallTest, HostileEntriesDeleteNothingOutsideTheFolder) {
  const std::u16string outside[] = {u"C:\\Program Files\\other.dll", u"C:\\x.dll",
                                    u"C:\\Program Files\\Other\\a.txt", u"D:\\data.txt"};
  for (const auto& f : outside) Write(f);
  Write(u"C:\\Program Files\\Velmora\\Config.XML");
  Write(u"C:\\Program Files\\Velmora\\keep.txt");
  Write(u"C:\\Program Files\\Velmora\\KillFileList.txt",
        u"..\\other.dll\r\n..\\..\\x.dll\r\n..\\*.*\r\n*.*\r\n \r\nC:\\x.dll\r\nD:data.txt\r\n\\x.dll\r\n"
        u"..\\Other\r\nConfig.XML\r\n.\r\nPic\\..\\..\\Other");
  dialogs.answers = {ui::kMbOk};
  ASSERT_TRUE(u.Uninstall());
  for (const auto& f : outside) EXPECT_TRUE(files.FileExists(f)) << ToUtf8(f);
  EXPECT_TRUE(files.FileExists(u"C:\\Program Files\\Velmora\\keep.txt"));
  EXPECT_FALSE(files.FileExists(u"C:\\Program Files\\Velmora\\Config.XML"));
  EXPECT_EQ(u.Refused(), (std::vector<std::u16string>{u"..\\other.dll", u"..\\..\\x.dll", u"..\\*.*", u"*.*",
                                                      u"C:\\x.dll", u"D:data.txt", u"\\x.dll", u"..\\Other",
                                                      u".", u"Pic\\..\\..\\Other"}));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(StartsWith(dialogs.shown[1],
                         u"卸载列表中的以下条目不在Velmora的文件夹内或不明确，未删除：\r\n..\\other.dll"));
}

// The ways a removal stops before deleting anything, and the empty list that deletes nothing
// but still lets the program go.
TEST_F(UnstallTest, RemovalStopsCleanly) {
  const struct {
    const char* name;
    std::deque<int32_t> answers;
    int32_t libraryResult;
    const char16_t* list;  // nullptr: no list
    bool ranThrough;
    bool unregistered;
    const char16_t* lastMessage;
  } cases[] = {
      {"cancel", {ui::kMbCancel}, 0, u"Config.XML", false, false, u"您确认要卸载并删除Velmora全部内容吗?"},
      {"unregistration fails, then Cancel",
       {ui::kMbOk, ui::kMbCancel},
       -1,
       u"Config.XML",
       false,
       false,
       u"无法注销Velmora组件，是否继续删除文件？"},
      {"list missing", {ui::kMbOk}, 0, nullptr, false, true, u"卸载列表已经丢失，请手动删除！"},
      {"empty list", {ui::kMbOk}, 0, u"\r\n  \r\n", true, true, u"您确认要卸载并删除Velmora全部内容吗?"},
  };
  for (const auto& c : cases) {
    registered = true;
    u.bDeleteSelf = false;
    dialogs.shown.clear();
    dialogs.answers = c.answers;
    libraryResult = c.libraryResult;
    Write(u"C:\\Program Files\\Velmora\\Config.XML");
    if (c.list)
      Write(u"C:\\Program Files\\Velmora\\KillFileList.txt", c.list);
    else if (files.FileExists(u"C:\\Program Files\\Velmora\\KillFileList.txt"))
      files.DeleteFile(u"C:\\Program Files\\Velmora\\KillFileList.txt");
    EXPECT_EQ(u.Uninstall(), c.ranThrough) << c.name;
    EXPECT_EQ(u.bDeleteSelf, c.ranThrough) << c.name;
    EXPECT_EQ(!registered, c.unregistered) << c.name;
    EXPECT_TRUE(files.FileExists(u"C:\\Program Files\\Velmora\\Config.XML")) << c.name;
    EXPECT_EQ(dialogs.shown.back(), c.lastMessage) << c.name;
  }
  u.bDeleteSelf = false;
  u.Unload();  // the window closed without a removal: the program stays
  EXPECT_FALSE(files.FileExists(u"C:\\Program Files\\Velmora\\unstall.bat"));
}

// While a removal runs (the list is read between window messages) the buttons are off, and a
// second press does nothing.
TEST_F(UnstallTest, ASecondPressDuringARemovalDoesNothing) {
  Write(u"C:\\Program Files\\Velmora\\KillFileList.txt", u"Config.XML\r\nvlmr.ico");
  std::vector<bool> busy;
  u.BusyChanged = [&](bool b) { busy.push_back(b); };
  int nested = 0;
  clock.onEvents = [&] {
    EXPECT_TRUE(u.IsBusy());
    EXPECT_FALSE(u.Uninstall());
    EXPECT_FALSE(u.RegisterAddin(true));
    ++nested;
  };
  dialogs.answers = {ui::kMbOk};
  EXPECT_TRUE(u.Uninstall());
  EXPECT_EQ(nested, 2);
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
  EXPECT_FALSE(u.IsBusy());
  EXPECT_EQ(dialogs.shown.size(), 2u);  // one confirmation, one report of the two missing files
}

// A library that is missing, or a regsvr32 that never ends, cannot trap the teacher: after the
// question, OK goes on deleting.
TEST_F(UnstallTest, AFailedUnregistrationAsksAndOKGoesOn) {
  struct Hanging final : sim::SimProgram {
    void Run() override {}
    bool Running() const override { return true; }
    int32_t ExitCode() const override { return 0; }
  };
  for (const bool hang : {false, true}) {
    if (hang) {
      // A regsvr32 of another system folder that never ends.
      sys.processes().SetEnviron(u"SystemRoot", u"C:\\Hang");
      files.CreateFolder(u"C:\\Hang\\system32");
      files.WriteBytes(u"C:\\Hang\\system32\\regsvr32.exe", "MZ");
      sys.processes().AddProgram(u"C:\\Hang\\system32\\regsvr32.exe",
                                 [](const sim::SimProgramStart&) { return std::make_unique<Hanging>(); });
    } else {
      files.DeleteFile(kDll);
    }
    Write(u"C:\\Program Files\\Velmora\\Config.XML");
    Write(u"C:\\Program Files\\Velmora\\KillFileList.txt", u"Config.XML");
    dialogs.shown.clear();
    dialogs.answers = {ui::kMbOk, ui::kMbOk};
    EXPECT_TRUE(u.Uninstall()) << hang;
    ASSERT_EQ(dialogs.shown.size(), 2u) << hang;
    EXPECT_EQ(dialogs.shown[1], u"无法注销Velmora组件，是否继续删除文件？");
    EXPECT_FALSE(files.FileExists(u"C:\\Program Files\\Velmora\\Config.XML")) << hang;
  }
}

// Links inside the add-in folder go as links: what they point to, outside the folder, stays
// whole, and no entry is reached through one.
TEST_F(UnstallTest, LinkedFoldersAndFilesAreRemovedAsLinksNeverFollowed) {
  const std::u16string dir = kDir;
  const struct {
    const char* name;
    const char16_t* link;  // made inside the add-in folder
    bool folder;           // the link points to a folder (else to a file)
    const char16_t* list;
    bool refused;
    const char16_t* linkGone;  // empty: the link stays
  } cases[] = {
      {"linked folder listed", u"Pic", true, u"Pic", false, u"Pic"},
      {"linked folder listed with a backslash", u"Pic", true, u"Pic\\", false, u"Pic"},
      {"link inside a listed folder", u"Help\\Shared", true, u"Help", false, u"Help"},
      {"file through a linked folder", u"Pic", true, u"Pic\\a.jpg", true, u""},
      {"pattern through a linked folder", u"Pic", true, u"Pic\\*.jpg", true, u""},
      {"folder through a linked folder", u"Pic", true, u"Pic\\Sub", true, u""},
      {"linked file listed", u"data.db", false, u"data.db", false, u"data.db"},
  };
  for (const auto& c : cases) {
    // The teacher's own files, outside the add-in folder.
    Write(u"C:\\Mine\\a.jpg");
    Write(u"C:\\Mine\\Sub\\b.jpg");
    Write(u"C:\\Mine.db");
    const std::u16string link = dir + c.link;
    files.CreateFolder(FolderOf(link));
    if (c.folder)
      std::filesystem::create_directory_symlink(files.Resolve(u"C:\\Mine"), files.Resolve(link));
    else
      std::filesystem::create_symlink(files.Resolve(u"C:\\Mine.db"), files.Resolve(link));
    EXPECT_NE(files.GetAttributes(link) & platform::kAttrReparsePoint, 0u) << c.name;
    Write(dir + u"KillFileList.txt", c.list);
    dialogs.answers = {ui::kMbOk};
    EXPECT_TRUE(u.Uninstall()) << c.name;
    for (const char16_t* f : {u"C:\\Mine\\a.jpg", u"C:\\Mine\\Sub\\b.jpg", u"C:\\Mine.db"})
      EXPECT_TRUE(files.FileExists(f)) << c.name << " " << ToUtf8(f);
    EXPECT_EQ(u.Refused().size(), c.refused ? 1u : 0u) << c.name;
    if (*c.linkGone) {
      EXPECT_FALSE(files.FileExists(dir + c.linkGone) || files.FolderExists(dir + c.linkGone)) << c.name;
    } else {
      std::filesystem::remove(files.Resolve(link));
    }
    std::filesystem::remove_all(files.Resolve(u"C:\\Help"));
    std::filesystem::remove_all(files.Resolve(dir + u"Help"));
    registered = true;
  }
}

// A program path the code page cannot hold would reach cmd with "?", a wildcard, in it: the
// batch file is not written and the program stays.
TEST_F(UnstallTest, NoBatchForAPathTheCodePageCannotHold) {
  files.CreateFolder(u"C:\\한");
  clsUnstall other{{files, cp, sys.processes(), dialogs, clock}, u"C:\\한\\uninstall.exe"};
  other.bDeleteSelf = true;
  other.Unload();
  EXPECT_TRUE(files.ListFolder(u"C:\\한").empty());
  EXPECT_TRUE(Started().empty());
}

}  // namespace
}  // namespace tarnwick
