/*
 * Implements the simulated regsvr32 and cmd as SimProgram objects that the machine's processes
 * create from factories and run inside this process. InstallWindowsPrograms settles SystemRoot and
 * ComSpec, writes a file for each program so that existence checks pass, and registers the
 * factories with SimProcesses. Regsvr32 finishes its work in a single Run call. Cmd reads its
 * batch into lines in the constructor, and each Run call executes lines from pc_ onward. A ping or
 * timeout makes Run return early, and the next round of the machine resumes at the following line.
 */
#include "platform/sim/sys/SimWindowsPrograms.h"

#include <map>
#include <optional>

#include "base/error.h"
#include "base/text.h"
#include "base/winpath.h"
#include "platform/files.h"

namespace tarnwick::sim {

namespace {

// "C:..." and a leading double slash or backslash count as absolute; so does a drive-relative
// "C:x", since only the colon is checked.
bool IsAbsolute(std::u16string_view path) {
  return (path.size() >= 2 && path[1] == u':') ||
         (path.size() >= 2 && (path[0] == u'\\' || path[0] == u'/') && (path[1] == u'\\' || path[1] == u'/'));
}

// A relative path is joined to the file system's current folder, so "a.bat" resolves against
// wherever the machine currently is.
std::u16string FullPath(const SimFileSystem& files, std::u16string_view path) {
  return IsAbsolute(path) ? std::u16string(path) : PathJoin(files.CurrentFolder(), path);
}

// At most nine characters, sign included, keeps every accepted value within int32 (999999999 at
// most), so the loop cannot overflow. "-", "+5" and " 5" give nullopt; "-42" gives -42.
std::optional<int32_t> ToInt(std::u16string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  const bool negative = text[0] == u'-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int32_t v = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + (c - u'0');
  }
  return negative ? -v : v;
}

// ---- regsvr32

class Regsvr32 final : public SimProgram {
 public:
  Regsvr32(const SimProgramStart& start, SimProcesses& processes, const SimFileSystem& files)
      : start_(start), processes_(processes), files_(files) {}

  // running_ is cleared first so every return below leaves the program ended. Any argument of two
  // or more characters starting with / or - is a switch, and only u changes anything. The first
  // other argument is the library, and later ones are ignored.
  void Run() override {
    running_ = false;
    bool unregister = false;
    std::u16string library;
    for (const auto& a : start_.arguments) {
      if (a.size() >= 2 && (a[0] == u'/' || a[0] == u'-')) {
        if (EqualsNoCase(a.substr(1), u"u")) unregister = true;
      } else if (library.empty()) {
        library = a;
      }
    }
    if (library.empty()) {
      exit_ = 1;
      return;
    }
    const std::u16string path = FullPath(files_, library);
    // The library must exist as a file and also be known to the processes through AddLibrary;
    // failing either gives 3.
    const SimSelfRegistration* entry = files_.FileExists(path) ? processes_.FindLibrary(path) : nullptr;
    if (!entry) {
      exit_ = 3;
      return;
    }
    // The entry point needed depends on the direction chosen, so a library with only a register
    // function still gives 4 under /u.
    if (unregister ? !entry->unregisterServer : !entry->registerServer) {
      exit_ = 4;
      return;
    }
    // registerServer receives the full path; a return of 0 maps to exit 0 and any other value maps
    // to 5.
    exit_ = (unregister ? entry->unregisterServer() : entry->registerServer(path)) == 0 ? 0 : 5;
  }
  bool Running() const override { return running_; }
  int32_t ExitCode() const override { return exit_; }

