#pragma once
// What a host of session scripts does its own way: the simulated machine and Windows under the
// stand-in for Word each carry out these primitives, and the verbs (SessionVerbs) are written
// once over them, so both hosts read a script alike.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/session/ScriptFiles.h"
#include "apps/session/ScriptPointer.h"
#include "apps/session/ScriptRibbon.h"
#include "apps/session/ScriptWords.h"
#include "platform/codepage.h"
#include "platform/ui/UiTypes.h"
#include "platform/wordmodel/SimWordApp.h"

namespace tarnwick::sim {

class SessionHost {
 public:
  virtual ~SessionHost() = default;

  // The simulated Word both hosts drive, and where a failed expectation is told.
  virtual word::SimWordApp& Word() = 0;
  virtual std::ostream& Errors() = 0;
  // Where `dump` and `print` write.
  virtual std::ostream& Output() = 0;
  // The screen point of the top-left corner of Word's document window.
  virtual platform::ui::PixelPoint WordOrigin() = 0;
  // The picture data string of the canvas on the open window of that name; a ScriptError when
  // there is none.
  virtual std::u16string CanvasDrawing(std::u16string_view window) = 0;
  // The machine's code page, its files as the script's file verbs reach them, and a file of the
  // add-in's folder (a path with a drive letter as it stands).
  virtual const platform::CodePage& CodePage() = 0;
  virtual ScriptFiles& Files() = 0;
  virtual std::u16string AddinPath(std::u16string_view file) const = 0;

  // A file the script reads (open, choose) or writes (save): a relative name in the script's
  // folder or the output folder, a name with a drive letter as it stands.
  virtual std::u16string InPath(std::u16string_view file) const = 0;
  virtual std::u16string OutPath(std::u16string_view file) const = 0;

  // One character typed where the keyboard is, and the add-in's watchers given their turn.
  virtual void TypeCharacter(char16_t c) = 0;
  // A key with its modifiers pressed and released, and what it started handled.
  virtual void PressKey(const ScriptKey& key) = 0;

  // The answers the user gives to the next box of each kind, in order: a message box's button,
  // an input box's text, a file dialog's file (none cancels it), a pop-up menu's item, the text
  // a label edit ends with.
  virtual void AnswerNextBox(int32_t button) = 0;
  virtual void AnswerNextInput(const std::u16string& text) = 0;
  virtual void AnswerNextFile(const std::optional<std::u16string>& path) = 0;
  virtual void AnswerNextMenu(const std::u16string& item) = 0;
  virtual void AnswerNextLabelEdit(const std::u16string& text) = 0;

  // Time passes with every timer having its turn.
  virtual void Wait(int32_t ms) = 0;
  // The windows handle what the last action sent them.
  virtual void Settle() = 0;

  // Whether Word loaded the add-in, and the ribbon it connected (none under Word 2003, whose
  // command bar takes the clicks).
  virtual bool AddinLoaded() const = 0;
  virtual ScriptRibbon* Ribbon() = 0;

  // The pointer moved, pressed, released, clicked or dragged at the action's points, its
  // modifier keys held around it, and what it started handled.
  virtual void Pointer(const PointerAction& action) = 0;

  // The machine: a program started with its arguments and let run until it ends or waits for
  // the user; a folder link at AT to the folder TARGET. What only a simulated machine can do
  // (temporary files locked as they are made, a disk with so much room, a 64-bit Windows, a folder
  // the user cannot write) is a ScriptError where the host cannot be made so.
  virtual void RunProgram(const std::u16string& program, const std::vector<std::u16string>& arguments) = 0;
  // The short (8.3) form of an existing path, as GetShortPathName gives it.
  virtual std::u16string ShortPathName(const std::u16string& path) = 0;
  virtual void LinkFolder(const std::u16string& at, const std::u16string& target) = 0;
  virtual void BlockTemporaryFiles(bool blocked) = 0;
  virtual void LimitFreeSpace(std::optional<uint64_t> bytes) = 0;
  virtual void BeWindows64() = 0;
  virtual void DenyWrite(const std::u16string& folder) = 0;
  // The user's programs, Word and uninstall.exe, run with a full administrator token (UAC off,
  // the built-in Administrator, or started as administrator).
  virtual void RunWithFullAdministratorToken() = 0;
  // The user's temporary folder (TEMP and TMP) for the programs started from now on.
  virtual void SetTemporaryFolder(const std::u16string& folder) = 0;

