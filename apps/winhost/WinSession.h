#pragma once
// tarnwick-winhost's session: the primitives the shared verbs (apps/session/SessionVerbs) run on,
// carried out on Windows against the add-in that the stand-in for Word loaded: the pointer and keys
// as real input, the add-in's windows found and read through the window query its forms answer,
// dialogs answered on the run's timer, snapshots of the windows' own paint or of the screen.
// The web's sockets before the other Windows headers, which would bring in the older socket header.
// clang-format off
#include "apps/winhost/ScriptWeb.h"
// clang-format on

#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/session/LineErrors.h"
#include "apps/session/ScriptFiles.h"
#include "apps/session/ScriptPointer.h"
#include "apps/session/ScriptRibbon.h"
#include "apps/session/ScriptWords.h"
#include "apps/session/SessionHost.h"
#include "apps/session/SessionVerbs.h"
#include "apps/winhost/AddinRegistration.h"
#include "apps/winhost/AddinWindows.h"
#include "apps/winhost/ClipboardHolder.h"
#include "apps/winhost/HostRun.h"
#include "base/text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ui/UiTypes.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"
#include "platform/win32/ui/WindowQuery.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::winhost {

// A script's file in `folder` (the script's own for what it reads, the --out folder for what it
// writes); a path with a drive letter names a place of the machine as it stands, as on the
// simulated machine (where D: is the --out folder and E: the script's).
std::u16string PathIn(const std::wstring& folder, std::u16string_view file);

class WinSession final : public sim::SessionHost {
 public:
  // The session of a run, reading the script's files in `in` and writing in `out`, with the add-in
  // folder's files through `files`.
  WinSession(HostRun& run, std::wstring out, std::wstring in, platform::FileSystem& files,
             const platform::CodePage& codePage, std::u16string addinFolder);

  // A program the script started and left waiting for the user ends with the script, as the
  // simulated machine goes with it.
  ~WinSession() override;
  WinSession(const WinSession&) = delete;
  WinSession& operator=(const WinSession&) = delete;

  // Whether Word loaded the add-in, and the ribbon of the add-in connected now (none under Word
  // 2003).
  void SetAddin(bool loaded, sim::ScriptRibbon* ribbon) {
    addinLoaded_ = loaded;
    ribbon_ = ribbon;
  }

  // The primitives the shared verbs run on.
  sim::word::SimWordApp& Word() override { return word_; }
  std::ostream& Errors() override { return lineErrors_.Stream(); }
  // Writes what line `line` said on Errors(), with its number, to the error stream.
  void FlushErrors(int line) { lineErrors_.Flush(line, std::cerr); }
  std::ostream& Output() override { return std::cout; }
  const platform::CodePage& CodePage() override { return codePage_; }
  sim::ScriptFiles& Files() override { return files_; }
  std::u16string InPath(std::u16string_view file) const override { return PathIn(in_, file); }
  std::u16string OutPath(std::u16string_view file) const override { return PathIn(out_, file); }

  void TypeCharacter(char16_t c) override;

  void PressKey(const sim::ScriptKey& key) override;

  void AnswerNextBox(int32_t button) override { run_.Answers().QueueButton(button); }
  void AnswerNextInput(const std::u16string& text) override { run_.Answers().QueueInput(text); }
  void AnswerNextFile(const std::optional<std::u16string>& path) override {
    run_.Answers().QueueFile(path ? std::optional<std::wstring>(win32::Wide(*path)) : std::nullopt);
  }
  void AnswerNextMenu(const std::u16string& item) override {
    run_.Answers().QueueMenuItem(std::wstring(item.begin(), item.end()));
  }
  void AnswerNextLabelEdit(const std::u16string& text) override {
    run_.Answers().QueueLabelEdit(std::wstring(text.begin(), text.end()));
  }
  // The time passes with every timer having its turn, as on the simulated machine, however late a
  // busy machine lets them run.
  void Wait(int32_t ms) override { run_.Messages().PumpUntilTimersTicked(static_cast<DWORD>(ms), true); }
  void Settle() override { Pump(80); }
  bool AddinLoaded() const override { return addinLoaded_; }
  sim::ScriptRibbon* Ribbon() override { return ribbon_; }
  bool WindowOpen(std::u16string_view window) override {
    const auto found = FindAddinWindow(window, u"");
    return found && found->visible;
  }
  std::optional<HiddenPart> Hidden(std::u16string_view target) override;
  void Snapshot(std::u16string_view window, std::u16string_view file) override {
    SnapshotWindow(std::u16string(window), std::u16string(file));
  }
  std::vector<std::u16string> BoxesShown() override { return run_.Answers().BoxesShown(); }

  void SetText(std::u16string_view control, const std::u16string& text) override {
    Enter(control, text, false);
  }
  void Fill(std::u16string_view control, const std::u16string& text) override { Enter(control, text, true); }

  void Pick(std::u16string_view control, const std::u16string& item) override;

  void ClickTreeNode(std::u16string_view control, int32_t node) override;

  void Wheel(std::u16string_view target, platform::ui::PixelPoint offset, int32_t notches) override;