 private:
  SimProgramStart start_;
  SimProcesses& processes_;
  const SimFileSystem& files_;
  bool running_ = true;
  int32_t exit_ = 0;
};

// ---- cmd

// The words of a command: quotes group and are removed; redirections are dropped.
std::vector<std::u16string> Words(std::u16string_view line) {
  std::vector<std::u16string> words;
  std::u16string current;
  // `any` marks a word as begun even when it has no characters, so "" yields an empty word while
  // runs of blanks yield none.
  bool quoted = false, any = false;
  const auto flush = [&] {
    if (any) words.push_back(std::move(current));
    current.clear();
    any = false;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    // A quote toggles quoting and is not kept, so `a"b c"d` becomes the single word `ab cd`.
    if (c == u'"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == u' ' || c == u'\t')) {
      flush();
    } else if (!quoted && c == u'>') {
      // "[n]>target" or "[n]>&m": drop the stream number, the sign and the target.
      if (current.size() == 1 && (current[0] == u'1' || current[0] == u'2')) {
        current.clear();
        any = false;
      }
      // The text before '>' is kept as its own word: "foo>nul" keeps "foo", while a lone 1 or 2
      // was cleared just above.
      flush();
      // Skips the '>', any further '>', '&' or spaces, then the target up to the next blank. For
      // "2>&1" this skips '>', '&' and "1", and "echo hi 2>nul" gives echo and hi.
      ++i;
      while (i < line.size() && (line[i] == u'>' || line[i] == u'&' || line[i] == u' ')) ++i;
      while (i < line.size() && line[i] != u' ' && line[i] != u'\t') ++i;
    } else {
      current += c;
      any = true;
    }
  }
  flush();
  return words;
}

class Cmd final : public SimProgram {
 public:
  Cmd(const SimProgramStart& start, SimFileSystem& files, const platform::CodePage& codePage)
      : files_(files) {
    const auto& args = start.arguments;
    // c is the index of the first argument after an optional /c or /k, case ignored.
    const size_t c = args.empty() || !(EqualsNoCase(args[0], u"/c") || EqualsNoCase(args[0], u"/k")) ? 0 : 1;
    const std::u16string lower = c < args.size() ? LCase(args[c]) : std::u16string();
    if (EndsWith(lower, u".bat") || EndsWith(lower, u".cmd")) {
      batch_ = FullPath(files_, args[c]);
      // params_ starts at the batch file's own argument, so %0 is its name as given and %1 onward
      // are its arguments.
      params_.assign(args.begin() + static_cast<std::ptrdiff_t>(c), args.end());
      std::u16string text;
      // A batch that cannot be read ends cmd at once with exit code 1, and Run then does nothing.
      if (!ResumeNext([&] { text = codePage.FromAnsi(files_.ReadBytes(batch_)); })) {
        exit_ = 1;
        running_ = false;
        return;
      }
      // Splitting at LF and dropping a trailing CR lets both CRLF and LF batch files work.
      lines_ = Split(text, u"\n");
      for (auto& l : lines_)
        if (!l.empty() && l.back() == u'\r') l.pop_back();
    } else {
      // The command itself: what follows "/c" on the command line.
      std::u16string_view rest = start.commandLine;
      // Skips the two characters at the first non-blank position (the "/c") and trims, so "/c del
      // x" runs "del x".
      if (c == 1) rest = Trim(rest.substr(std::min(rest.size(), rest.find_first_not_of(u" \t") + 2)));
      lines_.emplace_back(rest);
    }
  }

  // Lines are expanded only when they run, so a set affects later lines. An early return keeps
  // running_ true, and pc_ already points past the waiting line. Reaching the end leaves exit_
  // unchanged, so only exit sets a nonzero code there.
  void Run() override {
    while (running_ && pc_ < lines_.size()) {
      const std::u16string line = Expand(lines_[pc_++]);
      Execute(Words(line));
      // cmd reads a batch file line by line: once it is gone, the batch ends.
      if (!batch_.empty() && !files_.FileExists(batch_)) running_ = false;
      if (waiting_) {
        waiting_ = false;
        return;
      }
    }
    running_ = false;
  }
  bool Running() const override { return running_; }
  int32_t ExitCode() const override { return exit_; }