  // The add-in's registration in the registry view of the host's Word, or of 32 or 64 bits.
  struct Registration {
    bool wordKey = false;   // Word's add-in key is there
    bool loads = false;     // and asks Word to load the add-in at start-up
    bool classKey = false;  // the class its ProgID names is registered where Word reads classes
    // ... and where Word does not read them (the user's classes, for a Word with a full
    // administrator token)
    bool unreadClassKey = false;
  };
  virtual Registration ReadRegistration(std::optional<int> bits) = 0;

  // Whether the program started last is the help viewer on the add-in folder's help file, at
  // PAGE when one is given, and the file is there (and holds the page, where the host can read
  // it); false when not, said on Errors().
  virtual bool HelpShown(const std::u16string& page) = 0;

  // The place on the screen of the add-in's open window; none when it is not open.
  virtual std::optional<platform::ui::PixelRect> WindowPlace(std::u16string_view window) = 0;
  // Whether the open window stands in front of Word's, so a click on it reaches it.
  virtual bool InFrontOfWord(std::u16string_view window) = 0;
  // Word's main window dragged and sized on the screen.
  virtual void MoveWord(const platform::ui::PixelRect& place) = 0;
  // What the shell was asked to open (files, addresses), in order.
  virtual std::vector<std::u16string> ShellOpened() = 0;

  // The pointer moved to a point of the target ("Word" or WINDOW[.CONTROL], from its top-left
  // corner) and the wheel turned so many notches (positive away from the user: the view scrolls
  // up).
  virtual void Wheel(std::u16string_view target, platform::ui::PixelPoint offset, int32_t notches) = 0;

  // Whether the add-in's window is shown.
  virtual bool WindowOpen(std::u16string_view window) = 0;
  // What keeps WINDOW[.CONTROL] from the user's sight: the outermost of the window, the control's
  // containers and the control itself that is not shown, by name (a member of a control array
  // with its index); none when the user sees it. A ScriptError when the window is not open or
  // has no such control.
  struct HiddenPart {
    enum class Kind { kWindow, kContainer, kItself };
    Kind kind = Kind::kItself;
    std::u16string name;
  };
  virtual std::optional<HiddenPart> Hidden(std::u16string_view target) = 0;
  // The picture of the add-in's window (or of Word's page, "Word") written to FILE of the output
  // folder.
  virtual void Snapshot(std::u16string_view window, std::u16string_view file) = 0;
  // The prompts of the message boxes shown, in order.
  virtual std::vector<std::u16string> BoxesShown() = 0;
  // Gives what comes from outside the machine (the network's answers) a while to arrive: returns
  // when `arrived` says so or the host's patience ends; at once where nothing comes from outside.
  virtual void AwaitOutside(const std::function<bool()>& arrived) = 0;

  // The controls of the add-in's windows (WINDOW.CONTROL): a text box's text set, or entered as
  // the user enters it (fill); a combo box's item chosen or a list box's line clicked; a tree's
  // node clicked (1 is the root). A ScriptError when the control is not of that kind or lacks
  // the item.
  virtual void SetText(std::u16string_view control, const std::u16string& text) = 0;
  virtual void Fill(std::u16string_view control, const std::u16string& text) = 0;
  virtual void Pick(std::u16string_view control, const std::u16string& item) = 0;
  virtual void ClickTreeNode(std::u16string_view control, int32_t node) = 0;

  // The text a control shows; none when it shows no text.
  virtual std::optional<std::u16string> ShownText(std::u16string_view control) = 0;
  // The lines of a list box; none when the control is no list box.
  virtual std::optional<std::vector<std::u16string>> ListLines(std::u16string_view control) = 0;

  // The system's clipboard: another program puts text on it, or holds it open until released;
  // the text on it.
  virtual void PutOnClipboard(const std::u16string& text) = 0;
  virtual void HoldClipboard(bool held) = 0;
  virtual std::optional<std::u16string> ClipboardText() = 0;

  // The next request for URL gets BODY; none: the host cannot be reached.
  virtual void AnswerWeb(const std::u16string& url, const std::optional<std::string>& body) = 0;

  // Where the last pop-up menu opened (the point the add-in asked for), from the top-left corner
  // of the control (WINDOW.CONTROL) in the screen's pixels, and the screen's dots per inch; none
  // when no menu has opened. A ScriptError when there is no such control.
  struct MenuPlace {
    platform::ui::PixelPoint fromControl;
    int32_t dpi = 96;
  };
  virtual std::optional<MenuPlace> LastMenuFrom(std::u16string_view control) = 0;
};

}  // namespace tarnwick::sim
