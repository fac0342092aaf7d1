/*
 * Tests the simulated system services. File dialogs answer from a queue and check the request's
 * flags and buffer size. The process list records started programs, runs mapped ones as real host
 * processes and splits command lines. SimSystem is one object that hands out its registry and
 * screen through the System interface.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/error.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/sim/sys/SimSystem.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::sim {
namespace {

using namespace platform::sys;

TEST(FileDialogsTest, OpenRefusesMissingFilesAndLongPathsFail) {
  testing::TempFolder tmp;
  std::filesystem::create_directories(tmp.path() / "C" / "db");
  std::ofstream(tmp.path() / "C" / "db" / "VLEQ.mdb") << "x";
  SimFileSystem fs(tmp.path());
  SimFileDialogs dialogs(&fs);
  FileDialogRequest open;
  open.title = u"选择";
  open.flags = kOfnFileMustExist | kOfnPathMustExist;
  open.bufferSize = 255;
  dialogs.QueueAnswer(u"C:\\db\\missing.mdb");
  dialogs.QueueAnswer(u"C:\\db\\vleq.mdb");
  // The missing file is refused under kOfnFileMustExist and the next queued answer is returned as
  // it was queued, with the casing it was given.
  EXPECT_EQ(dialogs.Show(open), u"C:\\db\\vleq.mdb");
  EXPECT_EQ(dialogs.Show(open), std::nullopt);  // nothing queued: cancelled
  // This 263-character path cannot fit the 255-character buffer, so the save dialog gives nullopt
  // as if cancelled.
  dialogs.QueueAnswer(u"C:\\" + std::u16string(260, u'a'));
  FileDialogRequest save;
  save.save = true;
  save.bufferSize = 255;
  EXPECT_EQ(dialogs.Show(save), std::nullopt);
  save.initialFile = std::u16string(255, u'b');
  // An initial file as long as the buffer makes Show throw; only the three dialogs that opened are
  // recorded.
  EXPECT_THROW(dialogs.Show(save), PlatformError);
  EXPECT_EQ(dialogs.Shown().size(), 3u);
}

TEST(ProcessesTest, ProgramsAreRecordedWithTheirWindowStyle) {
  SimProcesses p;
  p.SetEnviron(u"SystemRoot", u"C:\\Windows");
  // Environment names ignore case.
  EXPECT_EQ(p.Environ(u"SYSTEMROOT"), u"C:\\Windows");
  p.Shell(u"C:\\Tarnwick\\uninstall.exe", WindowStyle::kMinimizedFocus);
  // A ShellExecute result above 32 means success, as on Windows.
  EXPECT_GT(p.ShellExecute(0, u"", u"http://example.invalid/post/21.html", u"", u"", kSwShowNormal), 32);
  ASSERT_EQ(p.Started().size(), 2u);
  EXPECT_EQ(p.Started()[0].style, WindowStyle::kMinimizedFocus);
  EXPECT_TRUE(p.Started()[1].shellExecute);
  EXPECT_THROW(p.Shell(u"  ", WindowStyle::kNormalFocus), PlatformError);
}

TEST(ProcessesTest, MappedProgramsReallyRunWithTheirArguments) {
  SimProcesses p;
  // Maps the Windows path, matched ignoring case, to a host program, so this regsvr32 runs /bin/sh
  // with -c "exit 3" and ends with 3.
  p.RunForReal(u"C:\\Windows\\system32\\regsvr32.exe", "/bin/sh");
  int32_t pid = p.Shell(u"c:\\windows\\SYSTEM32\\regsvr32.exe -c \"exit 3\"", WindowStyle::kHide);
  EXPECT_EQ(p.WaitForExit(pid), 3);
  // A really run program records the pid Shell returned; an unmapped one records 0.
  EXPECT_EQ(p.Started().back().hostPid, pid);
  // Quoted program paths with spaces are one program; unmapped programs are only recorded.
  p.Shell(u"\"C:\\Program Files\\Tarnwick\\uninstall.exe\" now", WindowStyle::kMinimizedFocus);
  EXPECT_EQ(p.Started().back().hostPid, 0);
  // Quotes group words and are removed, runs of spaces separate arguments, and "" gives an empty
  // argument.
  EXPECT_EQ(SimProcesses::SplitCommandLine(u"\"C:\\Program Files\\a.exe\"  x \"y z\" \"\""),
            (std::vector<std::u16string>{u"C:\\Program Files\\a.exe", u"x", u"y z", u""}));
  p.RunForReal(u"C:\\missing.exe", "/nonexistent/program");
  // A mapping to a host file that does not exist makes Shell throw.
  EXPECT_THROW(p.Shell(u"C:\\missing.exe", WindowStyle::kHide), PlatformError);
  EXPECT_THROW(p.WaitForExit(pid), PlatformError);  // already waited for
}

TEST(SystemTest, OneObjectHoldsEveryService) {
  testing::TempFolder tmp;
  // With a registry path given, the first registry change creates that file.
  SimSystem system(nullptr, tmp.path() / "registry.txt");
  platform::sys::System& sys = system;
  system.registry().CreateKey(RegistryRoot::kCurrentUser, u"Software\\Tarnwick");
  EXPECT_TRUE(std::filesystem::exists(tmp.path() / "registry.txt"));
  // 15 twips per pixel is 1440 twips per inch at 96 pixels per inch.
  EXPECT_EQ(sys.screen().TwipsPerPixelX(), 15);
}

}  // namespace
}  // namespace tarnwick::sim
