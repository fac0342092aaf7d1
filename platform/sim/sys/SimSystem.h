#pragma once
// System services of the simulated machine: screen metrics, programs started (recorded, and run
// for real where a test maps the program to one of this machine), the common file dialogs
// answered by script, the registry in a file and HTTP on libcurl.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sim/sys/SimHttp.h"
#include "platform/sim/sys/SimProgram.h"
#include "platform/sim/sys/SimRegistry.h"
#include "platform/sim/sys/SimRegistryView.h"
#include "platform/sys/FileDialogs.h"
#include "platform/sys/Processes.h"
#include "platform/sys/Screen.h"
#include "platform/sys/System.h"

namespace tarnwick::sim {

class SimFileSystem;

class SimScreen final : public platform::sys::Screen {
 public:
  explicit SimScreen(int32_t dpi = 96) : dpi_(dpi) {}
  int32_t DpiX() const override { return dpi_; }
  int32_t DpiY() const override { return dpi_; }

 private:
  int32_t dpi_;
};

struct StartedProgram {
  std::u16string commandLine;  // for ShellExecute: the file
  platform::sys::WindowStyle style = platform::sys::WindowStyle::kNormalFocus;
  bool shellExecute = false;
  std::u16string verb;
  int32_t showCommand = 0;
  // The host process id when the program really ran, 0 when it was only recorded.
  int32_t hostPid = 0;
};

// Shell records every program. A program that RunForReal maps (by its full Windows path, case
// ignored) is also started on this machine: the host program runs with the rest of the command
// line as its arguments (split at spaces; double quotes group and are removed), without a shell,
// and Shell returns its host process id. A program that AddProgram names runs in this process:
// Shell only queues it, as a started program runs beside its starter, and each round of the
// machine (RunRound) starts what is queued and lets waiting programs go on; a batch file runs
// in the program ComSpec names. While such a program runs its file is in use. Everything else
// is only recorded.
class SimProcesses final : public platform::sys::Processes {
 public:
  SimProcesses() = default;
  SimProcesses(const SimProcesses&) = delete;
  SimProcesses& operator=(const SimProcesses&) = delete;
  ~SimProcesses() override;
  int32_t Shell(std::u16string_view commandLine, platform::sys::WindowStyle style) override;
  // A program of this process is run (rounds of the machine go on meanwhile) until it ends.
  int32_t WaitForExit(int32_t pid);
  // A program of this process gets the machine's rounds in place of time: one still running
  // after them has not ended in time. A program of this machine is polled for `timeoutMs`.
  std::optional<int32_t> WaitForExitWithin(int32_t pid, int32_t timeoutMs) override;
  intptr_t ShellExecute(int32_t ownerHwnd, std::u16string_view verb, std::u16string_view file,
                        std::u16string_view parameters, std::u16string_view folder,
                        int32_t showCommand) override;
  std::optional<std::u16string> Environ(std::u16string_view name) const override;
  bool IsWow64() const override { return wow64_; }
  // The folder TEMP names, else the default user's.
  std::u16string TemporaryFolder() const override;
  bool FullAdministratorToken() const override { return fullAdministrator_; }
  std::u16string CommandLine() const override { return commandLine_; }
  std::u16string ModuleFileName() const override { return moduleFile_; }
  // The machine's named locks; a failed try first runs `onLockBusy` (a test's stand-in for the
  // holder's work going on meanwhile).
  bool TryNamedLock(std::u16string_view name) override;
  void ReleaseNamedLock(std::u16string_view name) override { namedLocks_.erase(std::u16string(name)); }
  bool NamedLockHeld(std::u16string_view name) const { return namedLocks_.contains(std::u16string(name)); }
  std::function<void()> onLockBusy;

  void SetEnviron(std::u16string name, std::u16string value);
  void SetWow64(bool v) { wow64_ = v; }
  void SetFullAdministratorToken(bool v) { fullAdministrator_ = v; }
  void SetCommandLine(std::u16string v) { commandLine_ = std::move(v); }
  void SetModuleFileName(std::u16string v) { moduleFile_ = std::move(v); }
  const std::vector<StartedProgram>& Started() const { return started_; }
  void RunForReal(std::u16string windowsProgram, std::filesystem::path hostProgram);