 private:
  // Unknown %NAME% expands to nothing. "%10" is %1 followed by "0". %~f0 matches only with ~f or
  // ~F, while %~dp0 ignores case; a percent sign with no closing one is dropped.
  std::u16string Expand(std::u16string_view line) const {
    std::u16string out;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] != u'%') {
        out += line[i];
        continue;
      }
      const std::u16string_view rest = line.substr(i + 1);
      if (StartsWith(rest, u"%")) {
        out += u'%';
        ++i;
      } else if (!rest.empty() && rest[0] >= u'0' && rest[0] <= u'9') {
        out += Param(rest[0] - u'0');
        ++i;
      } else if (StartsWith(rest, u"~f0") || StartsWith(rest, u"~F0")) {
        out += batch_;
        i += 3;
      } else if (StartsWith(LCase(rest.substr(0, 4)), u"~dp0")) {
        out += WithTrailingBackslash(FolderOf(batch_));
        i += 4;
      } else if (const size_t close = rest.find(u'%'); close != std::u16string_view::npos) {
        if (const auto it = vars_.find(LCase(rest.substr(0, close))); it != vars_.end()) out += it->second;
        i += close + 1;
      }
      // A lone percent sign is dropped.
    }
    return out;
  }

  std::u16string Param(int n) const {
    // A missing argument expands to an empty string.
    return n < static_cast<int>(params_.size()) ? params_[static_cast<size_t>(n)] : std::u16string();
  }

  void Execute(std::vector<std::u16string> w) {
    if (w.empty()) return;
    // "@echo" loses its '@'. A lone "@" becomes empty and is removed, so "@ echo" also works.
    if (!w[0].empty() && w[0][0] == u'@') w[0].erase(0, 1);
    if (w[0].empty()) w.erase(w.begin());
    if (w.empty() || w[0][0] == u':') return;  // a label or a comment
    const std::u16string verb = LCase(w[0]);
    // These verbs have no effect and leave errorlevel as it was.
    if (verb == u"echo" || verb == u"rem" || verb == u"title" || verb == u"cls") return;
    if (verb == u"goto") return Goto(w.size() > 1 ? w[1] : std::u16string());
    if (verb == u"set") return Set(w);
    if (verb == u"if") return If(w);
    if (verb == u"del" || verb == u"erase") return Del(w);
    if (verb == u"rd" || verb == u"rmdir") return Rd(w);
    if (verb == u"ping" || verb == u"timeout") {
      int32_t n = 0;
      // A flag counts only when a value follows it: "ping -n 3 host" waits one round, while "ping
      // -n 1" does not wait.
      for (size_t i = 1; i + 1 < w.size(); ++i)
        if (EqualsNoCase(w[i], u"-n") || EqualsNoCase(w[i], u"/t")) n = ToInt(w[i + 1]).value_or(0);
      // ping -n N waits N - 1 seconds; timeout /t N waits N.
      waiting_ = verb == u"ping" ? n > 1 : n > 0;
      errorLevel_ = 0;
      return;
    }
    if (verb == u"exit") {
      // The last numeric argument wins and /b is skipped as non-numeric; with no number, the
      // current errorlevel becomes the exit code.
      for (size_t i = 1; i < w.size(); ++i)
        if (const auto n = ToInt(w[i])) errorLevel_ = *n;
      exit_ = errorLevel_;
      running_ = false;
      return;
    }
    errorLevel_ = 9009;  // not recognized as a command
  }

  // Labels are searched from the top, case ignored, and the first match wins; execution continues
  // on the line after it. A missing label stops the batch without changing exit_.
  void Goto(std::u16string label) {
    if (!label.empty() && label[0] == u':') label.erase(0, 1);
    if (EqualsNoCase(label, u"eof")) {
      pc_ = lines_.size();
      return;
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
      const auto words = Words(lines_[i]);
      if (!words.empty() && words[0].size() > 1 && words[0][0] == u':' &&
          EqualsNoCase(words[0].substr(1), label)) {
        pc_ = i + 1;
        return;
      }
    }
    // A missing label ends the batch.
    errorLevel_ = 1;
    running_ = false;
  }

  // Words are rejoined with single spaces, so "set a=x  y" stores "x y". No '=' or an empty name
  // sets errorlevel 1. For set /a with x=5, "x+=3" splits into name "x+" and value "3"; op becomes
  // '+', old 5 plus 3 stores "8". An operand that is neither a number nor a numeric variable
  // counts as 0.
  void Set(const std::vector<std::u16string>& w) {
    const bool arithmetic = w.size() > 1 && EqualsNoCase(w[1], u"/a");
    std::u16string text;
    for (size_t i = arithmetic ? 2 : 1; i < w.size(); ++i) text += (text.empty() ? u"" : u" ") + w[i];
    const size_t eq = text.find(u'=');
    if (eq == std::u16string::npos || eq == 0) {
      errorLevel_ = 1;
      return;
    }
    std::u16string name = text.substr(0, eq);
    std::u16string value = text.substr(eq + 1);
    if (!arithmetic) {
      vars_[LCase(name)] = value;
      return;
    }
    char16_t op = u'=';
    if (name.back() == u'+' || name.back() == u'-') {
      op = name.back();
      name.pop_back();
    }
    name = std::u16string(Trim(name));
    const auto number = [&](std::u16string_view t) {
      t = Trim(t);
      if (const auto n = ToInt(t)) return *n;
      const auto it = vars_.find(LCase(t));
      return it == vars_.end() ? 0 : ToInt(it->second).value_or(0);
    };
    const int32_t old = number(name);
    const int32_t v = number(value);
    vars_[LCase(name)] = FromUtf8(std::to_string(op == u'+' ? old + v : op == u'-' ? old - v : v));
  }

  // /i must come before not. "a==b" must be a single word, because words split at blanks. When
  // both sides of an equ-style operator are numbers the comparison is numeric, otherwise it
  // compares strings. An unknown form sets 9009 and runs nothing; otherwise the remaining words
  // run as a command when the condition holds.
  void If(std::vector<std::u16string> w) {
    size_t i = 1;
    bool ignoreCase = false, negate = false;
    if (i < w.size() && EqualsNoCase(w[i], u"/i")) ignoreCase = true, ++i;
    if (i < w.size() && EqualsNoCase(w[i], u"not")) negate = true, ++i;
    bool result = false;
    if (i + 1 < w.size() && EqualsNoCase(w[i], u"exist")) {
      const std::u16string path = FullPath(files_, w[i + 1]);
      result = platform::HasWildcard(FileNameOf(path)) ? !platform::FindFiles(files_, path, true).empty()
                                                       : files_.FileExists(path) || files_.FolderExists(path);
      i += 2;
    } else if (i + 1 < w.size() && EqualsNoCase(w[i], u"errorlevel")) {
      // "errorlevel N" holds when the level is at least N, and a non-number counts as 0.
      result = errorLevel_ >= ToInt(w[i + 1]).value_or(0);
      i += 2;
    } else if (i < w.size() && w[i].find(u"==") != std::u16string::npos) {
      const size_t eq = w[i].find(u"==");
      const std::u16string a = w[i].substr(0, eq), b = w[i].substr(eq + 2);
      result = ignoreCase ? EqualsNoCase(a, b) : a == b;
      i += 1;
    } else if (i + 2 < w.size()) {
      const std::u16string op = LCase(w[i + 1]);
      const auto x = ToInt(w[i]), y = ToInt(w[i + 2]);
      const int cmp = x && y ? (*x < *y ? -1 : *x > *y)
                             : (ignoreCase ? LCase(w[i]).compare(LCase(w[i + 2])) : w[i].compare(w[i + 2]));
      if (op == u"equ")
        result = cmp == 0;
      else if (op == u"neq")
        result = cmp != 0;
      else if (op == u"lss")
        result = cmp < 0;
      else if (op == u"leq")
        result = cmp <= 0;
      else if (op == u"gtr")
        result = cmp > 0;
      else if (op == u"geq")
        result = cmp >= 0;
      else {
        errorLevel_ = 9009;
        return;
      }
      i += 3;
    } else {
      errorLevel_ = 9009;
      return;
    }
    if (result != negate)
      Execute(std::vector<std::u16string>(w.begin() + static_cast<std::ptrdiff_t>(i), w.end()));
  }

  // Only /f matters among switches, and errorlevel ends at 0 whatever happens. Each matched file
  // is deleted under ResumeNext, so one failure does not stop the rest; a read-only file without
  // /f is skipped.
  void Del(const std::vector<std::u16string>& w) {
    bool force = false;
    errorLevel_ = 0;
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i].size() >= 2 && w[i][0] == u'/') {
        if (EqualsNoCase(w[i], u"/f")) force = true;
        continue;
      }
      for (const auto& file : platform::FindFiles(files_, FullPath(files_, w[i]), false)) {
        ResumeNext([&] {
          const uint32_t attributes = files_.GetAttributes(file);
          if ((attributes & platform::kAttrReadOnly) && !force) return;  // "Access is denied."
          if (attributes & platform::kAttrReadOnly)
            files_.SetAttributes(file, attributes & ~uint32_t{platform::kAttrReadOnly});
          files_.DeleteFile(file);
        });
      }
    }
  }

  // Goes depth-first, clearing read-only on each file before deleting it, and removes the folder
  // itself last. Every step runs under ResumeNext, as in Del.
  void RemoveTree(const std::u16string& folder) {
    std::vector<std::u16string> names;
    ResumeNext([&] { names = files_.ListFolder(folder); });
    for (const auto& name : names) {
      const std::u16string path = PathJoin(folder, name);
      if (files_.FolderExists(path)) {
        RemoveTree(path);
      } else {
        ResumeNext([&] {
          files_.SetAttributes(path, files_.GetAttributes(path) & ~uint32_t{platform::kAttrReadOnly});
          files_.DeleteFile(path);
        });
      }
    }
    ResumeNext([&] { files_.RemoveFolder(folder); });
  }

  void Rd(const std::vector<std::u16string>& w) {
    bool tree = false;
    errorLevel_ = 0;
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i].size() >= 2 && w[i][0] == u'/') {
        if (EqualsNoCase(w[i], u"/s")) tree = true;
        continue;
      }
      const std::u16string path = FullPath(files_, w[i]);
      if (tree)
        RemoveTree(path);
      else if (!ResumeNext([&] { files_.RemoveFolder(path); }))
        errorLevel_ = 1;
      // Checked for both forms, so errorlevel is 1 whenever the folder outlives the command.
      if (files_.FolderExists(path)) errorLevel_ = 1;
    }
  }

  SimFileSystem& files_;
  std::u16string batch_;
  std::vector<std::u16string> params_;
  std::vector<std::u16string> lines_;
  std::map<std::u16string, std::u16string> vars_;
  // pc_ is the index of the next line to run; Goto and goto :eof move it.
  size_t pc_ = 0;
  // errorLevel_ is what if errorlevel and exit read; exit_ is only written by exit or by a failed
  // batch read.
  int32_t errorLevel_ = 0;
  int32_t exit_ = 0;
  bool running_ = true;
  // waiting_ is set by ping or timeout and cleared by Run as it returns.
  bool waiting_ = false;
};

}  // namespace

