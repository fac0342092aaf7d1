#include "commands/clsFunc.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "base/vbnum.h"
#include "commands/AutoScript.h"
#include "commands/CommandTable.h"
#include "commands/SavedClipboard.h"
#include "commands/ToolWindow.h"
#include "commands/WordSteps.h"
#include "commands/frmChemInput.h"
#include "commands/frmSetting.h"
#include "commands/frmSymbol.h"
#include "commands/frmUpdate.h"
#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/sys/System.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"
#include "services/modDialog.h"

namespace tarnwick {

bool clsFunc::Has(std::u16string_view name) { return FindCommand(name) != nullptr; }

void clsFunc::BindActions(AddinContext& ctx) {
  for (const CommandDescriptor& c : Commands()) {
    if (c.name.empty() || !c.method) continue;
    ctx.actions.Get(c.name).SetHandler([&ctx, method = c.method] {
      clsFunc object(ctx);
      (object.*method)();
    });
  }
}

bool clsFunc::Run(AddinContext& ctx, std::u16string_view name) {
  const CommandDescriptor* command = FindCommand(name);
  if (!command) return false;
  clsFunc object(ctx);
  (object.*command->method)();
  return true;
}

namespace pw = platform::word;

namespace {

constexpr std::u16string_view kHelpFile = u"Velmora3.0使用帮助.chm";
constexpr std::u16string_view kUninstaller = u"uninstall.exe";

// A path as one argument of a command line, whatever spaces the add-in folder has.
std::u16string Quoted(std::u16string_view path) { return u"\"" + std::u16string(path) + u"\""; }

// The counts and charges of the selected text, worked out on its text with the characters around
// it that the charge tests look at.
// Positions count within the selection's story, which may be a header or footer.
AutoScriptPlan PlanSelectedText(pw::Application& app, int32_t start, int32_t end) {
  const std::u16string text = SelectionStoryRange(app, start, end)->Text();
  const std::u16string before = SelectionStoryRange(app, start > 6 ? start - 6 : 0, start)->Text();
  std::u16string after;
  ResumeNext([&] {
    if (end < SelectionStory(app)->End()) after = SelectionStoryRange(app, end, end + 1)->Text();
  });
  return PlanAutoScript(before, text, after, false);
}

}  // namespace

// The spaces go in one replace-all confined to the selection; the counts and charges are then
// worked out on the selected text and set by ranges. Nothing outside the selection changes, and
// Word's find object and the user's highlight are left as they were.
void clsFunc::AutoScript() {
  pw::Application& app = ctx_.App();
  pw::SelectionPtr sel = app.Selection();
  // Only selected text: a selected shape has a collapsed range at its anchor, from which the
  // replace-all would run on through the rest of the document.
  if (sel->Type() != pw::wdSelectionNormal) return;
  const int32_t start = sel->Start();
  const int32_t end = sel->End();
  pw::RangePtr story = SelectionStory(app);

  ResumeNext([&] { app.SetScreenUpdating(false); });
  // The selection's end after the spaces went: shorter by what the document lost.
  int32_t newEnd = end;
  ResumeNext([&] {
    const int32_t storyEnd = story->End();
    ReplaceAll(*sel, FindSpec{u"([!\u3000 ][+\uFF0B])[\u3000 ]{1,}", u"\\1", true});
    story = SelectionStory(app);
    newEnd = end - (storyEnd - story->End());
  });
  AutoScriptPlan plan;
  ResumeNext([&] { plan = PlanSelectedText(app, start, newEnd); });
  for (const ScriptSpan& s : plan.subscripts) {
    SetScriptInSelectionStory(app, start + s.start, start + s.start + s.length, Script::kSubscript);
  }
  for (const ScriptSpan& s : plan.superscripts) {
    SetScriptInSelectionStory(app, start + s.start, start + s.start + s.length, Script::kSuperscript);
  }
  ResumeNext([&] { sel->SetRange(start, newEnd); });
  ResumeNext([&] { app.SetScreenUpdating(true); });
}

void clsFunc::ChemInputMode() {
  if (ctx_.chemInputMode.Checked()) {
    frmChemInput::Unload(ctx_);
    return;
  }
  // Read first: a file broken in the editor since is said now, not at the next turn-on.
  if (ctx_.xmlConfig) ctx_.xmlConfig->ReloadIfChanged();
  TellConfigProblem(ctx_);
  frmChemInput::Load(ctx_);
}

void clsFunc::clearFormat() { ctx_.App().Selection()->ClearFormatting(); }
void clsFunc::emSymbol() {
  ctx_.App().Selection()->Font()->SetEmphasisMark(pw::wdEmphasisMarkUnderSolidCircle);
}
void clsFunc::set2Sub2() { ctx_.App().Selection()->Font()->SetSubscript(true); }
void clsFunc::set2Sup2() { ctx_.App().Selection()->Font()->SetSuperscript(true); }

// Word's shared find object is set afresh and handed back as the user left it (ReplaceAll).
void clsFunc::delShiftEnter() {
  ReplaceAll(*ctx_.App().Selection(), FindSpec{u"^l", u"^p", false, pw::wdFindContinue});
}

// A selected text is cleaned alone; from a bare caret, the whole document.
void clsFunc::delBlankLine() {
  pw::Application& app = ctx_.App();
  ResumeNext([&] { app.SetScreenUpdating(false); });
  ResumeNext([&] {
    pw::SelectionPtr sel = app.Selection();
    const bool selectedText = sel->Type() == pw::wdSelectionNormal;
    ReplaceAll(*sel,
               FindSpec{u"[^11^13]{1,}", u"^p", true, selectedText ? pw::wdFindStop : pw::wdFindContinue});
  });
  ResumeNext([&] { app.SetScreenUpdating(true); });
}

void clsFunc::shp2Pic() {
  pw::Application& app = ctx_.App();
  pw::SelectionPtr sel = app.Selection();
  // Only a floating shape has a page position to put the picture back at.
  if (sel->Type() != pw::wdSelectionShape) return;

  platform::Clipboard& clip = ctx_.ui().clipboard();
  std::optional<SavedClipboard> saved;
  try {
    saved = SavedClipboard::Take(clip);
  } catch (const PlatformError& e) {
    SayClipboardFailed(ctx_.ui().dialogs(), e);
    return;
  }
  ResumeNext([&] { app.SetScreenUpdating(false); });

  float left = 0, top = 0;
  ResumeNext([&] {
    pw::ShapeRangePtr range = sel->ShapeRange();
    range->SetRelativeHorizontalPosition(pw::wdRelativeHorizontalPositionPage);
    range->SetRelativeVerticalPosition(pw::wdRelativeVerticalPositionPage);
    left = static_cast<float>(RoundHalfEven(range->Left()));
    top = static_cast<float>(RoundHalfEven(range->Top()));
  });

  // The picture is pasted into the shape's own story: a header's or footer's shape comes back
  // among the shapes of the headers and footers, which the document's own collection leaves out.
  bool inMainText = true;
  ResumeNext([&] { inMainText = sel->ShapeRange()->Item(1)->Anchor()->StoryType() == pw::wdMainTextStory; });
  const auto storyShapes = [&] {
    pw::DocumentPtr doc = app.ActiveDocument();
    if (inMainText) return doc->Shapes();
    return doc->Sections()->Item(1)->Headers()->Item(pw::wdHeaderFooterPrimary)->Shapes();
  };
  // The pasted picture is the shape that was not there before the paste.
  std::vector<std::u16string> before;
  ResumeNext([&] {
    pw::ShapesPtr shapes = storyShapes();
    for (int32_t i = 1; i <= shapes->Count(); ++i) before.push_back(shapes->Item(i)->Name());
  });
  // Without a fresh copy the paste would put whatever the clipboard held into the document.
  const bool copied = ResumeNext([&] { sel->Copy(); });
  const bool pasted =
      copied && ResumeNext([&] { sel->PasteSpecial(pw::wdFloatOverText, pw::wdPasteEnhancedMetafile); });
  if (pasted) {
    ResumeNext([&] {
      pw::ShapesPtr shapes = storyShapes();
      for (int32_t i = shapes->Count(); i >= 1; --i) {
        pw::ShapePtr shape = shapes->Item(i);
        if (std::find(before.begin(), before.end(), shape->Name()) != before.end()) continue;
        shape->Select();
        shape->SetRelativeHorizontalPosition(pw::wdRelativeHorizontalPositionPage);
        shape->SetRelativeVerticalPosition(pw::wdRelativeVerticalPositionPage);
        shape->SetLeft(left);
        shape->SetTop(top);
        return;
      }
    });
  }
  ResumeNext([&] { saved->PutBack(clip); });
  ResumeNext([&] { app.SetScreenUpdating(true); });
}

// The F6 key marks the same way; the reminder to select first is the key's alone.
void clsFunc::playWCTK() {
  pw::SelectionPtr sel = ctx_.App().Selection();
  if (sel->Type() != pw::wdSelectionNormal) return;
  MarkBlank(*sel->Font());
}

// The organic-structure dialog, through the editor's link; nothing while the editor is absent.
void clsFunc::drawOrg() {
  if (!ctx_.windows.drawingDialog) return;
  if (DrawingDialog* dialog = ctx_.windows.drawingDialog(u"frmChemDrawer")) dialog->Show();
}

void clsFunc::drawDiagram() {
  if (!ctx_.windows.drawingDialog) return;
  if (DrawingDialog* dialog = ctx_.windows.drawingDialog(u"frmProc")) dialog->Show();
}

namespace {

void ShowFigure(AddinContext& ctx, int32_t mode) {
  if (!ctx.windows.drawingDialog) return;
  if (DrawingDialog* dialog = ctx.windows.drawingDialog(u"frmDrawSymbol")) dialog->ShowMode(mode);
}

}  // namespace

void clsFunc::drawAtomic() { ShowFigure(ctx_, 0); }
void clsFunc::drawElec() { ShowFigure(ctx_, 1); }
void clsFunc::drawCondition() { ShowFigure(ctx_, 2); }
void clsFunc::drawValence() { ShowFigure(ctx_, 3); }
void clsFunc::drawIso() { ShowFigure(ctx_, 4); }

void clsFunc::showHelp() {
  ctx_.sys().processes().Shell(u"hh.exe " + Quoted(ctx_.sAppPath + std::u16string(kHelpFile)),
                               platform::sys::WindowStyle::kNormalFocus);
}

void clsFunc::unInstall() {
  const std::u16string program = ctx_.sAppPath + std::u16string(kUninstaller);
  auto& dialogs = ctx_.ui().dialogs();
  if (!ctx_.files().FileExists(program)) {
    dialogs.MsgBox(u"卸载程序已丢失，无法完成卸载！", platform::ui::kMbInformation, kMsgTitle);
    return;
  }
  dialogs.MsgBox(u"为保证卸载完全，请先关闭Word！", platform::ui::kMbInformation | platform::ui::kMbOkOnly,
                 kMsgTitle);
  auto& processes = ctx_.sys().processes();
  ResumeNext([&] {
    processes.Shell(u"explorer " + Quoted(ctx_.sAppPath), platform::sys::WindowStyle::kMinimizedFocus);
  });
  processes.Shell(Quoted(program), platform::sys::WindowStyle::kMinimizedFocus);
}

void clsFunc::setting() { frmSetting::Open(ctx_); }
// The palette opens on the tab of the command.
void clsFunc::hxSymbol() { frmSymbol::Open(ctx_, 1); }
void clsFunc::szSymbol() { frmSymbol::Open(ctx_, 2); }
void clsFunc::dwSymbol() { frmSymbol::Open(ctx_, 3); }
void clsFunc::lmSymbol() { frmSymbol::Open(ctx_, 4); }
void clsFunc::jtSymbol() { frmSymbol::Open(ctx_, 5); }
void clsFunc::sxSymbol() { frmSymbol::Open(ctx_, 6); }
void clsFunc::ysSymbol() { frmSymbol::Open(ctx_, 7); }
void clsFunc::update() { frmUpdate::Open(ctx_); }

// Kept for the question window of an earlier product; no control reaches them.
void clsFunc::addQues() {}
void clsFunc::searchQues() {}

}  // namespace tarnwick
