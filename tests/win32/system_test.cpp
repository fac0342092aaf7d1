// The Windows system services: registry, processes and their arguments, clipboard, screen, HTTP.
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/text.h"
#include "host/Registration.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/WinApi.h"
#include "tests/support/TempFolder.h"
#include "tests/win32/ErrorCode.h"

namespace tarnwick {
namespace {

using platform::sys::RegistryRoot;
using platform::sys::RegistryValue;

class RegistryTest : public ::testing::Test {
 protected:
  // The destructor removes kBase and everything under it from the current user's hive, so keys
  // made by a test are cleared even when an ASSERT ends the test body early.
  ~RegistryTest() override { registry.DeleteKey(RegistryRoot::kCurrentUser, kBase); }
  static constexpr std::u16string_view kBase = u"Software\\TarnwickTest";
  win32::Win32Registry registry;
};

// One key path exercises text, default and integer values, then lookups that miss, and finally
// deleting the whole tree.
TEST_F(RegistryTest, KeysAndValues) {
  const std::u16string key = std::u16string(kBase) + u"\\a\\b";
  registry.CreateKey(RegistryRoot::kCurrentUser, key);
  registry.SetValue(RegistryRoot::kCurrentUser, key, u"Text", std::u16string(u"优秀的化学编排软件"));
  registry.SetValue(RegistryRoot::kCurrentUser, key, u"", std::u16string(u"default"));
  registry.SetValue(RegistryRoot::kCurrentUser, key, u"Number", int32_t{-3});
  // Value names are matched without regard to case: the value was stored as "Text" and is read
  // back as "text".
  EXPECT_EQ(registry.GetValue(RegistryRoot::kCurrentUser, key, u"text"),
            RegistryValue(u"优秀的化学编排软件"));
  EXPECT_EQ(registry.GetValue(RegistryRoot::kCurrentUser, key, u""), RegistryValue(u"default"));
  EXPECT_EQ(registry.GetValue(RegistryRoot::kCurrentUser, key, u"Number"), RegistryValue(int32_t{-3}));
  EXPECT_EQ(registry.GetValue(RegistryRoot::kCurrentUser, key, u"none"), std::nullopt);
  // Key paths ignore case too: the tree was made as "\a\b", and listing "\A" still finds "b".
  EXPECT_EQ(registry.SubKeys(RegistryRoot::kCurrentUser, std::u16string(kBase) + u"\\A"),
            std::vector<std::u16string>{u"b"});
  // Three names: "Text", the empty default name, and "Number".
  EXPECT_EQ(registry.ValueNames(RegistryRoot::kCurrentUser, key).size(), 3u);
  // SetValue does not create a missing key; writing under "\none" fails with kErrPathNotFound.
  EXPECT_EQ(CodeOf([&] { registry.SetValue(RegistryRoot::kCurrentUser, key + u"\\none", u"x", int32_t{1}); }),
            kErrPathNotFound);
  // A whole tree goes at once.
  EXPECT_TRUE(registry.DeleteKey(RegistryRoot::kCurrentUser, std::u16string(kBase) + u"\\a"));
  EXPECT_FALSE(registry.KeyExists(RegistryRoot::kCurrentUser, key));
  // Deleting a key that no longer exists returns false rather than throwing.
  EXPECT_FALSE(registry.DeleteKey(RegistryRoot::kCurrentUser, std::u16string(kBase) + u"\\a"));
  // An empty path is rejected with a PlatformError.
  EXPECT_THROW(registry.DeleteKey(RegistryRoot::kCurrentUser, u""), PlatformError);
}

TEST_F(RegistryTest, PerUserClassesAreTheUsersSoftwareClasses) {
  // With true, the classes root is written to the current user's Software\Classes, and the plain
  // registry object checks the result there.
  win32::Win32Registry perUser(true);
  perUser.CreateKey(RegistryRoot::kClassesRoot, u"TarnwickTest.Class");
  EXPECT_TRUE(registry.KeyExists(RegistryRoot::kCurrentUser, u"Software\\Classes\\TarnwickTest.Class"));
  EXPECT_TRUE(perUser.DeleteKey(RegistryRoot::kClassesRoot, u"TarnwickTest.Class"));
  EXPECT_FALSE(registry.KeyExists(RegistryRoot::kCurrentUser, u"Software\\Classes\\TarnwickTest.Class"));
}

TEST_F(RegistryTest, SelfRegistrationWritesAndRemovesTheClassAndWordsKey) {
  const std::u16string addin = u"Software\\Microsoft\\Office\\Word\\Addins\\Quillon.Connect";
  const std::u16string clsid = u"Software\\Classes\\CLSID\\" + std::u16string(kConnectClsid);
  const std::u16string server = clsid + u"\\InprocServer32";
  const std::u16string progId = u"Software\\Classes\\Quillon.Connect";
  const auto user = RegistryRoot::kCurrentUser, machine = RegistryRoot::kLocalMachine;
  // With a full administrator token the class goes among the machine's classes too.
  for (const bool perMachine : {false, true}) {
    // Without a full administrator token only the per-user pass runs.
    if (perMachine && !win32::HasFullAdministratorToken()) continue;  // the machine's keys need it
    RegisterServer(registry, u"C:\\Program Files\\Velmora\\Tarnwick.dll", perMachine);
    EXPECT_EQ(registry.GetValue(user, addin, u"FriendlyName"), RegistryValue(u"Velmora"));
    EXPECT_EQ(registry.GetValue(user, addin, u"Description"), RegistryValue(u"优秀的化学编排软件"));
    EXPECT_EQ(registry.GetValue(user, addin, u"LoadBehavior"), RegistryValue(int32_t{3}));
    for (const auto root : {user, machine}) {
      // The user's keys are expected on both passes, the machine's only when perMachine is set.
      // For example, on the false pass every machine lookup must be nullopt.
      const bool wanted = root == user || perMachine;
      EXPECT_EQ(
          registry.GetValue(root, server, u""),
          wanted ? std::optional(RegistryValue(u"C:\\Program Files\\Velmora\\Tarnwick.dll")) : std::nullopt);
      EXPECT_EQ(registry.GetValue(root, server, u"ThreadingModel"),
                wanted ? std::optional(RegistryValue(u"Apartment")) : std::nullopt);
      EXPECT_EQ(registry.GetValue(root, progId + u"\\CLSID", u""),
                wanted ? std::optional(RegistryValue(std::u16string(kConnectClsid))) : std::nullopt);
    }
    UnregisterServer(registry);
    // The second call finds nothing left to remove and must still succeed.
    UnregisterServer(registry);  // already gone: no error
    EXPECT_FALSE(registry.KeyExists(user, addin));
    for (const auto root : {user, machine}) {
      EXPECT_FALSE(registry.KeyExists(root, progId));
      EXPECT_FALSE(registry.KeyExists(root, clsid));
    }
  }
}

// A 64-bit Windows keeps each bitness's CLSID keys apart and shares the ProgID and Word's key:
// unregistering one library leaves those while the other's class is still registered. (The
// machine's classes: Wine keeps the user's CLSID keys in one place for both bitnesses.)
TEST_F(RegistryTest, UnregisteringOneBitnessKeepsWhatTheOtherNeeds) {
  // A second registry view exists for a 64-bit process, or for a 32-bit process running under
  // WOW64 on 64-bit Windows.
  const bool otherView = sizeof(void*) == 8 || win32::Win32Processes().IsWow64();
  if (!otherView) GTEST_SKIP() << "a 32-bit Windows has one view";
  if (!win32::HasFullAdministratorToken()) GTEST_SKIP() << "the machine's classes need administrator rights";
  // Selects the view opposite this process's own: a 64-bit build writes to the 32-bit view, and a
  // 32-bit build to the 64-bit view.
  const REGSAM other = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
  const std::wstring clsid = L"Software\\Classes\\CLSID\\" + win32::Wide(kConnectClsid);
  const std::wstring server = clsid + L"\\InprocServer32";
  HKEY key = nullptr;
  // Raw Win32 calls place an InprocServer32 key in the other view, as if the other bitness's
  // library were registered.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, server.c_str(), 0, nullptr, 0, KEY_WRITE | other, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  const std::u16string addin = u"Software\\Microsoft\\Office\\Word\\Addins\\Quillon.Connect";
  const std::u16string progId = u"Software\\Classes\\Quillon.Connect";
  const auto user = RegistryRoot::kCurrentUser, machine = RegistryRoot::kLocalMachine;
  RegisterServer(registry, u"C:\\Velmora\\Tarnwick.dll", true);
  UnregisterServer(registry);
  // Only this view's CLSID is removed; the other view's server key stays, and so do the shared
  // Word add-in key and the ProgID in both hives.
  EXPECT_FALSE(registry.KeyExists(machine, win32::Narrow16(clsid)));
  EXPECT_TRUE(registry.KeyExistsInOtherView(machine, win32::Narrow16(server)));
  EXPECT_TRUE(registry.KeyExists(user, addin));
  EXPECT_TRUE(registry.KeyExists(user, progId));
  EXPECT_TRUE(registry.KeyExists(machine, progId));
  // The subkey is deleted before its parent because RegDeleteKeyExW removes only keys that have no
  // subkeys.
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, server.c_str(), other, 0);
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, clsid.c_str(), other, 0);
  // With the other bitness's class gone, unregistering now also removes the shared keys.
  UnregisterServer(registry);
  EXPECT_FALSE(registry.KeyExists(user, addin));
  EXPECT_FALSE(registry.KeyExists(user, progId));
  EXPECT_FALSE(registry.KeyExists(machine, progId));
}

