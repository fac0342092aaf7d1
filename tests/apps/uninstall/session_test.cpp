/*
 * Checks the session verbs that act on the machine rather than on Word, running each script in a
 * new SimSession with NoAddin on one shared simulated machine. The library's register entry point
 * writes the keys expect-registered looks for, and the uninstall program runs it when given
 * INSTALL. Files and registry persist between runs, so later scripts see what earlier ones wrote.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "apps/simhost/NoAddin.h"
#include "apps/simhost/SimSession.h"
#include "apps/simhost/SimUninstall.h"
#include "platform/sim/SimMachine.h"
#include "platform/sim/sys/SimWindowsPrograms.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::sim {
namespace {

namespace sys = platform::sys;

constexpr char16_t kLibrary[] = u"C:\\Program Files\\Velmora\\Tarnwick.dll";

// The machine verbs of a session, each with a script that passes and one that fails.
TEST(SessionMachineVerbs, CheckFilesAndTheRegistration) {
  testing::TempFolder tmp;
  SimMachine m(tmp.path(), kLibrary);
  InstallWindowsPrograms(m.sys, m.files, m.codePage);
  auto& reg = m.sys.registry();
  // The register entry point creates the class key, the ProgID's CLSID value and Word's add-in key
  // with LoadBehavior, all under the current user; unregister does nothing and reports success.
  m.sys.processes().AddLibrary(
      kLibrary,
      {[&](std::u16string_view) {
         reg.CreateKey(sys::RegistryRoot::kCurrentUser, u"Software\\Classes\\CLSID\\{C}\\InprocServer32");
         reg.CreateKey(sys::RegistryRoot::kCurrentUser, u"Software\\Classes\\Quillon.Connect\\CLSID");
         reg.SetValue(sys::RegistryRoot::kCurrentUser, u"Software\\Classes\\Quillon.Connect\\CLSID", u"",
                      std::u16string(u"{C}"));
         reg.CreateKey(sys::RegistryRoot::kCurrentUser,
                       u"Software\\Microsoft\\Office\\Word\\Addins\\Quillon.Connect");
         reg.SetValue(sys::RegistryRoot::kCurrentUser,
                      u"Software\\Microsoft\\Office\\Word\\Addins\\Quillon.Connect", u"LoadBehavior",
                      int32_t{3});
         return 0;
       },
       [] { return 0; }});
  AddUninstallProgram(m.sys, m.files, m.codePage, m.ui.dialogs(), m.ui.clock(),
                      u"C:\\Program Files\\Velmora\\uninstall.exe");
  m.files.CreateFolder(u"C:\\Program Files\\Velmora");
  m.files.WriteBytes(kLibrary, "MZ");
  m.files.WriteBytes(u"C:\\Program Files\\Velmora\\uninstall.exe", "MZ");
  NoAddin none;
  // errors, when given, receives the session's err_ text, so a caller can check what a failure
  // said.
  const auto run = [&](const std::string& script, std::string* errors = nullptr) {
    std::ostringstream out, err;
    SimSession session(m, none, out, err);
    session.Start();
    std::istringstream in(script);
    const int status = session.Run(in);
    session.Finish();
    if (errors) *errors = err.str();
    return status;
  };
  // A path like Pic/a.txt is resolved inside the add-in folder. expect-file matches a full path
  // given in other case, PIC\A.TXT. run uninstall.exe INSTALL registers, and the second check
  // passes.
  EXPECT_EQ(run("expect-not-registered\n"
                "write-file Pic/a.txt \"氢\\n氧\"\n"
                "expect-file Pic\n"
                "expect-file \"C:\\\\Program Files\\\\Velmora\\\\PIC\\\\A.TXT\" \"氢\\n氧\"\n"
                "expect-no-file Pic/b.txt\n"
                "run uninstall.exe INSTALL\n"
                "expect-registered\n"),
            0);
  // The exact bytes are checked, so the encoding and line ending that write-file uses are fixed by
  // this test.
  EXPECT_EQ(m.files.ReadBytes(u"C:\\Program Files\\Velmora\\Pic\\a.txt"), "\xC7\xE2\r\n\xD1\xF5");
  std::string errors;
  // A content mismatch fails with status 1 and reports the file's actual text after "got: ".
  EXPECT_EQ(run("expect-file Pic/a.txt \"氢\"\n", &errors), 1);
  EXPECT_NE(errors.find("got: 氢"), std::string::npos) << errors;
  EXPECT_EQ(run("expect-no-file Pic\n"), 1);
  EXPECT_EQ(run("expect-file Pic/b.txt\n"), 1);
  EXPECT_EQ(run("expect-not-registered\n"), 1);
  // A program that is not there cannot run, which is status 2.
  EXPECT_EQ(run("run missing.exe\n"), 2);
  EXPECT_EQ(run("new\nrestart-word\nexpect-registered\n"), SimSession::kRestartWord);
}

}  // namespace
}  // namespace tarnwick::sim
