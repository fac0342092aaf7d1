/*
 * Runs one tokenized line of a session script against a SessionHost. Run looks up the first token
 * in the kVerbs table, checks the argument count, then calls the row's handler. A name not in the
 * table passes in turn to the document verbs, the drawing checks, the file verbs and finally the
 * gallery checks. An expectation that does not hold writes to host.Errors() and returns false,
 * while a line that cannot run goes to Fail. Memory carries boxesChecked from line to line, so
 * expect-box and expect-no-box consider only boxes shown since the last one accounted for.
 */
#include "apps/session/SessionVerbs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string_view>

#include "apps/session/ScriptDocument.h"
#include "apps/session/ScriptDrawing.h"
#include "apps/session/ScriptGallery.h"
#include "base/text.h"

namespace tarnwick::sim {

namespace {

using Tokens = std::vector<std::u16string>;
using Memory = SessionVerbs::Memory;

// One row of the dispatch table: the name is matched against the first token, the two bounds limit
// the tokens after it, and run handles the line.
struct Verb {
  std::u16string_view name;
  // Counted without the verb itself: `wait 500` has one argument.
  size_t minArgs;
  size_t maxArgs;
  // False when an expectation failed.
  bool (*run)(SessionHost& host, Memory& memory, const Tokens& t);
};

// Why the user cannot see the window or control: its window, a container of it (a page of a tab
// strip that is not chosen, a panel that is closed) or itself is not shown. None when it shows.
std::optional<std::string> WhyHidden(SessionHost& host, std::u16string_view target) {
  // A target named Word is never reported hidden here, so steps aimed at it pass through.
  if (target == u"Word") return std::nullopt;
  const auto hidden = host.Hidden(target);
  // No hidden part from the host means the target shows at every level.
  if (!hidden) return std::nullopt;
  using Kind = SessionHost::HiddenPart::Kind;
  const std::string name = ToUtf8(target);
  const std::string part = ToUtf8(hidden->name);
  switch (hidden->kind) {
    case Kind::kWindow:
      // A dotted target names a part of a window: "Options.Save" hidden by its window "Options"
      // reads "Options.Save is hidden: its window Options is not shown", while a bare "Options"
      // reads "the window Options is not shown".
      if (target.find(u'.') == std::u16string_view::npos) return "the window " + name + " is not shown";
      return name + " is hidden: its window " + part + " is not shown";
    case Kind::kContainer:
      return name + " is hidden: its container " + part + " is not shown";
    case Kind::kItself:
      break;
  }
  // kItself, and any kind the switch does not name, gets the plain message.
  return name + " is hidden";
}

// A step on what the user cannot see cannot be carried out: the user cannot press, fill or pick
// it, and whatever shows in its place would take the step instead.
void RequireShown(SessionHost& host, std::u16string_view target) {
  // Checked before the host acts, so nothing reaches a hidden target.
  if (const auto why = WhyHidden(host, target)) Fail(*why);
}

// The pointer verbs read their targets, points, buttons and keys alike (ParsePointerAction).
bool RunPointer(SessionHost& host, Memory&, const Tokens& t) {
  // These verbs are listed with 0 to kAny arguments, so ParsePointerAction reads and checks the
  // tokens rather than Run.
  const PointerAction action = *ParsePointerAction(t);
  RequireShown(host, action.target);
  host.Pointer(action);
  return true;
}
// A verb whose handler reads its arguments itself.
constexpr size_t kAny = static_cast<size_t>(-1);

// The message states the wanted state, which on a mismatch is always the opposite of the one
// found.
bool ExpectWindow(SessionHost& host, const Tokens& t, bool wanted) {
  const bool open = host.WindowOpen(t[1]);
  if (open == wanted) return true;
  host.Errors() << "expected the window " << ToUtf8(t[1]) << (open ? " closed" : " open") << "\n";
  return false;
}

// A target that is not a list box fails the line, not the expectation; a match needs a whole line
// equal to t[2].
bool ExpectListed(SessionHost& host, const Tokens& t, bool wanted) {
  const auto lines = host.ListLines(t[1]);
  if (!lines) Fail("not a list box: " + ToUtf8(t[1]));
  const bool found = std::find(lines->begin(), lines->end(), t[2]) != lines->end();
  if (found == wanted) return true;
  host.Errors() << "expected " << ToUtf8(t[1]) << (found ? " without" : " with") << " the line "
                << ToUtf8(t[2]) << "\n";
  return false;
}

// A message box with that prompt was shown since the last one this verb found. An answer from
// outside (the update check's network) comes when it comes, so the host may wait for it a while.
bool ExpectBox(SessionHost& host, Memory& memory, const Tokens& t) {
  // Set inside the predicate; once true, the loop does not run again and the predicate keeps
  // returning true.
  bool found = false;
  host.AwaitOutside([&] {
    const std::vector<std::u16string> boxes = host.BoxesShown();
    // The scan starts at the first box not yet accounted for. With boxes A, B, A and boxesChecked
    // 1, expecting A finds index 2 and sets boxesChecked to 3, so a second expect-box A fails
    // until another A shows.
    for (size_t i = memory.boxesChecked; i < boxes.size() && !found; ++i) {
      if (boxes[i] == t[1]) {
        memory.boxesChecked = i + 1;
        found = true;
      }
    }
    return found;
  });
  // boxesChecked is left as it was, so a later expect-box looks at the same boxes again.
  if (!found) host.Errors() << "expected a message box: " << ToUtf8(t[1]) << "\n";
  return found;
}

bool ExpectRegistered(SessionHost& host, const Tokens& t, bool wanted) {
  // Without a bitness: the view of the Word that runs here.
  if (t.size() == 2 && t[1] != u"32" && t[1] != u"64") Fail(ToUtf8(t[0]) + " takes 32, 64 or nothing");
  // One argument is the view's bitness; with none, nullopt leaves the choice to the host.
  const auto r = host.ReadRegistration(t.size() == 2 ? std::optional<int>(ScriptNumber(t[1])) : std::nullopt);
  // Registered needs both loads and the class key; not registered needs all three keys absent, the
  // unread class key included.
  if (wanted ? r.loads && r.classKey : !r.wordKey && !r.classKey && !r.unreadClassKey) return true;
  host.Errors() << "expected the add-in " << (wanted ? "registered to load" : "not registered")
                << (t.size() == 2 ? " in the " + ToUtf8(t[1]) + "-bit view" : std::string())
                << ": Word's add-in key " << (r.wordKey ? "present" : "absent") << ", class Quillon.Connect "
                << (r.classKey ? "present" : "absent")
                << (r.unreadClassKey ? " (present where Word does not read it)" : "") << "\n";
  return false;
}

// Any word but on or off fails the line.
bool OnOrOff(const Tokens& t) {
  if (t[1] != u"on" && t[1] != u"off") Fail(ToUtf8(t[0]) + " takes on or off");
  return t[1] == u"on";
}

bool ExpectPressed(SessionHost& host, const Tokens& t, bool wanted) {
  const ScriptRibbon* ribbon = host.Ribbon();
  const ScriptRibbon::Control* c = ribbon ? ribbon->Find(t[1]) : nullptr;
  // With no ribbon or no such control the button counts as not pressed, so expect-not-pressed
  // holds for a name the ribbon lacks.
  const bool pressed = c && c->pressed;
  if (pressed == wanted) return true;
  host.Errors() << "expected the ribbon's " << ToUtf8(t[1]) << (pressed ? " not pressed" : " pressed")
                << "\n";
  return false;
}

// The last pop-up menu opened where the script says, from the control's top-left corner in the
// script's pixels of a 96-dpi screen: a few pixels aside, as a menu stands just off the pointer.
bool ExpectMenuAt(SessionHost& host, Memory&, const Tokens& t) {
  // Allowed distance on each axis, in 96-dpi script pixels.
  constexpr double kSlack = 3;
  const auto place = host.LastMenuFrom(t[1]);
  if (!place) Fail("no pop-up menu has opened");
  // Device pixels are brought back to 96 dpi. At 144 dpi the scale is 1.5, so a menu 30, 15 from
  // the control reads 20, 10; a script asking 22 11 passes and 24 10 does not. A dpi of 0 or less
  // keeps the scale at 1.
  const double scale = place->dpi > 0 ? place->dpi / 96.0 : 1.0;
  const double x = place->fromControl.x / scale, y = place->fromControl.y / scale;
  const int32_t wantX = ScriptNumber(t[2]), wantY = ScriptNumber(t[3]);
  if (std::abs(x - wantX) <= kSlack && std::abs(y - wantY) <= kSlack) return true;
  host.Errors() << "expected the last menu at " << wantX << " " << wantY << " from " << ToUtf8(t[1])
                << "\n     got: " << x << " " << y << " (at " << place->dpi << " dpi)\n";
  return false;
}

// Run walks these rows in order and takes the first whose name equals the first token.
constexpr Verb kVerbs[] = {
    {u"new", 0, 0,
     [](SessionHost& host, Memory&, const Tokens&) {
       host.Word().Documents()->Add();
       return true;
     }},
    {u"open", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.Word().OpenDocument(host.InPath(t[1]));
       return true;
     }},
    {u"save", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       word::SimWordApp& word = host.Word();
       // The format is chosen from the name, with kFormatTextDump passed as the default.
       const int32_t format = SaveFormatOf(t[1], word::SimWordApp::kFormatTextDump);
       // Saves the active document, so one must be open.
       word.SaveDocument(*word.SimActiveDocument(), host.OutPath(t[1]), format);
       return true;
     }},
    {u"type", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // Each UTF-16 unit is typed separately, so a character outside the basic plane goes as two
       // calls.
       for (char16_t c : t[1]) host.TypeCharacter(c);
       return true;
     }},
    {u"key", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.PressKey(ParseKeyName(t[1]));
       return true;
     }},
    {u"answer", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.AnswerNextBox(MsgBoxAnswerOf(t[1]));
       return true;
     }},
    {u"input", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.AnswerNextInput(t[1]);
       return true;
     }},
    {u"choose", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // An empty name cancels the dialog.
       host.AnswerNextFile(t[1].empty() ? std::nullopt : std::optional<std::u16string>(host.InPath(t[1])));
       return true;
     }},
    {u"menu", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.AnswerNextMenu(t[1]);
       return true;
     }},
    {u"label-edit", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.AnswerNextLabelEdit(t[1]);
       return true;
     }},
    {u"wait", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       const int32_t ms = ScriptNumber(t[1]);
       // Negative counts fail the line; zero passes to the host.
       if (ms < 0) Fail("wait takes a count of milliseconds");
       host.Wait(ms);
       return true;
     }},
    {u"ribbon", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // Checked first, so a ribbon step before the add-in is loaded fails for that cause rather
       // than as an unknown control.
       if (!host.AddinLoaded()) Fail("Word has not loaded the add-in: no ribbon control " + ToUtf8(t[1]));
       if (ScriptRibbon* ribbon = host.Ribbon()) {
         ScriptRibbon::Control* c = ribbon->Find(t[1]);
         if (!c) Fail("no ribbon control " + ToUtf8(t[1]));
         ribbon->Click(*c);
       } else {
         // Without a ribbon, the name goes to ClickBarButton on Word's bars.
         ClickBarButton(host.Word(), t[1]);
       }
       host.Settle();
       return true;
     }},
    {u"expect-pressed", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) { return ExpectPressed(host, t, true); }},
    {u"expect-not-pressed", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) { return ExpectPressed(host, t, false); }},
    {u"expect-hidden", 1, 2,
     [](SessionHost& host, Memory&, const Tokens& t) {
       const auto why = WhyHidden(host, t[1]);
       // With only a target, any reason passes; with a third token it must equal WhyHidden's whole
       // sentence, such as "Options.Save is hidden: its window Options is not shown".
       if (why && (t.size() == 2 || *why == ToUtf8(t[2]))) return true;
       host.Errors() << "expected " << ToUtf8(t[1]) << " hidden"
                     << (t.size() == 3 ? ": " + ToUtf8(t[2]) : std::string())
                     << "\n     got: " << (why ? *why : "it shows") << "\n";
       return false;
     }},
    {u"expect-window", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) { return ExpectWindow(host, t, true); }},
    {u"expect-no-window", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) { return ExpectWindow(host, t, false); }},
    {u"move", 0, kAny, RunPointer},
    {u"press", 0, kAny, RunPointer},
    {u"release", 0, kAny, RunPointer},
    {u"click", 0, kAny, RunPointer},
    {u"dblclick", 0, kAny, RunPointer},
    {u"drag", 0, kAny, RunPointer},
    {u"rightclick", 0, kAny, RunPointer},
    {u"close", 0, kAny, RunPointer},
    {u"wheel", 4, 4,
     [](SessionHost& host, Memory&, const Tokens& t) {
       RequireShown(host, t[1]);
       // After the target come a point of two numbers and one further number.
       host.Wheel(t[1], {ScriptNumber(t[2]), ScriptNumber(t[3])}, ScriptNumber(t[4]));
       return true;
     }},
    {u"snapshot", 2, 2,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.Snapshot(t[1], t[2]);
       return true;
     }},
    {u"http", 1, 2,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // http URL "BODY": the page answers with the body; http URL: the host cannot be reached.
       host.AnswerWeb(t[1], t.size() == 3 ? std::optional<std::string>(ToUtf8(t[2])) : std::nullopt);
       return true;
     }},
    {u"settext", 2, 2,
     [](SessionHost& host, Memory&, const Tokens& t) {
       RequireShown(host, t[1]);
       host.SetText(t[1], t[2]);
       return true;
     }},
    {u"fill", 2, 2,
     [](SessionHost& host, Memory&, const Tokens& t) {
       RequireShown(host, t[1]);
       host.Fill(t[1], t[2]);
       return true;
     }},
    {u"pick", 2, 2,
     [](SessionHost& host, Memory&, const Tokens& t) {
       RequireShown(host, t[1]);
       host.Pick(t[1], t[2]);
       return true;
     }},
    {u"tree", 2, 2,
     [](SessionHost& host, Memory&, const Tokens& t) {
       RequireShown(host, t[1]);
       host.ClickTreeNode(t[1], ScriptNumber(t[2]));
       return true;
     }},
    {u"expect-text", 2, 2,
     [](SessionHost& host, Memory&, const Tokens& t) {
       const auto text = host.ShownText(t[1]);
       // A target with no text fails the line; otherwise the comparison is exact.
       if (!text) Fail("no text to check in " + ToUtf8(t[1]));
       if (*text == t[2]) return true;
       host.Errors() << "expected in " << ToUtf8(t[1]) << ": " << ToUtf8(t[2])
                     << "\n     got: " << ToUtf8(*text) << "\n";
       return false;
     }},
    {u"expect-listed", 2, 2,
     [](SessionHost& host, Memory&, const Tokens& t) { return ExpectListed(host, t, true); }},
    {u"expect-not-listed", 2, 2,
     [](SessionHost& host, Memory&, const Tokens& t) { return ExpectListed(host, t, false); }},
    {u"clipboard", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // Another program copied this text.
       host.PutOnClipboard(t[1]);
       return true;
     }},
    {u"hold-clipboard", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // Another program opens the clipboard and keeps it open until `hold-clipboard off`.
       host.HoldClipboard(OnOrOff(t));
       return true;
     }},
    {u"expect-clipboard", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       const auto text = host.ClipboardText();
       if (text && *text == t[1]) return true;
       host.Errors() << "expected on the clipboard: " << ToUtf8(t[1])
                     << "\n     got: " << (text ? ToUtf8(*text) : "(no text)") << "\n";
       return false;
     }},
    {u"expect-box", 1, 1, ExpectBox},
    {u"expect-no-box", 0, 0,
     [](SessionHost& host, Memory& memory, const Tokens&) {
       // No message box was shown since the last one expect-box found.
       const std::vector<std::u16string> boxes = host.BoxesShown();
       // Equal to the count already accounted for means no new box.
       if (boxes.size() == memory.boxesChecked) return true;
       host.Errors() << "expected no message box, got: " << ToUtf8(boxes.back()) << "\n";
       // Moves past the boxes just reported, so neither the next expect-no-box nor expect-box
       // looks at them again.
       memory.boxesChecked = boxes.size();
       return false;
     }},
    {u"expect-message", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // The last message box shown.
       const std::vector<std::u16string> boxes = host.BoxesShown();
       // The placeholder is compared like any message, so expecting "(no message)" passes when
       // none was shown.
       const std::u16string found = boxes.empty() ? u"(no message)" : boxes.back();
       if (found == t[1]) return true;
       host.Errors() << "expected message: " << ToUtf8(t[1]) << "\n             got: " << ToUtf8(found)
                     << "\n";
       return false;
     }},
    {u"expect-closed", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // No place for the window counts as closed; expect-no-window asks WindowOpen instead.
       if (!host.WindowPlace(t[1])) return true;
       host.Errors() << "expected the window closed: " << ToUtf8(t[1]) << "\n";
       return false;
     }},
    {u"expect-above-word", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // A window that is not open fails the line, not the expectation.
       if (!host.WindowPlace(t[1])) Fail("no open window " + ToUtf8(t[1]));
       if (host.InFrontOfWord(t[1])) return true;
       host.Errors() << "expected the window " << ToUtf8(t[1]) << " in front of Word's\n";
       return false;
     }},
    {u"expect-window-at", 3, 3,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // The window's top-left corner on the screen, scaled with it as Word's page is: a window
       // placed by what Word shows lands there on every screen, to a pixel of rounding.
       const auto place = host.WindowPlace(t[1]);
       if (!place) Fail("no open window " + ToUtf8(t[1]));
       const platform::ui::PixelRect& r = *place;
       const int32_t dpi = host.Word().view().dpi;
       const int32_t x = ScreenPixels(ScriptNumber(t[2]), dpi), y = ScreenPixels(ScriptNumber(t[3]), dpi);
       // At 96 dpi or below the corner must match exactly; above it, one pixel each way is allowed
       // for rounding.
       const int32_t slack = dpi > 96 ? 1 : 0;
       if (std::abs(r.left - x) <= slack && std::abs(r.top - y) <= slack) return true;
       host.Errors() << "expected the window " << ToUtf8(t[1]) << " at " << x << " " << y
                     << "\n     got: " << r.left << " " << r.top << " (" << r.Width() << " x " << r.Height()
                     << ")\n";
       return false;
     }},
    {u"expect-menu-at", 3, 3, ExpectMenuAt},
    {u"move-word", 4, 4,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // X Y WIDTH HEIGHT in pixels, scaled with the screen as Word's page is.
       const int32_t dpi = host.Word().view().dpi;
       const int32_t x = ScreenPixels(ScriptNumber(t[1]), dpi), y = ScreenPixels(ScriptNumber(t[2]), dpi);
       // The rectangle is left, top, right, bottom: width and height are scaled on their own and
       // added to the scaled corner.
       host.MoveWord(
           {x, y, x + ScreenPixels(ScriptNumber(t[3]), dpi), y + ScreenPixels(ScriptNumber(t[4]), dpi)});
       return true;
     }},
    {u"expect-opened", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // The shell starts the handler on its own: it may take a while to say what it was given.
       bool opened = false;
       host.AwaitOutside([&] {
         // The shell's list is read again on each call of the predicate; any equal line counts.
         for (const std::u16string& line : host.ShellOpened()) opened = opened || line == t[1];
         return opened;
       });
       if (!opened) host.Errors() << "expected the shell to open: " << ToUtf8(t[1]) << "\n";
       return opened;
     }},
    {u"run", 1, kAny,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // t[1] is the program; tokens from t[2] on are its arguments, none when the line has one
       // argument.
       host.RunProgram(host.AddinPath(t[1]), Tokens(t.begin() + 2, t.end()));
       return true;
     }},
    {u"run-short", 1, kAny,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // As run, but the program is started by its short path name.
       host.RunProgram(host.ShortPathName(host.AddinPath(t[1])), Tokens(t.begin() + 2, t.end()));
       return true;
     }},
    {u"link-folder", 2, 2,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.LinkFolder(host.AddinPath(t[1]), host.AddinPath(t[2]));
       return true;
     }},
    {u"block-temp", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.BlockTemporaryFiles(OnOrOff(t));
       return true;
     }},
    {u"disk-free", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       if (t[1] == u"off") {
         // off lifts the limit.
         host.LimitFreeSpace(std::nullopt);
         return true;
       }
       const std::string n = ToUtf8(t[1]);
       // One to 19 decimal digits only, so std::stoull gets a number that fits: the largest,
       // 9999999999999999999, is below 2^64, about 1.8e19.
       if (n.empty() || n.size() > 19 || n.find_first_not_of("0123456789") != std::string::npos)
         Fail("disk-free takes a number of bytes or off");
       host.LimitFreeSpace(std::stoull(n));
       return true;
     }},
    {u"windows-64bit", 0, 0,
     [](SessionHost& host, Memory&, const Tokens&) {
       host.BeWindows64();
       return true;
     }},
    {u"full-admin-token", 0, 0,
     [](SessionHost& host, Memory&, const Tokens&) {
       host.RunWithFullAdministratorToken();
       return true;
     }},
    {u"temp-folder", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.SetTemporaryFolder(host.AddinPath(t[1]));
       return true;
     }},
    {u"deny-write", 1, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       host.DenyWrite(host.AddinPath(t[1]));
       return true;
     }},
    {u"expect-help", 0, 1,
     [](SessionHost& host, Memory&, const Tokens& t) {
       // expect-help [PAGE], a page as "化学绘图/有机绘图.htm".
       return host.HelpShown(t.size() == 2 ? t[1] : std::u16string());
     }},
    {u"expect-registered", 0, 1,
     [](SessionHost& host, Memory&, const Tokens& t) { return ExpectRegistered(host, t, true); }},
    {u"expect-not-registered", 0, 1,
     [](SessionHost& host, Memory&, const Tokens& t) { return ExpectRegistered(host, t, false); }},
};

}  // namespace

