#include "installer/clsUnstall.h"

#include <optional>

#include "base/error.h"
#include "base/text.h"
#include "base/winpath.h"
#include "services/TextFileEncoding.h"
#include "services/modDialog.h"

namespace tarnwick {

namespace ui = platform::ui;
using platform::sys::WindowStyle;

namespace {

// Explorer runs a program opened inside a zip from a temporary copy that it deletes later.
constexpr std::u16string_view kMsgInTemporaryFolder =
    u"uninstall.exe正在临时文件夹中运行（例如直接在压缩包中打开），"
    u"在这里安装的Velmora会随临时文件夹被删除而失效。"
    u"请先把压缩包中的Velmora文件夹解压到您自己的文件夹中（例如D:\\Velmora），"
    u"再运行其中的uninstall.exe。";

bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }

std::u16string_view TrimBlanks(std::u16string_view s) {
  while (!s.empty() && (s.front() == u' ' || s.front() == u'\t' || s.front() == u'\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t' || s.back() == u'\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::u16string> Segments(std::u16string_view path) {
  std::vector<std::u16string> parts(1);
  for (char16_t c : path) {
    if (IsSep(c))
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Windows drops trailing dots and spaces of a name, so "..", ". ." and "..." all climb or stay.
bool OnlyDotsAndSpaces(std::u16string_view s) {
  return !s.empty() && s.find_first_not_of(u". ") == std::u16string_view::npos;
}

bool OnlyWildcardsAndDots(std::u16string_view s) {
  return !s.empty() && s.find_first_not_of(u"*?.") == std::u16string_view::npos;
}

// The path as Windows would resolve it, without touching the disk: "." and ".." folded, trailing
// dots and spaces of each name dropped, one backslash between names, case kept.
std::u16string FoldPath(std::u16string_view path) {
  std::vector<std::u16string> out;
  for (auto& part : Segments(path)) {
    while (!part.empty() && (part.back() == u'.' || part.back() == u' ')) part.pop_back();
    if (part.empty()) continue;
    if (part == u"..") {
      if (out.size() > 1) out.pop_back();
      continue;
    }
    out.push_back(std::move(part));
  }
  std::u16string joined;
  for (const auto& p : out) joined += p + u"\\";
  return joined;
}

std::u16string Quoted(std::u16string_view path) { return u"\"" + std::u16string(path) + u"\""; }

// A path inside a batch file: quoted, with "%" doubled so that no variable is expanded.
std::u16string BatchQuoted(std::u16string_view path) {
  std::u16string out = u"\"";
  for (char16_t c : path) {
    out += c;
    if (c == u'%') out += u'%';
  }
  return out + u"\"";
}

}  // namespace

ListEntry JudgeListEntry(std::u16string_view appDir, std::u16string_view line) {
  ListEntry e;
  e.text = std::u16string(TrimBlanks(line));
  if (e.text.empty()) return e;
  e.kind = ListEntry::kRefused;
  const std::u16string_view t = e.text;
  if (IsSep(t.front()) || t.find(u':') != std::u16string_view::npos) return e;
  const auto segments = Segments(t);
  for (size_t i = 0; i < segments.size(); ++i) {
    if (OnlyDotsAndSpaces(segments[i])) return e;
    if (i + 1 < segments.size() && platform::HasWildcard(segments[i])) return e;
  }
  if (OnlyWildcardsAndDots(segments.back())) return e;
  // Whatever the checks above let through must still resolve to a place below the folder.
  const std::u16string folder = FoldPath(appDir);
  const std::u16string full = FoldPath(std::u16string(appDir) + u"\\" + e.text);
  if (full.size() <= folder.size() ||
      !EqualsNoCase(std::u16string_view(full).substr(0, folder.size()), folder))
    return e;
  e.path = PathJoin(WithTrailingBackslash(appDir), e.text);
  e.kind = t.find(u'.') != std::u16string_view::npos ? ListEntry::kFile : ListEntry::kFolder;
  return e;
}

std::u16string UnstallBatchText(std::u16string_view programFile) {
  const std::u16string exe = BatchQuoted(programFile);
  return u"@echo off\r\n"
         u"set /a n=0\r\n"
         u":wait\r\n"
         u"del " +
         exe +
         u" 2>nul\r\n"
         u"if not exist " +
         exe +
         u" goto done\r\n"
         u"set /a n+=1\r\n"
         u"if %n% geq 30 goto done\r\n"
         u"ping -n 2 127.0.0.1 >nul\r\n"
         u"goto wait\r\n"
         u":done\r\n"
         u"del \"%~f0\"";
}

// Marks the object busy for one removal or registration and tells the window.
class clsUnstall::BusyScope {
 public:
  explicit BusyScope(clsUnstall& owner) : owner_(owner) { Set(true); }
  ~BusyScope() { Set(false); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  void Set(bool busy) {
    owner_.busy_ = busy;
    if (owner_.BusyChanged) owner_.BusyChanged(busy);
  }
  clsUnstall& owner_;
};

clsUnstall::clsUnstall(UnstallEnv env, std::u16string_view programFile)
    : env_(env), programFile_(programFile), appDir_(GetAppDir(programFile)) {}

std::u16string clsUnstall::GetAppDir(std::u16string_view programFile) {
  return WithTrailingBackslash(FolderOf(programFile));
}

bool clsUnstall::IsInstallCommand(std::u16string_view commandLine) { return commandLine == u"INSTALL"; }

void clsUnstall::InitProductInfo() {
  sProductName = u"Velmora";
  sDllName = u"Tarnwick.dll";
  sDll64Name = u"Tarnwick64.dll";
}

void clsUnstall::SilentInstall() {
  InitProductInfo();
  RegisterAddin(true);
}

bool clsUnstall::IsWow64() const {
  bool wow64 = false;
  ResumeNext([&] { wow64 = env_.processes.IsWow64(); });
  return wow64;
}

std::u16string clsUnstall::SystemRoot() const { return env_.processes.Environ(u"SystemRoot").value_or(u""); }

std::u16string clsUnstall::SystemFolder() const {
  return SystemRoot() + (IsWow64() ? u"\\syswow64\\" : u"\\system32\\");
}

std::vector<clsUnstall::Library> clsUnstall::Libraries() const {
  if (env_.program64) return {{sDll64Name, SystemRoot() + u"\\system32\\regsvr32.exe"}};
  std::vector<Library> libraries{{sDllName, SystemFolder() + u"regsvr32.exe"}};
  // A COM class is registered only in the registry view of its library's bitness: 64-bit Word
  // finds the add-in only through the 64-bit library, registered by the 64-bit regsvr32.
  if (IsWow64()) libraries.push_back({sDll64Name, SystemRoot() + u"\\Sysnative\\regsvr32.exe"});
  return libraries;
}

bool clsUnstall::RunRegsvr32(const std::u16string& regsvr32, bool unregister, std::u16string_view target) {
  std::optional<int32_t> exitCode;
  ResumeNext([&] {
    const std::u16string command = Quoted(regsvr32) + (unregister ? u" /u /s " : u" /s ") + Quoted(target);
    const int32_t pid = env_.processes.Shell(command, WindowStyle::kMinimizedFocus);
    // A regsvr32 that hangs (a damaged library) must not hold the program: past the limit it
    // counts as failed.
    exitCode = env_.processes.WaitForExitWithin(pid, kRegsvrTimeoutMs);
  });
  return exitCode == 0;
}

std::vector<std::u16string> clsUnstall::RegisterLibraries(bool unregister) {
  std::vector<std::u16string> failed;
  for (const auto& library : Libraries())
    if (!RunRegsvr32(library.regsvr32, unregister, appDir_ + library.name)) failed.push_back(library.name);
  return failed;
}

bool clsUnstall::InTemporaryFolder() const {
  std::u16string temp;
  ResumeNext([&] { temp = env_.processes.TemporaryFolder(); });
  if (temp.empty()) return false;
  // Either may come as short (8.3) names (a program started by its short path, a TEMP of a
  // long or Chinese user name): their long forms are compared.
  std::u16string dir = appDir_;
  ResumeNext([&] {
    temp = env_.files.LongPathName(temp);
    dir = env_.files.LongPathName(appDir_);
  });
  const std::u16string folder = WithTrailingBackslash(temp);
  dir = WithTrailingBackslash(dir);
  return dir.size() >= folder.size() &&
         EqualsNoCase(std::u16string_view(dir).substr(0, folder.size()), folder);
}

bool clsUnstall::CanWriteAppDir() {
  const std::u16string probe = appDir_ + std::u16string(kWriteProbe);
  bool deleted = false;
  ResumeNext([&] {
    env_.files.WriteBytes(probe, "");
    env_.files.DeleteFile(probe);
    deleted = !env_.files.FileExists(probe);
  });
  return deleted;
}

bool clsUnstall::RegisterAddin(bool install) {
  if (busy_) return false;
  BusyScope busy(*this);
  if (install && InTemporaryFolder()) {
    env_.dialogs.MsgBox(std::u16string(kMsgInTemporaryFolder), ui::kMbExclamation, kMsgTitle);
    return false;
  }
  // Under Program Files every save of the add-in would fail later, one by one: better refuse now,
  // before anything is registered.
  if (install && !CanWriteAppDir()) {
    env_.dialogs.MsgBox(sProductName + u"所在的文件夹不能写入，请把它放到您自己的文件夹中（例如D:\\" +
                            sProductName + u"）后再安装。",
                        ui::kMbExclamation, kMsgTitle);
    return false;
  }
  const auto failed = RegisterLibraries(!install);
  if (!install) return failed.empty();
  for (const auto name : kOcxFiles) InstallOcx(name);
  if (failed.empty()) {
    env_.dialogs.MsgBox(u"恭喜您，" + sProductName + u"安装成功！", ui::kMbInformation, kMsgTitle);
  } else {
    std::u16string names;
    for (const auto& name : failed) names += (names.empty() ? u"" : u"、") + name;
    env_.dialogs.MsgBox(u"抱歉，" + sProductName + u"安装失败，未能注册" + names + u"！", ui::kMbExclamation,
                        kMsgTitle);
  }
  return failed.empty();
}

bool clsUnstall::IsOrdinaryFile(std::u16string_view path) const {
  if (!env_.files.FileExists(path)) return false;
  uint32_t attributes = 0;
  if (!ResumeNext([&] { attributes = env_.files.GetAttributes(path); })) return false;
  return (attributes & (platform::kAttrHidden | platform::kAttrSystem)) == 0;
}

void clsUnstall::InstallOcx(std::u16string_view name) {
  // A 32-bit program sees SysWOW64 where it asks for System32, so the folder it checks is the
  // one it copies to.
  const std::u16string target = SystemFolder() + std::u16string(name);
  if (IsOrdinaryFile(target)) return;
  if (!ResumeNext([&] { env_.files.CopyFile(appDir_ + std::u16string(name), target, true); })) return;
  RunRegsvr32(SystemFolder() + u"regsvr32.exe", false, target);
}

bool clsUnstall::Uninstall() {
  if (busy_) return false;
  BusyScope busy(*this);
  const int32_t answer =
      env_.dialogs.MsgBox(u"您确认要卸载并删除" + sProductName + u"全部内容吗?",
                          ui::kMbOkCancel | ui::kMbInformation | ui::kMbDefaultButton2, kMsgTitle);
  if (answer != ui::kMbOk) return false;
  // Deleting a library that is still registered would leave Word loading a missing file, but a
  // library missing or damaged can never unregister: the teacher decides whether to go on.
  if (!RegisterLibraries(true).empty() &&
      env_.dialogs.MsgBox(u"无法注销" + sProductName + u"组件，是否继续删除文件？",
                          ui::kMbOkCancel | ui::kMbInformation | ui::kMbDefaultButton2,
                          kMsgTitle) != ui::kMbOk)
    return false;
  if (!DeleteListedFiles()) return false;
  bDeleteSelf = true;
  return true;
}

bool clsUnstall::DeleteFileEntry(const std::u16string& pattern) {
  // As the runtime's Kill: hidden and system files are not matched, read-only ones not deleted.
  const auto matches = platform::FindFiles(env_.files, pattern, false);
  bool ok = !matches.empty();
  for (const auto& file : matches) {
    if (!ResumeNext([&] { env_.files.DeleteFile(file); })) ok = false;
  }
  return ok;
}

bool clsUnstall::DeleteListedFiles() {
  refused_.clear();
  failed_.clear();
  const std::u16string list = appDir_ + std::u16string(kKillFileList);
  if (!IsOrdinaryFile(list)) {
    env_.dialogs.MsgBox(u"卸载列表已经丢失，请手动删除！", ui::kMbInformation, kMsgTitle);
    return false;
  }
  std::u16string text;
  // The list ships in the code page of a Chinese Windows, whatever the system's; another editor
  // may have saved it as UTF-8 or UTF-16.
  const int32_t listCodePage =
      env_.codePage.Supports(kListCodePage) ? kListCodePage : env_.codePage.AnsiCodePage();
  if (!ResumeNext(
          [&] { text = DecodeTextFile(env_.codePage, env_.files.ReadBytes(list), listCodePage).text; })) {
    env_.dialogs.MsgBox(u"卸载列表无法读取，请手动删除！", ui::kMbInformation, kMsgTitle);
    return false;
  }
  std::vector<ListEntry> entries;
  for (const auto& line : Split(text, u"\n")) {
    env_.clock.DoEvents();
    ListEntry e = JudgeListEntry(appDir_, line);
    // A name reached through a linked folder lies wherever the link points.
    if (e.kind != ListEntry::kBlank && e.kind != ListEntry::kRefused && PassesThroughLink(e))
      e.kind = ListEntry::kRefused;
    if (e.kind == ListEntry::kRefused)
      refused_.push_back(e.text);
    else if (e.kind != ListEntry::kBlank)
      entries.push_back(std::move(e));
  }
  // The template Word builds on the add-in's first need is listed, but a teacher who never
  // needed it has none: its absence is not a failure.
  const auto neverBuilt = [&](const ListEntry& e) {
    return EqualsNoCase(e.text, u"VudiZede.dot") && !ResumeNext([&] { env_.files.GetAttributes(e.path); });
  };
  for (const auto& e : entries) {
    if (e.kind == ListEntry::kFolder) {
      DeleteFolderTree(e.path);
    } else if (!DeleteFileEntry(e.path) && !neverBuilt(e)) {
      failed_.push_back(e.text);
    }
  }
  if (!refused_.empty()) {
    std::u16string names;
    for (const auto& r : refused_) names += u"\r\n" + r;
    env_.dialogs.MsgBox(u"卸载列表中的以下条目不在" + sProductName + u"的文件夹内或不明确，未删除：" + names,
                        ui::kMbExclamation, kMsgTitle);
  }
  if (!failed_.empty())
    env_.dialogs.MsgBox(u"部分文件删除出错，请辅以手动删除！", ui::kMbInformation, kMsgTitle);
  return true;
}

bool clsUnstall::IsLink(const std::u16string& path) const {
  uint32_t attributes = 0;
  return ResumeNext([&] { attributes = env_.files.GetAttributes(path); }) &&
         (attributes & platform::kAttrReparsePoint) != 0;
}

bool clsUnstall::PassesThroughLink(const ListEntry& e) const {
  // The folders between the program folder and the entry's last name.
  std::u16string folder = appDir_;
  auto segments = Segments(e.text);
  while (!segments.empty() && segments.back().empty()) segments.pop_back();
  for (size_t i = 0; i + 1 < segments.size(); ++i) {
    if (segments[i].empty()) continue;
    folder = PathJoin(folder, segments[i]);
    if (IsLink(folder)) return true;
  }
  return false;
}

void clsUnstall::DeleteFolderTree(const std::u16string& path) {
  auto& files = env_.files;
  const auto force = [&](const std::u16string& p) {
    ResumeNext([&] { files.SetAttributes(p, files.GetAttributes(p) & ~uint32_t{platform::kAttrReadOnly}); });
  };
  // A link goes as the link: what it points to may lie anywhere, outside the add-in too.
  const auto removeLink = [&](const std::u16string& p) {
    force(p);
    if (files.FolderExists(p))
      ResumeNext([&] { files.RemoveFolder(p); });
    else
      ResumeNext([&] { files.DeleteFile(p); });
  };
  if (IsLink(path)) {
    removeLink(path);
    return;
  }
  std::vector<std::u16string> names;
  ResumeNext([&] { names = files.ListFolder(path); });
  std::vector<std::u16string> folders;
  for (const auto& name : names) {
    const std::u16string p = PathJoin(path, name);
    if (IsLink(p)) {
      removeLink(p);
    } else if (files.FolderExists(p)) {
      folders.push_back(p);
    } else {
      force(p);
      ResumeNext([&] { files.DeleteFile(p); });
    }
  }
  for (const auto& p : folders) DeleteFolderTree(p);
  force(path);
  ResumeNext([&] { files.RemoveFolder(path); });
}

void clsUnstall::Unload() {
  if (!bDeleteSelf) return;
  const std::u16string batch = appDir_ + std::u16string(kUnstallBatch);
  const std::u16string text = UnstallBatchText(programFile_);
  // A path the code page cannot hold would reach cmd with "?" in it, a wildcard: then the
  // program stays rather than delete what it does not name.
  if (env_.codePage.FromAnsi(env_.codePage.ToAnsi(text)) != text) return;
  if (!ResumeNext([&] { platform::WriteAnsiText(env_.files, env_.codePage, batch, text); })) return;
  ResumeNext([&] { env_.processes.Shell(Quoted(batch), WindowStyle::kMinimizedFocus); });
}

}  // namespace tarnwick
