// The compiled help file holds every page that a window or command opens, and every page, picture
// and link that its contents, index and pages point to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/text.h"
#include "platform/sim/SimCodePage.h"
#include "resources/chm/ChmDirectory.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(TARNWICK_SOURCE_DIR) / "resources" / "help";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The files the project file packs, as the help file names them ("/化学绘图/有机绘图.htm").
std::vector<std::string> ProjectFiles() {
  std::istringstream in(ReadFile(kSources / "help.hhp"));
  std::vector<std::string> files;
  bool inFiles = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inFiles = line == "[FILES]";
    } else if (inFiles && !line.empty()) {
      files.push_back("/" + line);
    }
  }
  return files;
}

// "a/b/../c.htm" relative to the folder of `from`, both in the help file's names.
std::string Resolve(const std::string& from, const std::string& link) {
  std::string target = link.substr(0, link.find('#'));
  fs::path p = fs::path(from).parent_path() / target;
  return p.lexically_normal().generic_string();
}

class CompiledHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(TARNWICK_HELP_FILE).empty()) GTEST_SKIP() << "no CHM compiler in this build";
    ASSERT_TRUE(fs::exists(TARNWICK_HELP_FILE)) << TARNWICK_HELP_FILE;
    bytes_ = ReadFile(TARNWICK_HELP_FILE);
    const auto names = ChmDirectoryNames(bytes_);
    listed_.insert(names.begin(), names.end());
  }
  std::string bytes_;
  std::set<std::string> listed_;
};

TEST_F(CompiledHelp, HoldsThePagesWindowsAndCommandsOpen) {
  // The help command opens the default topic; the drawing dialogs' "帮助" buttons name these.
  for (const char* page : {"/index.htm", "/化学绘图/有机绘图.htm", "/化学绘图/工艺流程绘制.htm"})
    EXPECT_TRUE(listed_.count(page)) << page;
  for (const auto& file : ProjectFiles()) EXPECT_TRUE(listed_.count(file)) << file;
}

TEST_F(CompiledHelp, ContentsIndexAndLinksPointAtPackedFiles) {
  const std::regex local(R"re(<param name="Local" value="([^"]+)")re");
  const std::regex link(R"re((?:href|src)="([^"#:][^":]*)")re");
  for (const char* list : {"help.hhc", "help.hhk"}) {
    const std::string text = ReadFile(kSources / list);
    int entries = 0;
    for (std::sregex_iterator m(text.begin(), text.end(), local), end; m != end; ++m, ++entries)
      EXPECT_TRUE(listed_.count("/" + (*m)[1].str())) << list << ": " << (*m)[1];
    EXPECT_GT(entries, 10) << list;
  }
  for (const auto& file : ProjectFiles()) {
    if (!file.ends_with(".htm")) continue;
    const std::string text = ReadFile(kSources / file.substr(1));
    for (std::sregex_iterator m(text.begin(), text.end(), link), end; m != end; ++m)
      EXPECT_TRUE(listed_.count(Resolve(file, (*m)[1]))) << file << " links to " << (*m)[1];
  }
}

// The viewer reads the title, the contents and the index of a Chinese help file in code page 936;
// UTF-8 there shows as garbage.
TEST_F(CompiledHelp, TitleContentsAndIndexAreInTheChineseCodePage) {
  const sim::SimCodePage cp936;
  std::string system;
  for (const auto& e : ChmDirectory(bytes_))
    if (e.name == "/#SYSTEM") system = ChmStoredFile(bytes_, e);
  const std::string title = cp936.ToAnsi(u"Velmora3.0使用帮助");
  EXPECT_NE(system.find(title), std::string::npos);
  EXPECT_EQ(system.find("使用帮助"), std::string::npos);
  const fs::path built = fs::path(TARNWICK_HELP_FILE).parent_path();
  for (const char* list : {"help.hhc", "help.hhk"})
    EXPECT_EQ(ReadFile(built / list), cp936.ToAnsi(FromUtf8(ReadFile(kSources / list)))) << list;
}

TEST(ChmDirectory, RefusesWhatIsNoHelpFile) {
  std::string header(0x60, '\0');
  header.replace(0, 4, "ITSF");
  std::string farDirectory = header;
  farDirectory[0x48] = '\x7F';       // the directory would start past the end of the file
  std::string noDirectory = header;  // the directory is empty
  std::string badChunks = header + std::string(0x54, '\0');
  badChunks[0x48] = 0x60;
  badChunks[0x50] = 0x54;
  badChunks.replace(0x60, 4, "ITSP");
  badChunks[0x60 + 0x08] = 0x54;
  badChunks[0x60 + 0x10] = 0x20;
  badChunks[0x60 + 0x2C] = 5;  // five chunks, no room for one
  for (const std::string& bytes :
       {std::string(), std::string("MZ\x90"), std::string("ITSF"), farDirectory, noDirectory, badChunks})
    EXPECT_THROW(ChmDirectoryNames(bytes), ChmFormatError) << bytes.size() << " bytes";
  // Stored files: compressed ones cannot be read as they are, and none may reach past the end.
  header[0x04] = 3;
  for (const ChmEntry& e :
       {ChmEntry{"/packed", 1, 0, 1}, ChmEntry{"/long", 0, 0, 0x61}, ChmEntry{"/far", 0, ~uint64_t{0}, 2}})
    EXPECT_THROW(ChmStoredFile(header, e), ChmFormatError) << e.name;
}

}  // namespace
}  // namespace tarnwick
