#include "drawing/editor/SendToWord.h"

#include "base/error.h"
#include "base/text.h"
#include "drawing/editor/chemDraw.h"
#include "drawing/model/PicData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"
#include "services/modBase.h"

namespace tarnwick::drawing {

namespace pw = platform::word;

namespace {

constexpr std::u16string_view kMsgTitle = u"温馨提示";
constexpr std::u16string_view kTooLong =
    u"图形太复杂，数据超出Word图片说明文字的长度限制，无法发送。请分成几幅图绘制。";

}  // namespace

std::u16string AltTextMarker(const platform::CodePage& cp, std::u16string_view prefix,
                             std::u16string_view data, std::u16string_view envelopeName) {
  return Base64Encode(cp, std::u16string(prefix) + MakeEnvelope(envelopeName, data));
}

namespace {
// The spaces Word or a user may leave after the description label.
bool IsLabelSpace(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }
}  // namespace

std::optional<DrawingMarker> DecodeDrawingMarker(const platform::CodePage& cp, std::u16string_view altText) {
  constexpr std::u16string_view kLabel = u"说明:";
  constexpr std::u16string_view kPrefix = u"VLMR:";
  if (StartsWith(altText, kLabel)) {
    altText.remove_prefix(kLabel.size());
    while (!altText.empty() && IsLabelSpace(altText.front())) altText.remove_prefix(1);
  }
  std::u16string decoded = Base64Decode(cp, altText);
  if (!StartsWith(decoded, kPrefix)) return std::nullopt;
  decoded.erase(0, kPrefix.size());
  DrawingMarker marker;
  marker.kind = decoded.substr(0, 2);
  marker.data = decoded.size() > 3 ? decoded.substr(3) : std::u16string();
  return marker;
}

std::u16string_view DrawingFormOfKind(std::u16string_view kind) {
  if (kind == u"CD") return u"frmChemDrawer";
  if (kind == u"PC") return u"frmProc";
  if (kind == u"SM") return u"frmDrawSymbol";
  return {};
}

bool IsDrawingMarker(const platform::CodePage& cp, std::u16string_view altText) {
  std::optional<DrawingMarker> marker;
  if (!ResumeNext([&] { marker = DecodeDrawingMarker(cp, altText); })) return false;
  return marker && !DrawingFormOfKind(marker->kind).empty();
}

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
  if (marker.size() > kMaxAltTextLength) {
    dialogs.MsgBox(kTooLong, platform::ui::kMbExclamation, kMsgTitle);
    return false;
  }
  pw::SelectionPtr sel;
  if (!ResumeNext([&] { sel = ctx.App().ActiveWindow()->Selection(); })) return false;
  // The picture goes on the clipboard before anything in the document changes.
  bool copied = false;
  ResumeNext([&] { copied = canvas.CopyPic2Clip(); });
  if (!copied) return false;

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
