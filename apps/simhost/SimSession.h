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

#include "apps/session/ScriptFiles.h"
#include "apps/session/ScriptRibbon.h"
#include "apps/session/ScriptWords.h"
#include "platform/office/Office.h"
#include "platform/sim/SimMachine.h"

namespace tarnwick::sim {

class SimSession {
 public:
  // Relative file names of `open` are read from the script folder (drive E:), those of `save`
  // and `snapshot` written to the output folder (drive D:).
  SimSession(SimMachine& machine, platform::office::AddinObject& addin, std::ostream& out, std::ostream& err);
  ~SimSession();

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
  // The machine's own verbs (programs, files, the registry); nullopt for any other verb.
  std::optional<bool> RunMachineVerb(const std::vector<std::u16string>& tokens);
  // The pointer with buttons and modifiers, list picks and the editor's checks; nullopt for any
  // other verb.
  std::optional<bool> RunEditorVerb(const std::vector<std::u16string>& tokens);
  // Windows, paragraphs and the clipboard; nullopt for any other verb.
  std::optional<bool> RunWindowVerb(const std::vector<std::u16string>& tokens);
  // The verbs of the tool windows (web answers, text boxes, lists); nullopt for any other verb.
  std::optional<bool> RunToolWindowVerb(const std::vector<std::u16string>& tokens);
  // The wheel on any window, Word's included.
  std::optional<bool> RunPointerVerb(const std::vector<std::u16string>& tokens);
  platform::ui::PixelPoint TargetPoint(std::u16string_view target, std::u16string_view x,
                                       std::u16string_view y);
  // The gallery's tree, label edits, drawn shapes and stores; nullopt for any other verb.
  std::optional<bool> RunGalleryVerb(const std::vector<std::u16string>& tokens);
  // The help viewer started on the help file and page; nullopt for any other verb.
  std::optional<bool> RunHelpVerb(const std::vector<std::u16string>& tokens);
  std::u16string AddinPath(std::u16string_view file) const;
  void PressKeyName(std::u16string_view keyName);
  void TypeCharacter(char16_t c);
  void ClickBar(std::u16string_view tag);
  void ClickRibbon(std::u16string_view id);
  platform::ui::Window& ResolveControl(std::u16string_view path);
  void Snapshot(std::u16string_view window, std::u16string_view file);
  void SnapshotPage(std::u16string_view file);
  std::u16string InPath(std::u16string_view file) const;
  std::u16string OutPath(std::u16string_view file) const;

  SimMachine& m_;
  platform::office::AddinObject& addin_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<ScriptRibbon> ribbon_;
  size_t boxesShown_ = 0;
  size_t boxesChecked_ = 0;  // message boxes that expect-box has looked past
  bool snapshotBoxes_ = false;
  ScriptFiles files_;
  int lineNo_ = 0;
  bool started_ = false;
};

}  // namespace tarnwick::sim
