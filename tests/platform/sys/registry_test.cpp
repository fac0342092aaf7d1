/*
 * Tests SimRegistry, which keeps keys and values in memory and, when given a path, writes them to
 * a text file of a header line followed by tab-separated KEY, SZ and DWORD lines, reading that
 * file back when constructed. The tests cover round trips of awkward strings and extreme numbers,
 * and lookups that ignore case but keep the first spelling. They also cover the classes root as a
 * view of the machine root and deleting a key with its subkeys. A damaged file must be refused
 * with its line number and left untouched, and a change whose write fails must be undone in
 * memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/error.h"
#include "base/text.h"
#include "platform/sim/sys/SimRegistry.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::sim {
namespace {

using platform::sys::RegistryRoot;
using platform::sys::RegistryValue;

constexpr std::u16string_view kAddin = u"Software\\Microsoft\\Office\\Word\\Addins\\Quillon.Connect";

// Binary mode keeps the bytes exactly, so the file can be compared with Serialize byte for byte.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RegistryTest, KeysAndValuesSurviveReopeningTheFile) {
  testing::TempFolder tmp;
  auto file = tmp.path() / "registry.txt";
  {
    // This object is destroyed before the file is reopened, so the second registry sees only what
    // reached the disk.
    SimRegistry reg(file);
    reg.CreateKey(RegistryRoot::kCurrentUser, kAddin);
    reg.SetValue(RegistryRoot::kCurrentUser, kAddin, u"FriendlyName", std::u16string(u"Velmora"));
    reg.SetValue(RegistryRoot::kCurrentUser, kAddin, u"Description", std::u16string(u"优秀的化学编排软件"));
    reg.SetValue(RegistryRoot::kCurrentUser, kAddin, u"LoadBehavior", int32_t{3});
    // The default value, named by the empty string, holds a percent sign, a tab and a line break,
    // which the tab- and line-based file cannot hold unchanged.
    reg.SetValue(RegistryRoot::kCurrentUser, kAddin, u"", std::u16string(u"50%\ttab\r\nline"));
    reg.SetValue(RegistryRoot::kCurrentUser, kAddin, u"odd",
                 std::u16string(u"a\xD800z"));  // unpaired surrogate
    // Written as -2147483647 - 1 because 2147483648 does not fit an int32; this is the lowest
    // int32.
    reg.SetValue(RegistryRoot::kCurrentUser, kAddin, u"neg", int32_t{-2147483647 - 1});
    reg.CreateKey(RegistryRoot::kClassesRoot, u"Quillon.Connect\\CLSID");
    reg.CreateKey(RegistryRoot::kLocalMachine, u"Empty");
  }
  SimRegistry reg(file);
  // A lowercased key path and value name still find the value, so lookups ignore case.
  EXPECT_EQ(reg.GetValue(RegistryRoot::kCurrentUser, LCase(kAddin), u"friendlyname"),
            RegistryValue(std::u16string(u"Velmora")));
  EXPECT_EQ(reg.GetValue(RegistryRoot::kCurrentUser, kAddin, u"Description"),
            RegistryValue(std::u16string(u"优秀的化学编排软件")));
  EXPECT_EQ(reg.GetValue(RegistryRoot::kCurrentUser, kAddin, u"LoadBehavior"), RegistryValue(int32_t{3}));
  EXPECT_EQ(reg.GetValue(RegistryRoot::kCurrentUser, kAddin, u""),
            RegistryValue(std::u16string(u"50%\ttab\r\nline")));
  EXPECT_EQ(reg.GetValue(RegistryRoot::kCurrentUser, kAddin, u"odd"),
            RegistryValue(std::u16string(u"a\xD800z")));
  EXPECT_EQ(reg.GetValue(RegistryRoot::kCurrentUser, kAddin, u"neg"),
            RegistryValue(int32_t{-2147483647 - 1}));
  // Value names come back in the order they were set, not sorted.
  EXPECT_EQ(
      reg.ValueNames(RegistryRoot::kCurrentUser, kAddin),
      (std::vector<std::u16string>{u"FriendlyName", u"Description", u"LoadBehavior", u"", u"odd", u"neg"}));
  // The classes root is a view of the machine's Software\Classes.
  EXPECT_TRUE(reg.KeyExists(RegistryRoot::kLocalMachine, u"SOFTWARE\\classes\\Quillon.Connect\\CLSID"));
  EXPECT_TRUE(reg.KeyExists(RegistryRoot::kLocalMachine, u"Empty"));
  // Empty was created under the machine root only.
  EXPECT_FALSE(reg.KeyExists(RegistryRoot::kCurrentUser, u"Empty"));
  // The file already holds exactly what Serialize gives, so each change was written as it was
  // made.
  EXPECT_EQ(reg.Serialize(), ReadAll(file));
}

TEST(RegistryTest, DeletingAndListing) {
  SimRegistry reg;  // in memory
  reg.CreateKey(RegistryRoot::kCurrentUser, u"A\\b\\C");
  reg.CreateKey(RegistryRoot::kCurrentUser, u"A\\a2");
  reg.CreateKey(RegistryRoot::kCurrentUser, u"A\\B2");
  // Subkeys come back sorted ignoring case, each with its stored spelling.
  EXPECT_EQ(reg.SubKeys(RegistryRoot::kCurrentUser, u"a"), (std::vector<std::u16string>{u"a2", u"b", u"B2"}));
  // Setting a value under a missing key throws instead of creating the key.
  EXPECT_THROW(reg.SetValue(RegistryRoot::kCurrentUser, u"A\\missing", u"x", int32_t{1}), PlatformError);
  reg.SetValue(RegistryRoot::kCurrentUser, u"A", u"x", int32_t{1});
  // X matches x ignoring case, so it replaces the value while the name keeps its first spelling.
  reg.SetValue(RegistryRoot::kCurrentUser, u"A", u"X", std::u16string(u"replaced"));
  EXPECT_EQ(reg.ValueNames(RegistryRoot::kCurrentUser, u"A"), std::vector<std::u16string>{u"x"});
  // Deleting b removes its subkey C too; deleting it again returns false, as does the empty path.
  EXPECT_TRUE(reg.DeleteKey(RegistryRoot::kCurrentUser, u"a\\B"));
  EXPECT_FALSE(reg.KeyExists(RegistryRoot::kCurrentUser, u"A\\b\\C"));
  EXPECT_FALSE(reg.DeleteKey(RegistryRoot::kCurrentUser, u"A\\b"));
  EXPECT_FALSE(reg.DeleteKey(RegistryRoot::kCurrentUser, u""));
  // A missing key gives nullopt instead of throwing.
  EXPECT_EQ(reg.GetValue(RegistryRoot::kCurrentUser, u"nowhere", u"x"), std::nullopt);
}

TEST(RegistryTest, DamagedFileFailsClearlyAndIsLeftAsItWas) {
  const std::string header = "TARNWICK-REGISTRY\t1\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "line 1"},
      {"REGEDIT4\n", "line 1"},
      {header + "SZ\tname\tvalue\n", "line 2"},
      {header + "KEY\tHKEY_USERS\\x\n", "line 2"},
      {header + "KEY\tHKEY_CURRENT_USER\\a\nDWORD\tn\t12x\n", "line 3"},
      {header + "KEY\tHKEY_CURRENT_USER\\a\nDWORD\tn\t4294967296\n", "line 3"},
      {header + "KEY\tHKEY_CURRENT_USER\\a\nSZ\tn\tbad %12\n", "line 3"},
      {header + "KEY\tHKEY_CURRENT_USER\\a\nSZ\tn\t\xC3\n", "line 3"},
      {header + "KEY\tHKEY_CURRENT_USER\\a\nSZ\tn\tx\nSZ\tN\ty\n", "line 4"},
      {header + "KEY\tHKEY_CURRENT_USER\\a\nKEY\tHKEY_CURRENT_USER\\A\n", "line 3"},
      {header + "KEY\tHKEY_CURRENT_USER\\a\nBINARY\tn\t00\n", "line 3"},
  };
  testing::TempFolder tmp;
  auto file = tmp.path() / "registry.txt";
  for (const auto& [text, where] : cases) {
    // The temporary stream is flushed and closed at the end of this statement, before SimRegistry
    // reads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    try {
      SimRegistry reg(file);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.code(), kErrBadFileFormat) << text;
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
    }
    // The refused load leaves the file exactly as written.
    EXPECT_EQ(ReadAll(file), text);
  }
  // CR LF line ends and blank lines are accepted.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << header + "\r\nKEY\tHKEY_CURRENT_USER\\a\r\n\r\n";
  EXPECT_TRUE(SimRegistry(file).KeyExists(RegistryRoot::kCurrentUser, u"a"));
}

TEST(RegistryTest, FailedWriteUndoesTheChange) {
  testing::TempFolder tmp;
  // Removing this folder after the registry opens makes the next write fail with kErrPathAccess;
  // the earlier key stays, and the failed one is gone from memory too.
  auto dir = tmp.path() / "gone";
  std::filesystem::create_directories(dir);
  SimRegistry reg(dir / "registry.txt");
  reg.CreateKey(RegistryRoot::kCurrentUser, u"Kept");
  std::filesystem::remove_all(dir);
  try {
    reg.CreateKey(RegistryRoot::kCurrentUser, u"Lost");
    ADD_FAILURE() << "the write did not fail";
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.code(), kErrPathAccess);
  }
  EXPECT_TRUE(reg.KeyExists(RegistryRoot::kCurrentUser, u"Kept"));
  EXPECT_FALSE(reg.KeyExists(RegistryRoot::kCurrentUser, u"Lost"));
}

}  // namespace
}  // namespace tarnwick::sim
