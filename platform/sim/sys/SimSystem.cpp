/*
 * Starts and runs the simulated machine's programs, records what was started, and answers
 * environment, named-lock and file-dialog requests. Shell sends each command line one of three
 * ways. A name mapped by RunForReal is started as a real host process. A registered program is
 * queued as an in-process program. Anything else is only recorded. In-process programs run in
 * rounds: RunRound steps each program once, and Step builds the program on its first turn and
 * reaps it once it has stopped. WaitForExit and WaitForExitWithin either drive rounds until an
 * in-process program ends or wait on a host process. SimFileDialogs answers each dialog from a
 * queue of prepared replies.
 */
#include "platform/sim/sys/SimSystem.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "base/error.h"
#include "base/text.h"
#include "platform/sim/SimFileSystem.h"

extern char** environ;

namespace tarnwick::sim {

// WNOHANG never blocks, so destruction only collects children that have already ended.
SimProcesses::~SimProcesses() {
  // Reap what has ended; a program still running is left to run on.
  for (int32_t pid : running_) {
    int status = 0;
    waitpid(pid, &status, WNOHANG);
  }
}

// A quote switches quoting on or off and is dropped, and a pair of quotes with nothing between
// them still makes an argument. For example, a "b c" "" gives {a, b c, ""}, and x"y z" gives {xy
// z}.
std::vector<std::u16string> SimProcesses::SplitCommandLine(std::u16string_view line) {
  std::vector<std::u16string> parts;
  std::u16string current;
  bool quoted = false, any = false;
  for (char16_t c : line) {
    if (c == u'"') {
      quoted = !quoted;
      any = true;
    } else if ((c == u' ' || c == u'\t') && !quoted) {
      if (any) parts.push_back(std::move(current));
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) parts.push_back(std::move(current));
  return parts;
}

void SimProcesses::RunForReal(std::u16string windowsProgram, std::filesystem::path hostProgram) {
  real_.emplace_back(std::move(windowsProgram), std::move(hostProgram));
}

namespace {

// What follows the program's name on a command line.
std::u16string_view TailOf(std::u16string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
  if (i < line.size() && line[i] == u'"') {
    const size_t close = line.find(u'"', i + 1);
    i = close == std::u16string_view::npos ? line.size() : close + 1;
  }
  while (i < line.size() && line[i] != u' ' && line[i] != u'\t') ++i;
  while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
  return line.substr(i);
}

bool IsBatchFile(std::u16string_view program) {
  const std::u16string lower = LCase(program);
  return EndsWith(lower, u".bat") || EndsWith(lower, u".cmd");
}

constexpr int kMaxWaitRounds = 1000;

}  // namespace

void SimProcesses::AddProgram(std::u16string windowsPath, SimProgramFactory factory) {
  programs_.emplace_back(std::move(windowsPath), std::move(factory));
}

bool SimProcesses::HasProgram(std::u16string_view windowsPath) const {
  return std::any_of(programs_.begin(), programs_.end(),
                     [&](const auto& p) { return SamePath(p.first, windowsPath); });
}

void SimProcesses::AddLibrary(std::u16string windowsPath, SimSelfRegistration entryPoints) {
  libraries_.emplace_back(std::move(windowsPath), std::move(entryPoints));
}

bool SimProcesses::SamePath(std::u16string_view a, std::u16string_view b) const {
  if (EqualsNoCase(a, b)) return true;
  if (!files_) return false;
  try {
    return files_->Resolve(a) == files_->Resolve(b);
  } catch (const PlatformError&) {
    return false;
  }
}

const SimSelfRegistration* SimProcesses::FindLibrary(std::u16string_view windowsPath) const {
  for (const auto& [path, entry] : libraries_)
    if (SamePath(path, windowsPath)) return &entry;
  return nullptr;
}

// The active flag keeps a program whose Run drives rounds itself, for example while waiting on
// another program, from being stepped again inside its own Run. The program is built on its first
// step, and its file is marked in use at that point.
void SimProcesses::Step(InProcess& p) {
  if (p.ended || p.active) return;
  if (!p.program) {
    p.program = p.factory(p.start);
    if (files_) ResumeNext([&] { files_->SetInUse(p.start.programFile, true); });
  }
  p.active = true;
  // A program that fails past its own handling ends there, as a crashed program does.
  const bool ok = ResumeNext([&] { p.program->Run(); });
  p.active = false;
  // Either a failure reported by ResumeNext or a program that has stopped running ends it; only
  // the failure marks it crashed.
  if (!ok || !p.program->Running()) {
    p.crashed = !ok;
    Reap(p);
  }
}

// Reap does nothing for a program that has already ended, and it clears the in-use mark only for a
// program that was built.
void SimProcesses::Reap(InProcess& p) {
  if (p.ended) return;
  p.ended = true;
  if (files_ && p.program) ResumeNext([&] { files_->SetInUse(p.start.programFile, false); });
}

// First reaps built programs that have stopped running outside their own turn. Then it steps only
// the programs queued when the round began, so a program started during the round runs on the next
// one. Indexing stays valid if the vector grows, where an iterator would not.
bool SimProcesses::RunRound() {
  for (auto& p : inProcess_)
    if (p->program && !p->active && !p->program->Running()) Reap(*p);
  const size_t queued = inProcess_.size();
  for (size_t i = 0; i < queued; ++i) Step(*inProcess_[i]);
  return IsRunningAny();
}

void SimProcesses::RunUntilIdle(int maxRounds) {
  while (maxRounds-- > 0 && RunRound()) {
  }
}

bool SimProcesses::IsRunningAny() const {
  return std::any_of(inProcess_.begin(), inProcess_.end(), [](const auto& p) { return !p->ended; });
}

bool SimProcesses::IsRunning(int32_t pid) const {
  for (const auto& p : inProcess_)
    if (p->start.pid == pid) return !p->ended;
  return false;
}

// Every start is recorded in started_, even when nothing runs. A command that matches no mapped or
// registered program still gets a fresh number from nextPid_ but starts no process.
int32_t SimProcesses::Shell(std::u16string_view commandLine, platform::sys::WindowStyle style) {
  std::vector<std::u16string> parts = SplitCommandLine(commandLine);
  if (parts.empty()) throw PlatformError(kErrFileNotFound, "File not found");
  // Mapped host programs are matched by name without regard to case, not by resolved path.
  auto mapped = std::find_if(real_.begin(), real_.end(),
                             [&](const auto& r) { return EqualsNoCase(r.first, parts[0]); });
  if (mapped == real_.end()) {
    SimProgramStart start{parts[0], std::u16string(TailOf(commandLine)),
                          std::vector<std::u16string>(parts.begin() + 1, parts.end()), 0};
    const auto findProgram = [&](std::u16string_view path) {
      return std::find_if(programs_.begin(), programs_.end(),
                          [&](const auto& p) { return SamePath(p.first, path); });
    };
    // A batch file is run by ComSpec only when that program is registered. For example, setup.bat
    // x becomes cmd.exe with command line "/c setup.bat x" and arguments {/c, setup.bat, x}.
    // Otherwise the batch file is looked up as a program under its own path.
    if (IsBatchFile(parts[0])) {
      // A batch file runs in the command interpreter: ComSpec /c "file" arguments.
      const std::u16string comSpec = Environ(u"ComSpec").value_or(u"C:\\Windows\\System32\\cmd.exe");
      if (findProgram(comSpec) != programs_.end()) {
        if (files_ && !files_->FileExists(parts[0]))
          throw PlatformError(kErrFileNotFound, "File not found: " + ToUtf8(parts[0]));
        start.programFile = comSpec;
        start.commandLine = u"/c " + std::u16string(commandLine);
        start.arguments.insert(start.arguments.begin(), {u"/c", parts[0]});
      }
    }
    const auto program = findProgram(start.programFile);
    if (program == programs_.end()) {
      started_.push_back({std::u16string(commandLine), style, false, {}, 0, 0});
      return nextPid_++;
    }
    if (files_ && !files_->FileExists(start.programFile))
      throw PlatformError(kErrFileNotFound, "File not found: " + ToUtf8(start.programFile));
    start.pid = nextPid_++;
    auto p = std::make_unique<InProcess>();
    p->start = std::move(start);
    p->factory = program->second;
    inProcess_.push_back(std::move(p));
    started_.push_back({std::u16string(commandLine), style, false, {}, 0, 0});
    return inProcess_.back()->start.pid;
  }
  // Builds argv with the host path as argv[0] and each remaining argument in UTF-8. posix_spawn
  // uses that path as given, with no PATH search, and the child inherits this process's
  // environment.
  std::vector<std::string> args{mapped->second.string()};
  for (size_t i = 1; i < parts.size(); ++i) args.push_back(ToUtf8(parts[i]));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    throw PlatformError(kErrFileNotFound, "File not found: " + args[0]);
  running_.push_back(pid);
  started_.push_back({std::u16string(commandLine), style, false, {}, 0, pid});
  return pid;
}

// Gives the program a first step, then at most kMaxWaitRounds rounds. A program still running
// after that gives nullopt. A finished program is marked waited, and a crashed one reports -1.
std::optional<int32_t> SimProcesses::RunToEnd(InProcess& p) {
  Step(p);
  for (int round = 0; !p.ended && round < kMaxWaitRounds; ++round) RunRound();
  if (!p.ended) return std::nullopt;
  p.waited = true;
  return p.crashed ? -1 : p.program->ExitCode();
}

// An in-process program that has already been waited for is not returned again, so a second wait
// on it goes to the host-process check.
SimProcesses::InProcess* SimProcesses::FindInProcess(int32_t pid) {
  for (auto& owned : inProcess_)
    if (owned->start.pid == pid) return owned->waited ? nullptr : owned.get();
  return nullptr;
}

int32_t SimProcesses::WaitForExit(int32_t hostPid) {
  if (InProcess* p = FindInProcess(hostPid)) {
    const auto code = RunToEnd(*p);
    if (!code)
      throw PlatformError(kErrPathAccess, "the program does not end: " + ToUtf8(p->start.programFile));
    return *code;
  }
  if (std::find(running_.begin(), running_.end(), hostPid) == running_.end())
    throw PlatformError(kErrInvalidArgument, "no program of this machine has that process id");
  int status = 0;
  pid_t r;
  // Retries when a signal interrupts the wait. A child that did not exit normally, for example one
  // killed by a signal, reports -1.
  do r = waitpid(hostPid, &status, 0);
  while (r < 0 && errno == EINTR);
  std::erase(running_, hostPid);
  return r == hostPid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<int32_t> SimProcesses::WaitForExitWithin(int32_t hostPid, int32_t timeoutMs) {
  // In-process programs do not use the timeout; the bound on rounds limits the wait instead.
  if (InProcess* p = FindInProcess(hostPid)) return RunToEnd(*p);
  if (std::find(running_.begin(), running_.end(), hostPid) == running_.end())
    throw PlatformError(kErrInvalidArgument, "no program of this machine has that process id");
  // A negative timeout counts as zero, which allows a single poll. Otherwise the process is polled
  // every 10 ms until the deadline.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(hostPid, &status, WNOHANG);
    if (r == hostPid || (r < 0 && errno != EINTR)) {
      std::erase(running_, hostPid);
      return r == hostPid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Nothing is run; the call is only recorded. An empty file returns the not-found code, and any
// other file returns a value above 32, which ShellExecute callers read as success.
intptr_t SimProcesses::ShellExecute(int32_t, std::u16string_view verb, std::u16string_view file,
                                    std::u16string_view parameters, std::u16string_view,
                                    int32_t showCommand) {
  if (file.empty()) return 2;  // ERROR_FILE_NOT_FOUND
  std::u16string line(file);
  if (!parameters.empty()) line += u" " + std::u16string(parameters);
  started_.push_back(
      {line, platform::sys::WindowStyle::kNormalFocus, true, std::u16string(verb), showCommand, 0});
  return 42;
}

// Names are compared exactly. Nothing here releases a name, so every later try for the same name
// fails and calls the onLockBusy hook.
bool SimProcesses::TryNamedLock(std::u16string_view name) {
  if (namedLocks_.contains(std::u16string(name))) {
    if (onLockBusy) onLockBusy();
    return false;
  }
  namedLocks_.insert(std::u16string(name));
  return true;
}

// Names are compared without regard to case, and the first match in the map's order wins.
std::optional<std::u16string> SimProcesses::Environ(std::u16string_view name) const {
  for (const auto& [k, v] : env_)
    if (EqualsNoCase(k, name)) return v;
  return std::nullopt;
}

std::u16string SimProcesses::TemporaryFolder() const {
  std::u16string folder = Environ(u"TEMP").value_or(u"C:\\Users\\teacher\\AppData\\Local\\Temp");
  while (folder.size() > 3 && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  return folder;
}

void SimProcesses::SetEnviron(std::u16string name, std::u16string value) {
  env_[std::move(name)] = std::move(value);
}

std::optional<std::u16string> SimFileDialogs::Show(const platform::sys::FileDialogRequest& request) {
  // The buffer must also hold the terminator, so a name that fills the buffer exactly is refused,
  // and the request is not recorded.
  if (static_cast<int32_t>(request.initialFile.size()) >= request.bufferSize)
    throw PlatformError(kErrInvalidArgument, "the initial file name does not fit the buffer");
  shown_.push_back(request);
  while (!answers_.empty()) {
    std::optional<std::u16string> answer = answers_.front();
    answers_.pop_front();
    // An empty answer stands for the user cancelling the dialog.
    if (!answer) return std::nullopt;
    // The open dialog refuses a file that does not exist; the user picks again.
    if (!request.save && (request.flags & platform::sys::kOfnFileMustExist) && files_ &&
        !files_->FileExists(*answer))
      continue;
    // A chosen name that does not fit the buffer, including its terminator, gives no file. Running
    // out of prepared answers also gives none.
    if (static_cast<int32_t>(answer->size()) >= request.bufferSize) return std::nullopt;
    return answer;
  }
  return std::nullopt;
}

}  // namespace tarnwick::sim
