#pragma once
// A session of the stand-in host: Word on a simulated machine with the add-in loaded, driven by
// a script of user actions, one a line.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/session/LineErrors.h"
#include "apps/session/ScriptFiles.h"
#include "apps/session/ScriptRibbon.h"
#include "apps/session/ScriptWords.h"
#include "apps/session/SessionHost.h"
#include "apps/session/SessionVerbs.h"
#include "platform/office/Office.h"
#include "platform/sim/SimMachine.h"

namespace tarnwick::sim {

class SimSession final : public SessionHost {
 public:
  // Relative file names of `open` are read from the script folder (drive E:), those of `save`
  // and `snapshot` written to the output folder (drive D:).
  SimSession(SimMachine& machine, platform::office::AddinObject& addin, std::ostream& out, std::ostream& err);
  ~SimSession() override;

  // Word starts: connection, the ribbon (Word 2007 and later), start-up complete.
  void Start();
  // Word closes: disconnection.
  void Finish();

  // Runs the script: 0 when every line ran, 1 when an `expect` failed, 2 when a line could not
  // run (reported with its number on the error stream), kRestartWord at `restart-word`: Word
  // is to close and start again, and a new session goes on with the next line. After each
  // line the machine's programs run until they end or wait for the user.
  int Run(std::istream& script);
  static constexpr int kRestartWord = 3;
  // One action; throws ScriptError when it cannot run, returns false when an expectation failed.
  bool RunLine(const std::vector<std::u16string>& tokens);

  // The ribbon's pressed state of a toggle button, as Word shows it.
  bool RibbonPressed(std::u16string_view id) const;

  // Each snapshot is followed by FILE.boxes, its rich-text boxes' places and texts.
  void SetSnapshotBoxes(bool on) { snapshotBoxes_ = on; }

 private:
  void ReportNewBoxes();
  platform::ui::Window& ResolveControl(std::u16string_view path);
  void SnapshotPage(std::u16string_view file);

  // The primitives the shared verbs run on.
  word::SimWordApp& Word() override { return m_.word; }
  std::ostream& Errors() override { return lineErrors_.Stream(); }
  std::ostream& Output() override { return out_; }
  platform::ui::PixelPoint WordOrigin() override;
  std::u16string CanvasDrawing(std::u16string_view window) override;
  const platform::CodePage& CodePage() override { return m_.codePage; }
  ScriptFiles& Files() override { return files_; }
  std::u16string AddinPath(std::u16string_view file) const override;
  std::u16string InPath(std::u16string_view file) const override;
  std::u16string OutPath(std::u16string_view file) const override;
  void TypeCharacter(char16_t c) override;
  void PressKey(const ScriptKey& key) override;
  void AnswerNextBox(int32_t button) override;
  void AnswerNextInput(const std::u16string& text) override;
  void AnswerNextFile(const std::optional<std::u16string>& path) override;
  void AnswerNextMenu(const std::u16string& item) override;
  void AnswerNextLabelEdit(const std::u16string& text) override;
  void Wait(int32_t ms) override;
  void Settle() override;
  // The simulated Word always has the add-in's object; without its ribbon the bar takes clicks.
  bool AddinLoaded() const override { return true; }
  ScriptRibbon* Ribbon() override { return ribbon_.get(); }
  void Pointer(const PointerAction& a) override;
  void RunProgram(const std::u16string& program, const std::vector<std::u16string>& arguments) override;
  std::u16string ShortPathName(const std::u16string& path) override;
  void LinkFolder(const std::u16string& at, const std::u16string& target) override;
  void BlockTemporaryFiles(bool blocked) override;
  void LimitFreeSpace(std::optional<uint64_t> bytes) override;
  void BeWindows64() override;
  void DenyWrite(const std::u16string& folder) override;
  void RunWithFullAdministratorToken() override;
  void SetTemporaryFolder(const std::u16string& folder) override;
  Registration ReadRegistration(std::optional<int> bits) override;
  void Wheel(std::u16string_view target, platform::ui::PixelPoint offset, int32_t notches) override;
  void SetText(std::u16string_view control, const std::u16string& text) override;
  void Fill(std::u16string_view control, const std::u16string& text) override;
  void Pick(std::u16string_view control, const std::u16string& item) override;
  void ClickTreeNode(std::u16string_view control, int32_t node) override;
  bool HelpShown(const std::u16string& page) override;
  bool WindowOpen(std::u16string_view window) override;
  std::optional<HiddenPart> Hidden(std::u16string_view target) override;
  std::optional<platform::ui::PixelRect> WindowPlace(std::u16string_view window) override;
  bool InFrontOfWord(std::u16string_view window) override;
  void MoveWord(const platform::ui::PixelRect& place) override;
  std::vector<std::u16string> ShellOpened() override;
  std::vector<std::u16string> BoxesShown() override;
  // Nothing comes from outside the simulated machine: the network answers as the script said.
  void AwaitOutside(const std::function<bool()>& arrived) override { arrived(); }
  std::optional<std::u16string> ShownText(std::u16string_view control) override;
  std::optional<std::vector<std::u16string>> ListLines(std::u16string_view control) override;
  void PutOnClipboard(const std::u16string& text) override;
  void HoldClipboard(bool held) override;
  std::optional<std::u16string> ClipboardText() override;
  void Snapshot(std::u16string_view window, std::u16string_view file) override;
  void AnswerWeb(const std::u16string& url, const std::optional<std::string>& body) override;
  std::optional<MenuPlace> LastMenuFrom(std::u16string_view control) override;

  SimMachine& m_;
  platform::office::AddinObject& addin_;
  std::ostream& out_;
  std::ostream& err_;
  LineErrors lineErrors_;  // what the line running says, written out with its number
  std::unique_ptr<ScriptRibbon> ribbon_;
  size_t boxesShown_ = 0;
  bool snapshotBoxes_ = false;
  ScriptFiles files_;
  SessionVerbs verbs_;
  int lineNo_ = 0;
  bool started_ = false;
};

}  // namespace tarnwick::sim
