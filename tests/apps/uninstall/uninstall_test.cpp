/*
 * Tests the uninstall program's logic, clsUnstall, with Window in place of its real window; Window
 * forwards a press of "删除" to the logic. The fixture installs the simulated Windows programs and
 * adds a library whose register and unregister entry points flip registered. It then adds the
 * uninstall program with a window factory that records the window it makes in window. Start
 * launches the program through Shell with a quoted path and arguments, then runs processes until
 * idle so the program has acted before the test checks anything.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "apps/simhost/SimUninstall.h"
#include "base/text.h"
#include "base/winpath.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/sys/SimWindowsPrograms.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::sim {
namespace {

namespace ui = platform::ui;
using platform::sys::WindowStyle;

constexpr char16_t kDir[] = u"C:\\Program Files\\Velmora\\";
constexpr char16_t kExe[] = u"C:\\Program Files\\Velmora\\uninstall.exe";
constexpr char16_t kDll[] = u"C:\\Program Files\\Velmora\\Tarnwick.dll";

// DoEvents and Sleep return at once, so the logic never waits on time.
struct Clock final : ui::Clock {
  void DoEvents() override {}
  void Sleep(int32_t) override {}
};

// What the window does with the program's logic: "删除" runs the removal and, when it ran
// through, the window unloads.
struct Window final : UnstallWindowHandle {
  explicit Window(clsUnstall& l) : logic(l) {}
  bool IsOpen() const override { return open; }
  void PressDelete() {
    // A press is ignored while the logic is busy. If Uninstall reports it did not run through, the
    // window stays open and the logic stays loaded.
    if (logic.IsBusy() || !logic.Uninstall()) return;
    open = false;
    logic.Unload();
  }
  clsUnstall& logic;
  bool open = true;
};

class UninstallProgramTest : public ::testing::Test {
 protected:
  UninstallProgramTest() {
    InstallWindowsPrograms(sys, files, cp);
    sys.processes().AddLibrary(kDll, {[this](std::u16string_view) {
                                        registered = true;
                                        return 0;
                                      },
                                      [this] {
                                        registered = false;
                                        return 0;
                                      }});
    // window stays null unless the program asks for a window, which is how the tests tell the
    // windowless install apart.
    AddUninstallProgram(sys, files, cp, dialogs, clock, kExe, [this](clsUnstall& logic) {
      auto w = std::make_unique<Window>(logic);
      window = w.get();
      return w;
    });
    files.CreateFolder(kDir);
    files.WriteBytes(kExe, "MZ");
  }
  int32_t Start(std::u16string_view arguments) {
    // The program's path contains a space, so it is quoted before the arguments.
    const int32_t pid = sys.processes().Shell(
        u"\"" + std::u16string(kExe) + u"\" " + std::u16string(arguments), WindowStyle::kMinimizedFocus);
    sys.processes().RunUntilIdle();
    return pid;
  }

  testing::TempFolder temp;
  SimFileSystem files{temp.path()};
  SimCodePage cp;
  SimSystem sys{&files};
  testing::ScriptedDialogs dialogs;
  Clock clock;
  Window* window = nullptr;
  bool registered = false;
};

TEST_F(UninstallProgramTest, OnlyInstallInCapitalsInstallsWithoutTheWindow) {
  files.WriteBytes(kDll, "MZ");
  const int32_t pid = Start(u"INSTALL");
  EXPECT_TRUE(registered);
  // The exact argument INSTALL registers, shows the one success message and exits without making a
  // window.
  EXPECT_EQ(window, nullptr);
  EXPECT_FALSE(sys.processes().IsRunning(pid));
  EXPECT_EQ(dialogs.shown, std::vector<std::u16string>{u"恭喜您，Velmora安装成功！"});
  registered = false;
  // Lower-case install is not treated as the install command: the window opens, nothing registers
  // and the process keeps running.
  const int32_t second = Start(u"install");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(registered);
  EXPECT_TRUE(sys.processes().IsRunning(second));  // the window keeps it running
}

// The whole removal on the machine, with the list as shipped: every file and folder an install
// puts in the folder goes, the program is deleted once it has exited, and the folder is left
// empty.
TEST_F(UninstallProgramTest, RemovalWithTheShippedListLeavesTheFolderEmpty) {
  std::ifstream shipped(std::string(TARNWICK_SOURCE_DIR) + "/resources/KillFileList.txt", std::ios::binary);
  files.WriteBytes(u"C:\\Program Files\\Velmora\\KillFileList.txt",
                   std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()));
  const std::u16string list =
      platform::ReadAnsiText(files, cp, u"C:\\Program Files\\Velmora\\KillFileList.txt");
  // The list is split on \r\n. Names without a dot become folders holding a read-only file in a
  // subfolder, so removal must go into subfolders and past the read-only attribute; the others
  // become plain files.
  for (const auto& line : Split(list, u"\r\n")) {
    if (line.empty() || line == u"KillFileList.txt") continue;
    const std::u16string path = std::u16string(kDir) + line;
    if (line.find(u'.') == std::u16string::npos) {
      files.CreateFolder(path + u"\\sub");
      files.WriteBytes(path + u"\\sub\\1.jpg", "x");
      files.SetAttributes(path + u"\\sub\\1.jpg", platform::kAttrReadOnly);
    } else {
      files.WriteBytes(path, "x");
    }
  }
  // Twelve list entries besides the list itself, plus the list and the program, make fourteen.
  EXPECT_EQ(files.ListFolder(kDir).size(), 14u);  // twelve items, the list and the program
  registered = true;
  const int32_t pid = Start(u"");
  ASSERT_NE(window, nullptr);
  // The OK answer is queued before the press so the confirmation the press raises gets it.
  dialogs.answers = {ui::kMbOk};
  window->PressDelete();
  EXPECT_FALSE(registered);
  EXPECT_EQ(dialogs.shown, std::vector<std::u16string>{u"您确认要卸载并删除Velmora全部内容吗?"});
  // Right after the press only the program and the batch file remain; they go once the processes
  // run until idle.
  EXPECT_EQ(files.ListFolder(kDir), (std::vector<std::u16string>{u"uninstall.exe", u"unstall.bat"}));
  sys.processes().RunUntilIdle();
  EXPECT_FALSE(sys.processes().IsRunning(pid));
  EXPECT_TRUE(files.ListFolder(kDir).empty());
}

}  // namespace
}  // namespace tarnwick::sim
