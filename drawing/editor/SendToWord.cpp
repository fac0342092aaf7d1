#include "drawing/editor/SendToWord.h"

#include <new>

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
constexpr std::u16string_view kOutOfMemory =
    u"内存不足，无法生成图形的图片，没有发送到Word。图形仍在绘图区中，请关闭一些文档或程序后再试。";

// The runtime's "Out of memory": what either system's canvas throws when it cannot make a surface.
constexpr int32_t kErrOutOfMemory = 7;

}  // namespace

bool SendDrawingToWord(AddinContext& ctx, chemDraw& canvas, std::u16string_view prefix,
                       std::u16string_view envelopeName, bool mark) {
  auto& dialogs = ctx.ui().dialogs();
  if (canvas.objCol().objCount() < 1) {
    // CopyPic2Clip says why; nothing else happens.
    canvas.CopyPic2Clip();
    return false;
  }
  // A large drawing in a 32-bit Word can run out of memory while it is written out or painted:
  // that is said, and the document stays as it is (nothing is pasted before the picture is made).
  const auto outOfMemory = [&] {
    ResumeNext([&] { dialogs.MsgBox(kOutOfMemory, platform::ui::kMbExclamation, kMsgTitle); });
    return false;
  };
  std::u16string marker;
  pw::SelectionPtr sel;
  try {
    marker =
        mark ? AltTextMarker(ctx.codePage(), prefix, canvas.GetDataString(), envelopeName) : std::u16string();
    if (!MarkerFits(marker)) {
      dialogs.MsgBox(kTooLong, platform::ui::kMbExclamation, kMsgTitle);
      return false;
    }
    if (!ResumeNext([&] { sel = ctx.App().ActiveWindow()->Selection(); })) return false;
    // The picture goes on the clipboard before anything in the document changes; a clipboard that
    // another program keeps open leaves the document as it is, and the drawing in the dialog.
    try {
      if (!canvas.CopyPic2Clip()) return false;
    } catch (const PlatformError& e) {
      if (e.code() == kErrOutOfMemory) return outOfMemory();
      SayClipboardFailed(dialogs, e);
      return false;
    }
  } catch (const std::bad_alloc&) {
    return outOfMemory();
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