std::unique_ptr<SimProgram> MakeRegsvr32(const SimProgramStart& start, SimProcesses& processes,
                                         const SimFileSystem& files) {
  return std::make_unique<Regsvr32>(start, processes, files);
}

std::unique_ptr<SimProgram> MakeCmd(const SimProgramStart& start, SimFileSystem& files,
                                    const platform::CodePage& codePage) {
  return std::make_unique<Cmd>(start, files, codePage);
}

void InstallWindowsPrograms(SimSystem& sys, SimFileSystem& files, const platform::CodePage& codePage) {
  SimProcesses& processes = sys.processes();
  // An existing SystemRoot wins; otherwise kSimSystemRoot is stored.
  const std::u16string root = processes.Environ(u"SystemRoot").value_or(kSimSystemRoot);
  if (!processes.Environ(u"SystemRoot")) processes.SetEnviron(u"SystemRoot", root);
  // ComSpec defaults to cmd.exe in System32 but may name a folder elsewhere if it was set
  // beforehand, so its folder is created below.
  const std::u16string comSpec = processes.Environ(u"ComSpec").value_or(root + u"\\System32\\cmd.exe");
  if (!processes.Environ(u"ComSpec")) processes.SetEnviron(u"ComSpec", comSpec);
  processes.AttachFiles(&files);
  // Sysnative is how a 32-bit program on a 64-bit Windows reaches the 64-bit System32.
  for (const char16_t* folder : {u"\\System32\\", u"\\SysWOW64\\", u"\\Sysnative\\"}) {
    files.CreateFolder(root + folder);
    const std::u16string regsvr32 = root + folder + u"regsvr32.exe";
    // The "MZ" content only gives each program a file, so existence checks succeed and the file
    // can be held in use while the program runs.
    files.WriteBytes(regsvr32, "MZ");
    // The factories keep references to `processes` and `files`, so both must outlive every program
    // started.
    processes.AddProgram(regsvr32, [&processes, &files](const SimProgramStart& start) {
      return MakeRegsvr32(start, processes, files);
    });
  }
  files.CreateFolder(FolderOf(comSpec));
  files.WriteBytes(comSpec, "MZ");
  processes.AddProgram(
      comSpec, [&files, &codePage](const SimProgramStart& start) { return MakeCmd(start, files, codePage); });
}

}  // namespace tarnwick::sim