  void BlockTemporaryFiles(bool) override;
  void LimitFreeSpace(std::optional<uint64_t>) override;
  void BeWindows64() override;
  void DenyWrite(const std::u16string&) override;
  void RunWithFullAdministratorToken() override;
  void SetTemporaryFolder(const std::u16string& folder) override;
  Registration ReadRegistration(std::optional<int> bits) override {
    return RegistrationIn(!bits ? 0 : *bits == 32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY);
  }
  std::optional<platform::ui::PixelRect> WindowPlace(std::u16string_view window) override;
  bool InFrontOfWord(std::u16string_view window) override;
  void MoveWord(const platform::ui::PixelRect& place) override {
    MoveWindow(FindWindowW(L"OpusApp", nullptr), place.left, place.top, place.Width(), place.Height(), TRUE);
    Pump(50);
  }
  std::vector<std::u16string> ShellOpened() override;
  // An answer from the network (the update check) comes when it comes on a real machine: it has a
  // few seconds, not only the script's simulated pause.
  void AwaitOutside(const std::function<bool()>& arrived) override;
  std::optional<std::u16string> ShownText(std::u16string_view control) override {
    return ReadAddinWindow(control, win32::WindowQuery::kAskText);
  }
  std::optional<std::vector<std::u16string>> ListLines(std::u16string_view control) override;
  // Another program copied the text: it is on the system's clipboard.
  void PutOnClipboard(const std::u16string& text) override;
  void HoldClipboard(bool held) override;
  std::optional<std::u16string> ClipboardText() override { return win32::Win32Clipboard().GetText(); }
  void AnswerWeb(const std::u16string& url, const std::optional<std::string>& body) override {
    web_.Answer(url, body);
  }
  std::optional<MenuPlace> LastMenuFrom(std::u16string_view control) override;

  // False when an expectation failed.
  bool RunLine(const std::vector<std::u16string>& t);

 private:
  // A text box's text set, or entered as the user enters it.
  void Enter(std::u16string_view control, const std::u16string& text, bool fill);

  // run PROGRAM ARGS: the program started as its own process, and let run until it has ended or
  // waits for the user, as the simulated machine runs it until it is idle.
  void RunProgram(const std::u16string& program, const std::vector<std::u16string>& arguments) override;
  std::u16string ShortPathName(const std::u16string& path) override;

  // The processes the program started, and theirs (regsvr32, its batch file), still running.
  bool ProgramHasChildren() const;

  // The program's window is up with its controls enabled and its thread back in its message loop,
  // with no message box of the program open.
  bool ProgramWaitsForUser() const;

  // Lets the program started last run, its message boxes answered as they come, until it has ended
  // with every program it started (its batch file), or waits for the user in its window.
  void SettleProgram();

  // link-folder PATH TARGET: a junction at PATH to the folder TARGET, else a symbolic link to it;
  // where the system makes neither (Wine), the script cannot run here.
  void LinkFolder(const std::u16string& at, const std::u16string& target) override;

  std::u16string CanvasDrawing(std::u16string_view window) override {
    if (auto drawing = ReadAddinWindow(window, win32::WindowQuery::kAskDrawing)) return *drawing;
    throw sim::ScriptError(ToUtf8(window) + " has no drawing canvas");
  }

  // expect-help [PAGE]: the last program started is the help viewer on the add-in folder's help
  // file (at the page).
  bool HelpShown(const std::u16string& page) override;

  platform::ui::PixelPoint WordOrigin() override;

  std::u16string AddinPath(std::u16string_view file) const override;

  void Pointer(const sim::PointerAction& a) override;

  // The screen rectangle of WINDOW.CONTROL when the window is the program's that `run` started
  // (uninstall.exe's frmUnstall); none for the add-in's windows.
  std::optional<RECT> ProgramControl(std::u16string_view target) const;

  void SnapshotWindow(const std::u16string& formName, const std::u16string& file);

  // The run's message loop for `ms`.
  void Pump(DWORD ms);
  // The loop runs until the input the step sent has been taken, then for `ms` and on while input,
  // or a message posted in answer to it, still waits.
  void AwaitInput(DWORD ms);
  // The pointer moved to the point, where it rests until moved again.
  void MoveMouseTo(platform::ui::PixelPoint p);

  HostRun& run_;
  sim::word::SimWordApp& word_;
  std::wstring out_;
  std::wstring in_;
  sim::ScriptRibbon* ribbon_ = nullptr;
  const platform::CodePage& codePage_;
  std::u16string addinFolder_;
  sim::ScriptFiles files_;
  ScriptWeb web_;
  ClipboardHolder clipboardHolder_;
  bool addinLoaded_ = false;
  HANDLE program_ = nullptr;  // the program `run` started last
  DWORD programId_ = 0;
  std::string programName_;
  size_t runsSeen_ = 0;  // the programs started that expect-help has looked at
  // Where the script's pointer rests: the last place it moved the pointer to. (A pop-up menu's
  // answer moves the real one to the item it clicks; the other host's pointer stays.)
  platform::ui::PixelPoint restingPointer_{0, 0};
  sim::SessionVerbs verbs_{*this, 0};
  sim::LineErrors lineErrors_;
};

}  // namespace tarnwick::winhost
