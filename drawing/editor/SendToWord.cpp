#include "drawing/editor/SendToWord.h"

#include "base/error.h"
#include "base/text.h"
#include "drawing/editor/chemDraw.h"
#include "drawing/model/PicData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"
#include "services/modBase.h"
#include "services/modDialog.h"

namespace tarnwick::drawing {

namespace pw = platform::word;

namespace {

constexpr std::u16string_view kTooLong =
    u"图形太复杂，数据超出Word图片说明文字的长度限制，无法发送。请分成几幅图绘制。";

}  // namespace

bool SendDrawingToWord(AddinContext& ctx, chemDraw& canvas, std::u16string_view prefix,
                       std::u16string_view envelopeName, bool mark) {
  auto& dialogs = ctx.ui().dialogs();
  if (canvas.objCol().objCount() < 1) {
    // CopyPic2Clip says why; nothing else happens.
    canvas.CopyPic2Clip();
    return false;
  }
  const std::u16string marker =
      mark ? AltTextMarker(ctx.codePage(), prefix, canvas.GetDataString(), envelopeName) : std::u16string();
  if (!MarkerFits(marker)) {
    dialogs.MsgBox(kTooLong, platform::ui::kMbExclamation, kMsgTitle);
    return false;
  }
  pw::SelectionPtr sel;
  if (!ResumeNext([&] { sel = ctx.App().ActiveWindow()->Selection(); })) return false;
  // The picture goes on the clipboard before anything in the document changes; a clipboard that
  // another program keeps open leaves the document as it is, and the drawing in the dialog.
  try {
    if (!canvas.CopyPic2Clip()) return false;
  } catch (const PlatformError& e) {
    SayClipboardFailed(dialogs, e);
    return false;
  }

  int32_t type = 0;
  ResumeNext([&] { type = sel->Type(); });
  if (type == pw::wdSelectionInlineShape || type == pw::wdSelectionShape) {
    std::u16string alt;
    ResumeNext([&] {
      alt = type == pw::wdSelectionInlineShape ? sel->InlineShapes()->Item(1)->AlternativeText()
                                               : sel->ShapeRange()->AlternativeText();
    });
    if (IsDrawingMarker(ctx.codePage(), alt)) {
      ResumeNext([&] { sel->Delete(); });
    } else {
      // A photograph or any other picture stays: the drawing goes in after it.
      ResumeNext([&] { sel->Collapse(pw::wdCollapseEnd); });
    }
  }
  if (!ResumeNext([&] { sel->Paste(); })) return false;
  ResumeNext([&] {
    const int32_t s = sel->Start();
    sel->SetRange(s - 1, s);
  });
  if (!mark) return true;
  return ResumeNext([&] { sel->InlineShapes()->Item(1)->SetAlternativeText(marker); });
}

}  // namespace tarnwick::drawing