TEST(Processes, ArgumentsArriveAsTheyWereGiven) {
  const std::vector<std::u16string> cases = {
      u"plain",     u"two words", u"", u"q\"uote", u"back\\", u"back\\\\\"x", u"C:\\Program Files\\Velmora\\",
      u"中文 空格", u"a&b|c>d"};
  for (const auto& arg : cases) {
    const auto split = win32::SplitCommandLine(u"prog.exe " + win32::QuoteArgument(arg));
    ASSERT_EQ(split.size(), 2u) << ToUtf8(arg);
    EXPECT_EQ(split[1], arg);
  }
  // Quotes are added only when needed, so "plain" and "back\" come back as they went in.
  EXPECT_EQ(win32::QuoteArgument(u"plain"), u"plain");
  EXPECT_EQ(win32::QuoteArgument(u"back\\"), u"back\\");
  // With quotes added, the trailing backslash is doubled, so "a b\" becomes "a b\\" and the
  // closing quote is not taken as escaped.
  EXPECT_EQ(win32::QuoteArgument(u"a b\\"), u"\"a b\\\\\"");
}

// The test program started again with --echo-args writes its arguments and ends with 7 (see
// test_main.cpp): the program runs without a shell, so "&" and ">" are nothing but characters.
TEST(Processes, AStartedProgramGetsItsArgumentsAndItsExitCodeComesBack) {
  testing::TempFolder temp;
  win32::Win32Processes processes;
  const std::wstring out = temp.path().wstring() + L"\\args.txt";
  const std::u16string outPath(out.begin(), out.end());
  const std::vector<std::u16string> args = {u"--echo-args", outPath,           u"two words",
                                            u"q\"uote",     u"x & echo y > z", u"化学\\"};
  const int32_t pid = processes.Shell(win32::CommandLineOf(processes.ModuleFileName(), args),
                                      platform::sys::WindowStyle::kHide);
  // WaitForExit returns the child's exit code.
  EXPECT_EQ(processes.WaitForExit(pid), 7);
  // A pid can be waited on only once; a second wait fails with kErrInvalidArgument.
  EXPECT_EQ(CodeOf([&] { processes.WaitForExit(pid); }), kErrInvalidArgument);
  win32::Win32FileSystem fs;
  // The file holds every argument after the output path, each followed by a newline; "--echo-args"
  // and the path itself are not written.
  EXPECT_EQ(FromUtf8(fs.ReadBytes(outPath)), u"two words\nq\"uote\nx & echo y > z\n化学\\\n");
  EXPECT_EQ(CodeOf([&] { processes.Shell(u"C:\\no\\such\\program.exe", platform::sys::WindowStyle::kHide); }),
            kErrFileNotFound);
}

