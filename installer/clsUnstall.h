#pragma once
// The uninstall program's work, apart from its window: registering the add-in library with
// regsvr32 (silently with "INSTALL", or again from the window), and removing the add-in:
// unregistering it, deleting what KillFileList.txt names inside the program's folder, and at the
// end letting unstall.bat delete the program once it has exited. The window `frmUnstall` holds
// one of these for the program's lifetime and calls it from its buttons and its unload.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/sys/Processes.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

namespace tarnwick {

// The services the program uses.
struct UnstallEnv {
  platform::FileSystem& files;
  const platform::CodePage& codePage;
  platform::sys::Processes& processes;
  platform::ui::Dialogs& dialogs;
  platform::ui::Clock& clock;  // lets pending window messages run while the list is read
  // The program runs as a 64-bit process (a build the tests run; the shipped program is 32-bit).
  bool program64 = false;
};

inline constexpr std::u16string_view kKillFileList = u"KillFileList.txt";
// The code page KillFileList.txt is written in when it has no UTF-8 or UTF-16 mark.
inline constexpr int32_t kListCodePage = 936;
inline constexpr std::u16string_view kUnstallBatch = u"unstall.bat";
// The file made and deleted again to learn whether the program's folder can be written.
inline constexpr std::u16string_view kWriteProbe = u"~vlmr-write.tmp";
// How long regsvr32 is waited for before it counts as failed.
inline constexpr int32_t kRegsvrTimeoutMs = 30000;
// The ActiveX control files, in the order they are installed.
inline constexpr std::u16string_view kOcxFiles[] = {u"Richtx32.ocx", u"Msflxgrd.ocx", u"COMDLG32.OCX",
                                                    u"MSCOMCTL.OCX"};

// One line of KillFileList.txt, judged before anything is deleted.
struct ListEntry {
  enum Kind { kBlank, kFile, kFolder, kRefused };
  Kind kind = kBlank;
  std::u16string text;  // the line without surrounding blanks
  std::u16string path;  // the full path inside the program folder (files and folders)
};

// A name relative to the program folder `appDir` (ending in a backslash). Refused: a rooted or
// absolute path, a drive letter or any ":", a segment of dots only (such as ".."), a wildcard
// outside the last segment, a last segment of wildcards and dots only (such as "*.*"), and
// anything that would not lie strictly inside the folder. A name with a "." is a file (or a
// pattern of files), any other a folder.
ListEntry JudgeListEntry(std::u16string_view appDir, std::u16string_view line);

// unstall.bat for the program file `programFile`: it deletes the program, trying again each second
// while the program still runs (for at most 30 tries), and then deletes itself.
std::u16string UnstallBatchText(std::u16string_view programFile);

class clsUnstall {
 public:
  // `programFile` is the full path of the running program; its folder is the add-in's.
  clsUnstall(UnstallEnv env, std::u16string_view programFile);

  // The folder of a program file with one trailing backslash, doubled backslashes made single.
  static std::u16string GetAppDir(std::u16string_view programFile);
  // True only for the command line "INSTALL", exactly.
  static bool IsInstallCommand(std::u16string_view commandLine);

  const std::u16string& AppDir() const { return appDir_; }
  const std::u16string& ProgramFile() const { return programFile_; }

  void InitProductInfo();
  // Start-up with "INSTALL": registers without a window.
  void SilentInstall();

  // With install: first makes sure the folder is not a temporary one and can be written (every
  // store of the add-in lives there), else says so and changes nothing; then registers the
  // libraries and the control files and tells the user whether the libraries registered, naming
  // those that did not. Without: unregisters the libraries and says nothing. Each library goes to
  // the regsvr32 of its own bitness, given its quoted full path and waited for, at most
  // kRegsvrTimeoutMs; one failing does not stop the other. Returns whether all succeeded; a call
  // while a removal or registration runs does nothing and returns false.
  bool RegisterAddin(bool install);
  // The libraries for this machine, each with the regsvr32 that loads it: the 32-bit program
  // registers Tarnwick.dll with the 32-bit regsvr32 and, on a 64-bit Windows only, Tarnwick64.dll
  // with the 64-bit one, which a 32-bit program reaches through Sysnative. A 64-bit program
  // registers Tarnwick64.dll with its own System32's.
  struct Library {
    std::u16string name;
    std::u16string regsvr32;
  };
  std::vector<Library> Libraries() const;
  // Whether a file can be made and deleted again in the program's folder.
  bool CanWriteAppDir();
  // Whether the program's folder lies in the user's temporary folder, as when Explorer runs the
  // program from inside a zip: libraries registered there vanish with it.
  bool InTemporaryFolder() const;
  bool IsWow64() const;
  void InstallOcx(std::u16string_view name);

  // The removal ("删除"): asks, unregisters (both libraries), and deletes the list's files. True when it ran
  // through, so that the window unloads and the program deletes itself; false when the user
  // cancelled (also at the question whether to go on when the library did not unregister; then
  // nothing is deleted), the list is missing or unreadable, or a removal is already running.
  bool Uninstall();
  // Deletes what KillFileList.txt names; false (and nothing deleted) without a readable list.
  bool DeleteListedFiles();
  // Deletes a folder with everything in it, read-only files included; failures are skipped. A
  // link, junction or other reparse point is removed as a link: what it points to stays.
  void DeleteFolderTree(const std::u16string& path);
  // The window's unload: after a removal, writes unstall.bat and starts it.
  void Unload();

  // True while a removal or registration runs; the window disables its buttons meanwhile.
  bool IsBusy() const { return busy_; }
  std::function<void(bool busy)> BusyChanged;

  // What the last DeleteListedFiles did not delete.
  const std::vector<std::u16string>& Refused() const { return refused_; }
  const std::vector<std::u16string>& Failed() const { return failed_; }

  std::u16string sProductName;
  std::u16string sDllName;
  std::u16string sDll64Name;
  bool bDeleteSelf = false;

 private:
  class BusyScope;
  std::u16string SystemRoot() const;
  // The 32-bit program's System32 (SysWOW64 on a 64-bit Windows).
  std::u16string SystemFolder() const;
  // Starts that regsvr32 and waits: true when it reports success.
  bool RunRegsvr32(const std::u16string& regsvr32, bool unregister, std::u16string_view target);
  // Each library through its regsvr32; the names of those that failed.
  std::vector<std::u16string> RegisterLibraries(bool unregister);
  bool IsOrdinaryFile(std::u16string_view path) const;
  bool DeleteFileEntry(const std::u16string& pattern);
  // A link, junction or other reparse point (false for what does not exist).
  bool IsLink(const std::u16string& path) const;
  // True when a folder between the program folder and the entry's last name is a link.
  bool PassesThroughLink(const ListEntry& e) const;

  UnstallEnv env_;
  std::u16string programFile_;
  std::u16string appDir_;
  bool busy_ = false;
  std::vector<std::u16string> refused_;
  std::vector<std::u16string> failed_;
};

}  // namespace tarnwick