  // Programs of this process, found by their full Windows path (case ignored); `files` checks
  // that a program's file exists and keeps it in use while the program runs.
  void AttachFiles(SimFileSystem* files) { files_ = files; }
  void AddProgram(std::u16string windowsPath, SimProgramFactory factory);
  bool HasProgram(std::u16string_view windowsPath) const;
  // Libraries that regsvr32 can load, by their full Windows path.
  void AddLibrary(std::u16string windowsPath, SimSelfRegistration entryPoints);
  const SimSelfRegistration* FindLibrary(std::u16string_view windowsPath) const;
  // One round of the machine: programs that ended release their files, queued programs start,
  // waiting ones go on. Returns whether a program of this process is still running or queued.
  bool RunRound();
  // Rounds until no program of this process is left running or queued, or `maxRounds` have
  // passed (a program with a window open runs until it closes).
  void RunUntilIdle(int maxRounds = 100);
  bool IsRunning(int32_t pid) const;

  // The program of a command line (quoted or up to the first space) and its arguments.
  static std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

 private:
  std::vector<StartedProgram> started_;
  std::vector<std::pair<std::u16string, std::filesystem::path>> real_;
  std::vector<int32_t> running_;
  std::map<std::u16string, std::u16string> env_;
  bool wow64_ = false;
  bool fullAdministrator_ = false;
  std::u16string commandLine_;
  std::u16string moduleFile_ = u"C:\\Tarnwick\\Tarnwick.dll";
  // Above every host process id, so that the two never meet.
  int32_t nextPid_ = 1 << 24;

  struct InProcess {
    SimProgramStart start;
    SimProgramFactory factory;
    std::unique_ptr<SimProgram> program;
    bool active = false;  // its Run is on the stack
    bool ended = false;
    bool crashed = false;
    bool waited = false;
  };
  bool IsRunningAny() const;
  bool SamePath(std::u16string_view a, std::u16string_view b) const;
  void Step(InProcess& p);
  void Reap(InProcess& p);
  // The program of this process with that id that has not been waited for, or null.
  InProcess* FindInProcess(int32_t pid);
  // Runs it for the machine's rounds: its exit code, nullopt while it still runs.
  std::optional<int32_t> RunToEnd(InProcess& p);
  SimFileSystem* files_ = nullptr;
  std::vector<std::pair<std::u16string, SimProgramFactory>> programs_;
  std::vector<std::pair<std::u16string, SimSelfRegistration>> libraries_;
  std::vector<std::unique_ptr<InProcess>> inProcess_;
  std::set<std::u16string> namedLocks_;
};

class SimFileDialogs final : public platform::sys::FileDialogs {
 public:
  explicit SimFileDialogs(const platform::FileSystem* files = nullptr) : files_(files) {}
  std::optional<std::u16string> Show(const platform::sys::FileDialogRequest& request) override;
  // The path the user picks, or nullopt for Cancel; an empty queue cancels.
  void QueueAnswer(std::optional<std::u16string> path) { answers_.push_back(std::move(path)); }
  const std::vector<platform::sys::FileDialogRequest>& Shown() const { return shown_; }

 private:
  const platform::FileSystem* files_;
  std::deque<std::optional<std::u16string>> answers_;
  std::vector<platform::sys::FileDialogRequest> shown_;
};

// Every system service of one simulated machine.
class SimSystem final : public platform::sys::System {
 public:
  // An empty registry file keeps the registry in memory. The screen has `dpi` dots per inch.
  explicit SimSystem(const platform::FileSystem* files = nullptr, std::filesystem::path registryFile = {},
                     int32_t dpi = 96)
      : screen_(dpi), dialogs_(files), registry_(std::move(registryFile)) {
    registry_.SetMachineWritable([this] { return processes_.FullAdministratorToken(); });
  }
  SimScreen& screen() override { return screen_; }
  SimRegistry& registry() { return registry_; }
  // On a 64-bit Windows the classes are registered apart for each bitness: registry() is what
  // 32-bit programs (the common Office) read, this what 64-bit ones read.
  SimRegistryView& registry64() { return registry64_; }
  SimProcesses& processes() override { return processes_; }
  SimFileDialogs& fileDialogs() override { return dialogs_; }
  SimHttp& http() override { return http_; }

 private:
  SimScreen screen_;
  SimFileDialogs dialogs_;
  SimRegistry registry_;
  SimRegistryView registry64_{registry_};
  SimProcesses processes_;
  SimHttp http_;
};

}  // namespace tarnwick::sim