TEST(Processes, WhatTheProgramKnowsOfItself) {
  win32::Win32Processes processes;
  // LCase makes the check independent of how the path's letters are cased.
  EXPECT_TRUE(EndsWith(LCase(processes.ModuleFileName()), u"test_platform.exe"));
  SetEnvironmentVariableW(L"TARNWICK_TEST_VAR", L"化学");
  // Environment lookups ignore case.
  EXPECT_EQ(processes.Environ(u"tarnwick_test_var"), std::u16string(u"化学"));
  EXPECT_EQ(processes.Environ(u"TARNWICK_NO_SUCH_VAR"), std::nullopt);
  // IsWow64 must be true exactly when this is a 32-bit process and Windows has set
  // PROCESSOR_ARCHITEW6432, which it does for WOW64 processes.
  EXPECT_EQ(processes.IsWow64(),
            sizeof(void*) == 4 && processes.Environ(u"PROCESSOR_ARCHITEW6432").has_value());
}

// TEMP often holds short names (C:\\Users\\ADMINI~1\\...), the program's path long ones.
TEST(Processes, TheTemporaryFolderHasLongNames) {
  win32::Win32Processes processes;
  testing::TempFolder folder;
  // A non-ASCII name with a space makes the folder's short form differ from its long one.
  const std::wstring longPath = folder.path().wstring() + L"\\长的文件夹 name";
  ASSERT_TRUE(CreateDirectoryW(longPath.c_str(), nullptr));
  wchar_t shortPath[MAX_PATH] = {};
  ASSERT_NE(GetShortPathNameW(longPath.c_str(), shortPath, MAX_PATH), 0u);
  wchar_t tmp[MAX_PATH] = {};
  GetEnvironmentVariableW(L"TMP", tmp, MAX_PATH);
  // TMP is saved, then pointed at the short form with a trailing backslash.
  SetEnvironmentVariableW(L"TMP", (std::wstring(shortPath) + L"\\").c_str());
  const std::u16string got = processes.TemporaryFolder();
  // TMP is restored before any assertion, so later tests see it unchanged; a null value removes
  // the variable when it was unset before.
  SetEnvironmentVariableW(L"TMP", tmp[0] ? tmp : nullptr);
  RemoveDirectoryW(longPath.c_str());
  // TemporaryFolder must expand the short name to the long one and drop the trailing backslash;
  // the comparison ignores case.
  EXPECT_TRUE(EqualsNoCase(got, win32::Narrow16(longPath)))
      << ToUtf8(got) << " short " << ToUtf8(win32::Narrow16(shortPath));
}

