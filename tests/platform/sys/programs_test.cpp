/*
 * Tests the simulated Windows programs installed onto a SimSystem: regsvr32 calling a library's
 * two callbacks, programs that Shell only queues until RunRound runs them and that lock their
 * executable while running, batch files that retry and delete themselves, and cmd's del and rd
 * honouring file attributes. The fixture joins a SimFileSystem rooted in a temporary folder, a
 * code page and the system. It then registers a library whose callbacks record the path they got
 * and return a result the test chooses. Each run goes through Shell, which returns a process id,
 * and WaitForExit, which turns that id into the exit code.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/text.h"
#include "platform/files.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/sys/SimWindowsPrograms.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::sim {
namespace {

using platform::sys::WindowStyle;

// A program that runs until its test ends it, as a program with a window open does.
class Waiting final : public SimProgram {
 public:
  // Keeps a pointer to the test's flag, so the test decides when the program stops; the flag must
  // outlive the program.
  explicit Waiting(bool* open) : open_(open) {}
  void Run() override {}
  // Reads the flag on every call, so clearing it ends the program at the next round.
  bool Running() const override { return *open_; }
  // A fixed code lets the test recognise this program's exit in WaitForExit.
  int32_t ExitCode() const override { return 7; }

 private:
  bool* open_;
};

class ProgramsTest : public ::testing::Test {
 protected:
  // The library file has to exist on the simulated disk, so the folder and a two-byte file are
  // made before AddLibrary ties the path to its two callbacks.
  ProgramsTest() {
    InstallWindowsPrograms(sys, files, cp);
    files.CreateFolder(u"C:\\Program Files\\Velmora");
    files.WriteBytes(kLib, "MZ");
    // The first callback stores the path it receives and the second clears it, so afterwards
    // `registered` shows whether registering or unregistering ran; both return `result`, which
    // each case sets beforehand.
    sys.processes().AddLibrary(kLib, {[this](std::u16string_view file) {
                                        registered = std::u16string(file);
                                        return result;
                                      },
                                      [this] {
                                        registered.clear();
                                        return result;
                                      }});
  }
  // Starts the command hidden and blocks until it ends, returning its exit code.
  int32_t RunAndWait(std::u16string_view line) {
    return sys.processes().WaitForExit(sys.processes().Shell(line, WindowStyle::kHide));
  }
  void WriteBatch(std::u16string_view text) {
    // Writes the one batch file the tests run, through the code page `cp`.
    platform::WriteAnsiText(files, cp, u"C:\\Program Files\\Velmora\\x.bat", text);
  }

  static constexpr char16_t kLib[] = u"C:\\Program Files\\Velmora\\Tarnwick.dll";
  testing::TempFolder temp;
  SimFileSystem files{temp.path()};
  SimCodePage cp;
  SimSystem sys{&files};
  // Path last given to the register callback, emptied by the unregister callback.
  std::u16string registered;
  // Value both callbacks return.
  int32_t result = 0;
};

TEST_F(ProgramsTest, Regsvr32CallsTheLibrarysEntryPoints) {
  // Each case gives the command, what the entry point returns, the expected exit code and what
  // `registered` holds afterwards. Unregistering through a differently cased path still finds the
  // library and clears `registered`. An entry point returning -1 gives exit 5 after the path was
  // passed. A file not found or a program that is not a library gives 3, and no file argument
  // gives 1.
  const struct {
    const char16_t* line;
    int32_t entryResult;
    int32_t exit;
    const char16_t* registered;
  } cases[] = {
      {u"C:\\Windows\\System32\\regsvr32.exe /s \"C:\\Program Files\\Velmora\\Tarnwick.dll\"", 0, 0, kLib},
      {u"C:\\Windows\\SysWOW64\\regsvr32.exe /u /s \"C:\\program files\\velmora\\TARNWICK.DLL\"", 0, 0, u""},
      {u"C:\\Windows\\System32\\regsvr32.exe /s \"C:\\Program Files\\Velmora\\Tarnwick.dll\"", -1, 5, kLib},
      // The bare name is looked for in the current folder, which is not the add-in's.
      {u"C:\\Windows\\System32\\regsvr32.exe /s Tarnwick.dll", 0, 3, u""},
      {u"C:\\Windows\\System32\\regsvr32.exe /s C:\\Windows\\System32\\cmd.exe", 0, 3, u""},
      {u"C:\\Windows\\System32\\regsvr32.exe /s", 0, 1, u""},
  };
  for (const auto& c : cases) {
    registered.clear();
    // Set before the run so the callback returns this case's value.
    result = c.entryResult;
    EXPECT_EQ(RunAndWait(c.line), c.exit) << ToUtf8(c.line);
    EXPECT_EQ(registered, c.registered) << ToUtf8(c.line);
  }
  files.DeleteFile(kLib);  // a deleted library can no longer be unregistered
  // The same exit 3 as the unfound bare name above.
  EXPECT_EQ(
      RunAndWait(u"C:\\Windows\\System32\\regsvr32.exe /u /s \"C:\\Program Files\\Velmora\\Tarnwick.dll\""),
      3);
}

// A program mapped with AddProgram can be started only once its file exists; Shell queues it, and
// its factory runs with the arguments at the next RunRound.
TEST_F(ProgramsTest, ProgramsRunBesideTheirStarterAndHoldTheirFile) {
  bool open = true;
  const std::u16string exe = u"C:\\Program Files\\Velmora\\uninstall.exe";
  auto& p = sys.processes();
  std::u16string args;
  p.AddProgram(exe, [&](const SimProgramStart& s) {
    args = s.commandLine;
    return std::make_unique<Waiting>(&open);
  });
  EXPECT_THROW(p.Shell(u"\"" + exe + u"\"", WindowStyle::kNormalFocus), PlatformError);  // no file yet
  files.WriteBytes(exe, "MZ");
  // The two spaces after the quoted path are dropped from commandLine, as the check below shows.
  const int32_t pid = p.Shell(u"\"" + exe + u"\"  INSTALL now", WindowStyle::kNormalFocus);
  EXPECT_TRUE(args.empty());  // only queued
  // True here because Waiting still reports Running.
  EXPECT_TRUE(p.RunRound());
  EXPECT_EQ(args, u"INSTALL now");
  EXPECT_TRUE(p.IsRunning(pid));
  // A running program holds its file, so deleting it fails until the program ends.
  EXPECT_THROW(files.DeleteFile(exe), PlatformError);
  open = false;
  EXPECT_FALSE(p.RunRound());
  EXPECT_EQ(p.WaitForExit(pid), 7);
  EXPECT_THROW(p.WaitForExit(pid), PlatformError);  // already waited for
  // Once the process has ended and been waited for, its file can be deleted.
  files.DeleteFile(exe);
  // A program the machine only records cannot be waited for.
  EXPECT_THROW(p.WaitForExit(p.Shell(u"hh.exe x.chm", WindowStyle::kNormalFocus)), PlatformError);
}

// The self-deleting batch: it retries while the program's file is in use, and ends by deleting
// itself; paths with spaces and percent signs are quoted and doubled.
TEST_F(ProgramsTest, BatchWaitsForTheProgramThenDeletesItAndItself) {
  // The percent sign in this folder name appears doubled as %% inside the batch, so cmd does not
  // read it as a variable.
  files.CreateFolder(u"C:\\100% sure");
  const std::u16string exe = u"C:\\100% sure\\uninstall.exe";
  files.WriteBytes(exe, "MZ");
  // Marks the file in use so the batch's del fails and it goes back to :wait.
  files.SetInUse(exe, true);
  WriteBatch(
      u"@echo off\r\nset /a n=0\r\n:wait\r\ndel \"C:\\100%% sure\\uninstall.exe\" 2>nul\r\n"
      u"if not exist \"C:\\100%% sure\\uninstall.exe\" goto done\r\nset /a n+=1\r\n"
      u"if %n% geq 3 goto done\r\nping -n 2 127.0.0.1 >nul\r\ngoto wait\r\n:done\r\ndel \"%~f0\"");
  auto& p = sys.processes();
  const int32_t pid = p.Shell(u"\"C:\\Program Files\\Velmora\\x.bat\"", WindowStyle::kMinimizedFocus);
  // The first round leaves the batch running and the file present, since del cannot remove a file
  // in use.
  EXPECT_TRUE(p.RunRound());
  EXPECT_TRUE(p.IsRunning(pid));
  EXPECT_TRUE(files.FileExists(exe));
  // With the file free, the next round's del succeeds, the batch jumps to :done and deletes itself
  // through %~f0, so RunRound reports nothing left running.
  files.SetInUse(exe, false);
  EXPECT_FALSE(p.RunRound());
  EXPECT_FALSE(files.FileExists(exe));
  EXPECT_FALSE(files.FileExists(u"C:\\Program Files\\Velmora\\x.bat"));

  // A file that stays in use: the batch gives up after its tries and still removes itself.
  files.WriteBytes(exe, "MZ");
  files.SetInUse(exe, true);
  WriteBatch(
      u"set /a n=0\r\n:wait\r\ndel \"C:\\100%% sure\\uninstall.exe\"\r\nif not exist \"C:\\100%% sure\\"
      u"uninstall.exe\" goto done\r\nset /a n+=1\r\nif %n% geq 3 goto done\r\ntimeout /t 1 /nobreak >nul\r\n"
      u"goto wait\r\n:done\r\ndel \"%~f0\"\r\necho never");
  // Exit 0 with the executable still present shows the batch stopped retrying once n reached 3.
  EXPECT_EQ(RunAndWait(u"\"C:\\Program Files\\Velmora\\x.bat\""), 0);
  EXPECT_TRUE(files.FileExists(exe));
  EXPECT_FALSE(files.FileExists(u"C:\\Program Files\\Velmora\\x.bat"));
}

// A wildcard del skips read-only and hidden files and del /f removes a read-only one. Plain rd
// leaves a full folder, while rd /s /q removes the tree even with a read-only file inside. An
// unknown command under cmd /c still exits 0, and exit /b sets a batch's exit code.
TEST_F(ProgramsTest, CmdDelAndRdFollowAttributes) {
  files.CreateFolder(u"C:\\t\\Pic\\sub");
  for (const char16_t* f : {u"C:\\t\\a.txt", u"C:\\t\\ro.txt", u"C:\\t\\hid.txt", u"C:\\t\\Pic\\1.jpg",
                            u"C:\\t\\Pic\\sub\\2.jpg"})
    files.WriteBytes(f, "x");
  files.SetAttributes(u"C:\\t\\ro.txt", platform::kAttrReadOnly);
  files.SetAttributes(u"C:\\t\\hid.txt", platform::kAttrHidden);
  files.SetAttributes(u"C:\\t\\Pic\\1.jpg", platform::kAttrReadOnly);
  EXPECT_EQ(RunAndWait(u"C:\\Windows\\System32\\cmd.exe /c del C:\\t\\*.txt"), 0);
  // The expected order puts Pic between hid.txt and ro.txt, ignoring case.
  EXPECT_EQ(files.ListFolder(u"C:\\t"), (std::vector<std::u16string>{u"hid.txt", u"Pic", u"ro.txt"}));
  RunAndWait(u"C:\\Windows\\System32\\cmd.exe /c del /f C:\\t\\ro.txt");
  EXPECT_FALSE(files.FileExists(u"C:\\t\\ro.txt"));
  EXPECT_EQ(RunAndWait(u"C:\\Windows\\System32\\cmd.exe /c rd C:\\t\\Pic"),
            0);  // rd alone leaves a full folder
  EXPECT_TRUE(files.FolderExists(u"C:\\t\\Pic"));
  // Removes the read-only 1.jpg and the nested sub folder as well.
  RunAndWait(u"C:\\Windows\\System32\\cmd.exe /c rd /s /q \"C:\\t\\Pic\"");
  EXPECT_FALSE(files.FolderExists(u"C:\\t\\Pic"));
  EXPECT_EQ(RunAndWait(u"C:\\Windows\\System32\\cmd.exe /c nosuchcommand"), 0);
  WriteBatch(u"exit /b 4");
  EXPECT_EQ(RunAndWait(u"\"C:\\Program Files\\Velmora\\x.bat\""), 4);
}

}  // namespace
}  // namespace tarnwick::sim
