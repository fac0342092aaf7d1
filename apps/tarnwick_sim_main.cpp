// tarnwick-sim: stands in for Word on this machine. It makes a simulated machine, registers and
// loads the add-in library through its entry points as Word would, runs a session script, and
// disconnects the add-in at the end.
//
// Usage: tarnwick-sim [--addin-dir DIR] [--word-version V] [--out DIR] [--not-installed] [--snapshot-boxes]
//        SCRIPT
//        tarnwick-sim --write-addin-folder DIR   (the add-in folder as it ships)
//
// With --not-installed the add-in's files are in their folder but nothing is registered, so
// Word starts without the add-in until the script installs it (`run uninstall.exe INSTALL`)
// and restarts Word (`restart-word`). With --snapshot-boxes each snapshot comes with FILE.boxes,
// its rich-text boxes' places and texts.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "apps/simhost/AddinFolder.h"
#include "apps/simhost/AddinLibrary.h"
#include "apps/simhost/AddinRegistrationReader.h"
#include "apps/simhost/NoAddin.h"
#include "apps/simhost/SimSession.h"
#include "apps/simhost/SimUninstall.h"
#include "base/error.h"
#include "base/text.h"
#include "installer/UnstallPictures.h"
#include "platform/sim/SimMachine.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/sys/SimWindowsPrograms.h"

namespace fs = std::filesystem;
using namespace tarnwick;

namespace {

constexpr char16_t kLibraryFile[] = u"C:\\Program Files\\Velmora\\Tarnwick.dll";
constexpr char16_t kLibrary64File[] = u"C:\\Program Files\\Velmora\\Tarnwick64.dll";
constexpr char16_t kUninstallFile[] = u"C:\\Program Files\\Velmora\\uninstall.exe";

int Usage() {
  std::cerr << "usage: tarnwick-sim [--addin-dir DIR] [--word-version V] [--out DIR] [--not-installed] "
               "[--snapshot-boxes] [--dpi N] SCRIPT\n"
               "       tarnwick-sim --write-addin-folder DIR\n";
  return 2;
}

// The shipped files of the add-in folder, from resources/AddinFolder.txt.
std::vector<std::string> WriteAddinFolder(const fs::path& folder) {
  sim::AddinFolderSources sources;
  sources.sourceDir = TARNWICK_SOURCE_DIR;
  sources.equations = TARNWICK_EQUATION_DB;
  sources.gallery = TARNWICK_GALLERY_DIR;
  sources.help = TARNWICK_HELP_FILE;
  // The product icon, drawn by the project's own code.
  sources.icon = [] {
    sim::SimCanvas canvas;
    return VlmrIconFile(canvas);
  };
  return sim::WriteAddinFolder(fs::path(TARNWICK_SOURCE_DIR) / "resources" / "AddinFolder.txt", folder,
                               sources);
}

// A fresh folder that holds the simulated drives; removed at the end.
struct TempRoot {
  fs::path path;
  TempRoot() {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
  }
  ~TempRoot() {
    std::error_code ec;
    fs::remove_all(path, ec);  // drives that are links go, their targets stay
  }
};

}  // namespace

