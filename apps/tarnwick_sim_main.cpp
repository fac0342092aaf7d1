// tarnwick-sim: stands in for Word on this machine. It makes a simulated machine, registers and
// loads the add-in library through its entry points as Word would, runs a session script, and
// disconnects the add-in at the end.
//
// Usage: tarnwick-sim [--addin-dir DIR] [--word-version V] [--out DIR] SCRIPT
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "apps/simhost/AddinLibrary.h"
#include "apps/simhost/SimMachine.h"
#include "apps/simhost/SimSession.h"
#include "base/error.h"
#include "base/text.h"

namespace fs = std::filesystem;
using namespace tarnwick;

namespace {

constexpr char16_t kLibraryFile[] = u"C:\\Program Files\\Velmora\\Tarnwick.dll";
constexpr char16_t kWordAddinKey[] = u"Software\\Microsoft\\Office\\Word\\Addins\\Quillon.Connect";

int Usage() {
  std::cerr << "usage: tarnwick-sim [--addin-dir DIR] [--word-version V] [--out DIR] SCRIPT\n";
  return 2;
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
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--addin-dir" || a == "--word-version" || a == "--out") && i + 1 < argc) {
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
      fs::copy(fs::path(TARNWICK_SOURCE_DIR) / "resources", addinFolder, fs::copy_options::recursive);
      // The equation library is made by the build, beside the other resources.
      fs::copy_file(TARNWICK_EQUATION_DB, addinFolder / "vleq.db", fs::copy_options::overwrite_existing);
    }
    fs::create_directories(outDir);
    fs::create_directory_symlink(fs::absolute(outDir), root.path / "D");
    fs::create_directory_symlink(fs::absolute(script).parent_path(), root.path / "E");

    sim::AddinLibrary library(TARNWICK_ADDIN_LIBRARY);
    sim::SimMachine machine(root.path, kLibraryFile, FromUtf8(version));
    // Installing registers the library; Word then loads what its add-in key asks for.
    if (library.RegisterServer(machine.sys.registry(), kLibraryFile) != 0) {
      std::cerr << "tarnwick-sim: the add-in library did not register\n";
      return 2;
    }
    const auto load = machine.sys.registry().GetValue(platform::sys::RegistryRoot::kCurrentUser,
                                                      kWordAddinKey, u"LoadBehavior");
    if (!load || !std::holds_alternative<int32_t>(*load) || (std::get<int32_t>(*load) & 1) == 0) {
      std::cerr << "tarnwick-sim: the add-in is not registered to load at start-up\n";
      return 2;
    }
    auto addin = library.CreateConnect(machine.machine);
    int status = 0;
    {
      sim::SimSession session(machine, *addin, std::cout, std::cerr);
      session.Start();
      status = session.Run(in);
      session.Finish();
    }
    addin.reset();
    return status;
  } catch (const PlatformError& e) {
    std::cerr << "tarnwick-sim: " << e.what() << " (error " << e.code() << ")\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "tarnwick-sim: " << e.what() << "\n";
    return 2;
  }
}