TEST(Clipboard, TextAndRtfTogether) {
  win32::Win32Clipboard clipboard;
  // After Clear, Has reports no text and GetText returns nullopt rather than an empty string.
  clipboard.Clear();
  EXPECT_FALSE(clipboard.Has(platform::ClipFormat::kText));
  EXPECT_EQ(clipboard.GetText(), std::nullopt);
  clipboard.SetText(u"H₂O 化学");
  // Setting RTF after text keeps the text, so both formats are present together.
  clipboard.SetRtf("{\\rtf1 H{\\sub 2}O}");
  EXPECT_TRUE(clipboard.Has(platform::ClipFormat::kText));
  EXPECT_TRUE(clipboard.Has(platform::ClipFormat::kRtf));
  EXPECT_EQ(clipboard.GetText(), std::u16string(u"H₂O 化学"));
  EXPECT_EQ(clipboard.GetRtf(), std::string("{\\rtf1 H{\\sub 2}O}"));
  clipboard.Clear();
  // Clear removes every format, including RTF.
  EXPECT_FALSE(clipboard.Has(platform::ClipFormat::kRtf));
}

TEST(Screen, MetricsAgree) {
  win32::Win32Screen screen;
  ASSERT_GT(screen.DpiX(), 0);
  // Twips per pixel are 1440 divided by the DPI, so 96 DPI gives 15 twips per pixel, and 15 × 96 =
  // 1440.
  EXPECT_DOUBLE_EQ(screen.TwipsPerPixelX() * screen.DpiX(), 1440.0);
}

TEST(Http, BadAddressesAreErrorsNotResponses) {
  win32::Win32Http http;
  // A malformed address and a non-HTTP scheme both fail with kErrInvalidArgument before any
  // connection is made.
  EXPECT_EQ(CodeOf([&] { http.Get(u"not an address", 2000); }), kErrInvalidArgument);
  EXPECT_EQ(CodeOf([&] { http.Get(u"ftp://example.invalid/x", 2000); }), kErrInvalidArgument);
  EXPECT_NE(CodeOf([&] { http.Get(u"http://127.0.0.1:1/", 2000); }), 0);  // nothing listens there
}

// scripts/test-windows serves a folder over HTTP on this machine and names it here.
TEST(Http, FetchesWholeBodiesAndReportsStatus) {
  win32::Win32Processes processes;
  // The server's base address comes from TARNWICK_TEST_HTTP; when it is unset the test is skipped.
  const auto base = processes.Environ(u"TARNWICK_TEST_HTTP");
  if (!base) GTEST_SKIP() << "no test server";
  win32::Win32Http http;
  const auto page = http.Get(*base + u"/version.txt", 5000);
  EXPECT_EQ(page.status, 200);
  // A 100000-character run followed by "\n3.1" checks that the body is read to its end.
  EXPECT_EQ(page.body, std::string(100000, 'v') + "\n3.1");
  // A missing page comes back as a response with status 404 instead of an error.
  EXPECT_EQ(http.Get(*base + u"/missing.txt", 5000).status, 404);
}

}  // namespace
}  // namespace tarnwick