int main(int argc, char** argv) {
  fs::path addinDir, outDir = fs::current_path(), script;
  std::string version = "16.0";
  bool notInstalled = false;
  bool snapshotBoxes = false;
  int32_t dpi = 96;  // the screen's dots per inch: 120 and 144 are Windows' 125 % and 150 %
  if (argc == 3 && std::string(argv[1]) == "--write-addin-folder") {
    // The folder the Windows build ships, with stand-ins for the library and the program that
    // scripts/build-windows replaces by the built ones.
    try {
      fs::create_directories(argv[2]);
      WriteAddinFolder(argv[2]);
      return 0;
    } catch (const std::exception& e) {
      std::cerr << "tarnwick-sim: " << e.what() << "\n";
      return 2;
    }
  }
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--not-installed") {
      notInstalled = true;
    } else if (a == "--snapshot-boxes") {
      snapshotBoxes = true;
    } else if (a == "--dpi" && i + 1 < argc) {
      dpi = std::atoi(argv[++i]);
      if (dpi < 96 || dpi > 480) return Usage();
    } else if ((a == "--addin-dir" || a == "--word-version" || a == "--out") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--addin-dir")
        addinDir = v;
      else if (a == "--word-version")
        version = v;
      else
        outDir = v;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (script.empty()) {
      script = a;
    } else {
      return Usage();
    }
  }
  if (script.empty()) return Usage();
  std::ifstream in(script);
  if (!in) {
    std::cerr << "tarnwick-sim: cannot read " << script << "\n";
    return 2;
  }
  try {
    TempRoot root;
    fs::create_directories(root.path / "C" / "Program Files");
    const fs::path addinFolder = root.path / "C" / "Program Files" / "Velmora";
    if (!addinDir.empty()) {
      fs::create_directory_symlink(fs::absolute(addinDir), addinFolder);
    } else {
      // The folder as an install leaves it, from the list the Windows build ships by too; the
      // library and the program lie there, though their code runs from here.
      fs::create_directory(addinFolder);
      WriteAddinFolder(addinFolder);
    }
    fs::create_directories(outDir);
    fs::create_directory_symlink(fs::absolute(outDir), root.path / "D");
    fs::create_directory_symlink(fs::absolute(script).parent_path(), root.path / "E");

    sim::AddinLibrary library(TARNWICK_ADDIN_LIBRARY);
    sim::SimMachine machine(root.path, kLibraryFile, FromUtf8(version), {}, dpi);
    // regsvr32 reaches the library through its entry points; uninstall runs in this process.
    sim::InstallWindowsPrograms(machine.sys, machine.files, machine.codePage);
    auto& registry = machine.sys.registry();
    const auto fullAdministrator = [&] { return machine.sys.processes().FullAdministratorToken(); };
    machine.sys.processes().AddLibrary(kLibraryFile, {[&](std::u16string_view file) {
                                                        return library.RegisterServer(registry, file,
                                                                                      fullAdministrator());
                                                      },
                                                      [&] { return library.UnregisterServer(registry); }});
    // The 64-bit library is the same code here; it registers in the 64-bit programs' view.
    auto& registry64 = machine.sys.registry64();
    machine.sys.processes().AddLibrary(
        kLibrary64File, {[&](std::u16string_view file) {
                           return library.RegisterServer(registry64, file, fullAdministrator());
                         },
                         [&] { return library.UnregisterServer(registry64); }});
    sim::AddUninstallProgram(machine.sys, machine.files, machine.codePage, machine.ui.dialogs(),
                             machine.ui.clock(), kUninstallFile,
                             sim::UnstallWindowOn(machine.ui, machine.canvas, machine.files));
    // Installing registers the library; Word then loads what its add-in key asks for.
    if (!notInstalled && library.RegisterServer(registry, kLibraryFile) != 0) {
      std::cerr << "tarnwick-sim: the add-in library did not register\n";
      return 2;
    }
    // Word's add-in key asks for it, and COM finds its class where Word reads classes.
    const auto loadsAtStartup = [&] {
      const auto r = sim::ReadAddinRegistration(machine.sys, std::nullopt);
      return r.loads && r.classKey;
    };
    if (!notInstalled && !loadsAtStartup()) {
      std::cerr << "tarnwick-sim: the add-in is not registered to load at start-up\n";
      return 2;
    }
    int status = 0;
    do {
      std::optional<sim::AddinLibrary::ObjectPtr> addin;
      if (loadsAtStartup()) addin.emplace(library.CreateConnect(machine.machine));
      // Word holds the library's file while the add-in is loaded.
      if (addin) machine.files.SetInUse(kLibraryFile, true);
      sim::NoAddin none;
      {
        sim::SimSession session(machine, addin ? **addin : static_cast<platform::office::AddinObject&>(none),
                                std::cout, std::cerr);
        session.SetSnapshotBoxes(snapshotBoxes);
        session.Start();
        status = session.Run(in);
        session.Finish();
      }
      if (addin) machine.files.SetInUse(kLibraryFile, false);
    } while (status == sim::SimSession::kRestartWord);
    return status;
  } catch (const PlatformError& e) {
    std::cerr << "tarnwick-sim: " << e.what() << " (error " << e.code() << ")\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "tarnwick-sim: " << e.what() << "\n";
    return 2;
  }
}