// Only the lone token restart-word; with any argument the line is not a restart.
bool RestartsWord(const Tokens& t) { return t.size() == 1 && t[0] == u"restart-word"; }

std::optional<bool> SessionVerbs::Run(const Tokens& t) {
  // An empty line is no verb of these.
  if (t.empty()) return std::nullopt;
  for (const Verb& verb : kVerbs) {
    if (verb.name != t[0]) continue;
    const size_t args = t.size() - 1;
    // kAny as maxArgs means no upper bound, so a 0-to-kAny verb never fails here.
    if (args < verb.minArgs || args > verb.maxArgs) {
      // Builds the count for the message: wheel gives "takes 4", http gives "takes 1 to 2", run
      // gives "takes at least 1".
      std::string counted = std::to_string(verb.minArgs);
      if (verb.maxArgs == kAny)
        counted = "at least " + counted;
      else if (verb.maxArgs != verb.minArgs)
        counted += " to " + std::to_string(verb.maxArgs);
      Fail(ToUtf8(t[0]) + " takes " + counted + " argument(s)");
    }
    return verb.run(host_, memory_, t);
  }
  // Each handler in this chain returns nullopt for a verb it does not know, so the first that
  // knows the verb answers it.
  if (auto done = RunDocumentVerb(host_.Word(), host_.WordOrigin(), t, host_.Output(), host_.Errors())) {
    // The double-click opens the picture's window.
    if (t[0] == u"dblclick-picture") host_.Settle();
    return done;
  }
  // Looks up a window's canvas only when a check asks for it.
  const DrawingOf drawingOf = [this](std::u16string_view window) { return host_.CanvasDrawing(window); };
  if (auto done = RunDrawingCheck(t, drawingOf, host_.CodePage(), host_.Errors())) return done;
  if (auto done = host_.Files().Run(t, host_.Errors())) return done;
  // Last in the chain: its result, nullopt included, is Run's.
  return RunGalleryCheck(
      t, host_.Files().Files(), host_.CodePage(), host_.Word(),
      [this](std::u16string_view path) { return host_.AddinPath(path); }, host_.Errors());
}

}  // namespace tarnwick::sim
