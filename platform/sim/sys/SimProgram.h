#pragma once
// Programs of the simulated machine that run inside this process, on the machine's services,
// such as the system's regsvr32 and cmd or the add-in's own uninstall program.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick::sim {

// How a program was started.
struct SimProgramStart {
  std::u16string programFile;  // the Windows path it was started by
  std::u16string commandLine;  // everything after the program's name (the runtime's Command$)
  std::vector<std::u16string> arguments;
  int32_t pid = 0;
};

class SimProgram {
 public:
  virtual ~SimProgram() = default;
  // Runs until the program ends or waits (for a time, or for the user while a window is open).
  // The machine calls it again on each of its rounds while the program is running.
  virtual void Run() = 0;
  virtual bool Running() const = 0;
  virtual int32_t ExitCode() const = 0;
};

using SimProgramFactory = std::function<std::unique_ptr<SimProgram>(const SimProgramStart&)>;

// A library's self-registration entry points (DllRegisterServer, DllUnregisterServer), as regsvr32
// calls them: 0 on success, a negative HRESULT on failure.
struct SimSelfRegistration {
  std::function<int32_t(std::u16string_view libraryFile)> registerServer;
  std::function<int32_t()> unregisterServer;
};

}  // namespace tarnwick::sim
