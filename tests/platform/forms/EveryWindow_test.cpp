// Every window's description beside its code reads without error, its controls lie inside their
// containers (and the form's client area) unless marked Overhang=True, and no two controls share a
// name and index.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/text.h"
#include "controls/DescribedControls.h"
#include "platform/forms/FormDescription.h"

namespace tarnwick::forms {
namespace {

namespace fs = std::filesystem;

// Every description of the source tree, wherever a window lives; the tests' own (fuzz seeds, some
// broken on purpose), build folders and hidden folders are not windows.
std::vector<fs::path> Descriptions() {
  std::vector<fs::path> out;
  const fs::path root(TARNWICK_SOURCE_DIR);
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && it.depth() == 0 &&
        (name == "tests" || name.starts_with("build") || name.starts_with("."))) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && it->path().extension() == ".form") {
      out.push_back(it->path());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The described controls and the structure editor's canvas, which its dialogs make themselves.
const std::vector<UserControlType>& Types() {
  static const std::vector<UserControlType> types = [] {
    std::vector<UserControlType> t = controls::DescribedControlTypes();
    t.push_back({u"chemDraw", {}});
    return t;
  }();
  return types;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(EveryWindow, ControlsLieInsideTheirContainersUnderUniqueNames) {
  const std::vector<fs::path> files = Descriptions();
  EXPECT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    FormDescription d;
    try {
      d = LoadFormDescription(Read(file), Types());
    } catch (const FormDescriptionError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_EQ(d.name + u".form", FromUtf8(file.filename().string()));
    std::set<std::pair<std::u16string, int32_t>> names;
    for (const ControlDescription& c : d.controls) {
      const std::string what = ToUtf8(c.name) + (c.index >= 0 ? "(" + std::to_string(c.index) + ")" : "") +
                               " at line " + std::to_string(c.line);
      EXPECT_TRUE(names.insert({LCase(c.name), c.index}).second) << "a second " << what;
      double width = d.clientWidth, height = d.clientHeight;
      if (c.parent >= 0) {
        const ControlDescription& p = d.controls[static_cast<size_t>(c.parent)];
        if (!p.sized) continue;
        width = p.width;
        height = p.height;
      }
      // An overhanging control is cut off by its container on purpose.
      if (width <= 0 || !c.placed || c.overhang) continue;
      // A line's numbers are its two ends.
      const bool line = c.type == u"Line";
      const double right = line ? std::max(c.left, c.width) : c.left + c.width;
      const double bottom = line ? std::max(c.top, c.height) : c.top + c.height;
      EXPECT_GE(std::min(c.left, line ? c.width : c.left), 0) << what;
      EXPECT_GE(std::min(c.top, line ? c.height : c.top), 0) << what;
      EXPECT_LE(right, width) << what;
      EXPECT_LE(bottom, height) << what;
    }
  }
}

}  // namespace
}  // namespace tarnwick::forms
