/*
 * Hotkey actions that edit the selection and record the span they wrote in the KeyPress, which the
 * closing steps use later, or that hand the key to the search window or play mode through
 * callbacks in the context.
 */
#include "commands/KeyActions.h"

#include <string>

#include "base/error.h"
#include "commands/WordSteps.h"
#include "commands/frmWord2PPT.h"
#include "core/AddinContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"
#include "services/modDialog.h"

namespace tarnwick {

namespace pw = platform::word;
namespace ui = platform::ui;

void InsertAfterSelection(KeyPress& key, std::u16string_view text) {
  const auto sel = key.ctx.App().Selection();
  const int32_t end = sel->End();
  sel->InsertAfter(text);
  // Measured from the selection's old end; for example, an end of 40 and "→" give 40 to 41.
  key.insertedStart = end;
  key.insertedEnd = end + static_cast<int32_t>(text.size());
}

void CircledDigitOrResult(KeyPress& key, int16_t index) {
  if (key.ctx.searchEqNow.Checked()) {
    if (key.ctx.windows.searchPickResult) key.ctx.windows.searchPickResult(index);
  } else if (index < 9) {
    // The circled digits follow one another from ①; index 0 gives ①, index 8 gives ⑨, and index 9
    // inserts nothing here.
    InsertAfterSelection(key, std::u16string(1, static_cast<char16_t>(u'\u2460' + index)));
  }
}

void ReplaceSelection(KeyPress& key, std::u16string_view text) {
  const auto sel = key.ctx.App().Selection();
  const int32_t start = sel->Start();
  sel->SetText(text);
  key.insertedStart = start;
  key.insertedEnd = start + static_cast<int32_t>(text.size());
}

void MarkBlankOrAsk(KeyPress& key) {
  pw::Application& app = key.ctx.App();
  const auto sel = app.Selection();
  const int32_t type = sel->Type();
  if (type == pw::wdSelectionNormal) {
    // The selection's own range, in whatever story it stands.
    const auto range = sel->Range();
    // The range is taken before the collapse, so it still covers the selected text while the caret
    // moves past it.
    sel->Collapse(pw::wdCollapseEnd);
    MarkBlank(*range->Font());
  } else if (type == pw::wdSelectionIP) {
    key.ctx.ui().dialogs().MsgBox(u"请先选择文字内容，然后再按下F6键", ui::kMbInformation | ui::kMbOkOnly,
                                  kMsgTitle);
  }
}

void ShowPlayMode(KeyPress& key) {
  // A host may route F5 elsewhere; otherwise play mode starts here.
  if (key.ctx.windows.showPlayMode)
    key.ctx.windows.showPlayMode();
  else
    frmWord2PPT::Show(key.ctx);
}

}  // namespace tarnwick
