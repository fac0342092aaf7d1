// Every window the add-in and uninstall show, in each of their states a teacher reaches (the
// settings' two pages, the gallery's naming panel, each panel of the figure dialog ...), on a
// screen of 96, 120 and 144 dpi: no control covers part of another or cuts off its caption.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/simhost/AddinFolder.h"
#include "apps/simhost/AddinLibrary.h"
#include "apps/simhost/SimSession.h"
#include "apps/simhost/SimUninstall.h"
#include "base/text.h"
#include "platform/forms/FormDescription.h"
#include "platform/forms/LayoutCheck.h"
#include "platform/sim/SimMachine.h"
#include "platform/sim/sys/SimWindowsPrograms.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {
namespace {

constexpr char16_t kLayoutLibrary[] = u"C:\\Program Files\\Velmora\\Tarnwick.dll";
constexpr char16_t kLayoutUninstall[] = u"C:\\Program Files\\Velmora\\uninstall.exe";

// A teacher's round of every window. "@N" is N pixels of a 96-dpi screen, scaled with the screen.
constexpr const char* kRound[] = {
    "new",
    "type \"2Na + 2H2O = 2NaOH + H2↑\\n\"",
    "ribbon setting",
    "click frmSetting.tabSetting @300 @15",
    "close frmSetting",
    "key F3",
    "type \"Fe CuSO4\"",
    "click frmSearch.btnAdd",
    "click frmEQ.chkBat",
    "click frmEQ.btnQuit",
    "ribbon hxSymbol",
    "ribbon szSymbol",
    "ribbon dwSymbol",
    "ribbon lmSymbol",
    "ribbon jtSymbol",
    "ribbon sxSymbol",
    "ribbon ysSymbol",
    "close frmSymbol",
    "ribbon showZJ",
    "close frmPaperSetting",
    "ribbon update",
    "close frmUpdate",
    "draw-shape 40 10 120 70",
    "ribbon picHome",
    "click frmImgCont.ucTabs1 @45 @10",
    "menu menuPicAdd",
    "rightclick frmImgCont.NewImg1(18) @40 @40",
    "click frmImgCont.btnCancel",
    "click frmImgCont.ucTabs1 @15 @10",
    "move frmImgCont.NewImg1(0) @40 @40",
    "press frmImgCont.NewImg1(0) @40 @40",
    "move frmImgCont.NewImg1(0) @44 @44",
    "move Word 300 200",
    "release Word 300 200",
    "close frmImgCont",
    "ribbon drawOrg",
    "click frmChemDrawer.btnShp(4)",
    "click frmChemDrawer.myDraw.picDest @100 @80",
    "click frmChemDrawer.btnQuit",
    "ribbon drawDiagram",
    "click frmProc.btnQuit",
    "ribbon drawAtomic",
    "click frmDrawSymbol.btnAtom",
    "click frmDrawSymbol.btnQuit",
    "ribbon drawElec",
    "click frmDrawSymbol.btnQuit",
    "ribbon drawCondition",
    "click frmDrawSymbol.btnQuit",
    "ribbon drawValence",
    "click frmDrawSymbol.btnQuit",
    "ribbon drawIso",
    "click frmDrawSymbol.btnQuit",
    "run uninstall.exe",
};

std::string Scaled(const std::string& line, int32_t dpi) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '@') {
      out += line[i];
      continue;
    }
    size_t end = i + 1;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    out += std::to_string(forms::ScaledPixels(std::stoi(line.substr(i + 1, end - i - 1)), dpi));
    i = end - 1;
  }
  return out;
}

// The faults of every shown window after each line of the round, each once with the line it
// first showed after.
std::vector<std::string> FaultsAt(int32_t dpi) {
  TempFolder tmp;
  const std::filesystem::path folder = tmp.path() / "C" / "Program Files" / "Velmora";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(tmp.path() / "D");
  // The folder as it ships, so that every window has what it shows.
  const sim::AddinFolderSources sources{TARNWICK_SOURCE_DIR, TARNWICK_EQUATION_DB, TARNWICK_GALLERY_DIR,
                                        TARNWICK_HELP_FILE, [] { return std::string("icon"); }};
  sim::WriteAddinFolder(std::filesystem::path(TARNWICK_SOURCE_DIR) / "resources" / "AddinFolder.txt", folder,
                        sources);
  sim::AddinLibrary library(TARNWICK_ADDIN_LIBRARY);
  sim::SimMachine machine(tmp.path(), kLayoutLibrary, u"16.0", {}, dpi);
  sim::InstallWindowsPrograms(machine.sys, machine.files, machine.codePage);
  sim::AddUninstallProgram(machine.sys, machine.files, machine.codePage, machine.ui.dialogs(),
                           machine.ui.clock(), kLayoutUninstall,
                           sim::UnstallWindowOn(machine.ui, machine.canvas, machine.files));
  auto addin = library.CreateConnect(machine.machine);
  std::ostringstream out, err;
  sim::SimSession session(machine, *addin, out, err);
  session.Start();
  std::vector<std::string> faults;
  std::set<std::string> seen;
  for (const char* line : kRound) {
    const std::string scaled = Scaled(line, dpi);
    std::istringstream in(scaled);
    if (session.Run(in) != 0) {
      faults.push_back(scaled + ": " + err.str());
      break;
    }
    for (platform::ui::Form* form : machine.ui.LoadedForms()) {
      if (!form->Visible()) continue;
      for (const std::string& fault : forms::LayoutFaults(*form, machine.canvas)) {
        const std::string what = ToUtf8(form->Name()) + ": " + fault;
        if (seen.insert(what).second) faults.push_back(what + " (after " + scaled + ")");
      }
    }
  }
  session.Finish();
  return faults;
}

TEST(WindowsAtEveryScale, NoControlOverlapsOrCutsOffItsCaption) {
  for (const int32_t dpi : {96, 120, 144}) {
    std::string said;
    for (const std::string& fault : FaultsAt(dpi)) said += "\n  " + fault;
    EXPECT_EQ(said, "") << "at " << dpi << " dpi:" << said;
  }
}

}  // namespace
}  // namespace tarnwick::testing
