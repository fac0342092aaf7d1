/*
 * Checks the add-in folder built from the shipped list in three ways: against what the removal
 * deletes, against the files actually written, and against bad lists. ListNames supplies the set
 * of names the list declares, and the first two tests compare that set with the kill list and with
 * the written folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "apps/simhost/AddinFolder.h"
#include "base/text.h"
#include "platform/sim/SimCodePage.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kList = fs::path(TARNWICK_SOURCE_DIR) / "resources" / "AddinFolder.txt";

std::set<std::string> ListNames() {
  std::set<std::string> names;
  for (const auto& e : sim::ReadAddinFolderList(kList)) names.insert(e.name);
  return names;
}

TEST(AddinFolder, TheListNamesWhatTheRemovalDeletesAndTheProgramThatDeletesItself) {
  std::ifstream in(fs::path(TARNWICK_SOURCE_DIR) / "resources" / "KillFileList.txt", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::set<std::string> kill;
  // The kill list is stored in code page 936, so it is decoded and turned into UTF-8 before it is
  // split into lines. A trailing CR from CR LF line ends is dropped, and blank lines are skipped.
  std::istringstream lines(ToUtf8(sim::SimCodePage(936).Decode(bytes.str(), 936)));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) kill.insert(line);
  }
  // uninstall.exe counts as deleted whether or not the kill file names it.
  kill.insert("uninstall.exe");
  // And the template that Word builds in the folder from the shipped entries, and the bitmap
  // folder that earlier versions shipped, so an upgrade takes it away.
  auto shipped = ListNames();
  shipped.insert("VudiZede.dot");
  shipped.insert("Bitmaps");
  EXPECT_EQ(shipped, kill);
}

TEST(AddinFolder, HoldsEveryListedFileAndNothingElse) {
  TempFolder tmp;
  sim::AddinFolderSources sources{TARNWICK_SOURCE_DIR, TARNWICK_EQUATION_DB, TARNWICK_GALLERY_DIR,
                                  TARNWICK_HELP_FILE, [] { return std::string("icon"); }};
  sim::WriteAddinFolder(kList, tmp.path(), sources);
  std::set<std::string> present;
  for (const auto& entry : fs::directory_iterator(tmp.path()))
    present.insert(entry.path().filename().string());
  std::set<std::string> expected = ListNames();
  if (std::string(TARNWICK_HELP_FILE).empty() || !fs::exists(TARNWICK_HELP_FILE)) {
    expected.erase("Velmora3.0使用帮助.chm");  // this machine has no help compiler
  }
  EXPECT_EQ(present, expected);
  // Pic must come out as a folder, and vleq.db must be written with some content.
  EXPECT_TRUE(fs::is_directory(tmp.path() / "Pic"));
  EXPECT_FALSE(fs::exists(tmp.path() / "Bitmaps")) << "the button pictures are in the library";
  EXPECT_GT(fs::file_size(tmp.path() / "vleq.db"), 0u);
}

TEST(AddinFolder, ABadListOrAMissingSourceStopsWithItsName) {
  TempFolder tmp;
  const struct {
    const char* line;
    const char* says;
  } cases[] = {
      {"..\tresources/Config.XML\n", "not a name"},
      {"sub/Config.XML\tresources/Config.XML\n", "not a name"},
      {"Config.XML resources/Config.XML\n", "NAME<tab>SOURCE"},
      {"Gone.txt\tresources/NoSuchFile.txt\n", "NoSuchFile.txt"},
      {"x.bin\t@nothing\n", "@nothing"},
  };
  // Each case rewrites the same list file, with a comment line first so that comments are shown to
  // be skipped. It expects WriteAddinFolder to throw a runtime_error whose text names the fault;
  // returning normally fails the case.
  for (const auto& c : cases) {
    const fs::path list = tmp.path() / "list.txt";
    std::ofstream(list) << "# a comment\n" << c.line;
    fs::create_directories(tmp.path() / "out");
    try {
      sim::WriteAddinFolder(list, tmp.path() / "out", {TARNWICK_SOURCE_DIR, "", "", "", {}});
      ADD_FAILURE() << c.line;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tarnwick::testing
