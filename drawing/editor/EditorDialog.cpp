#include "drawing/editor/EditorDialog.h"

#include "base/error.h"
#include "base/text.h"
#include "drawing/editor/PresetStore.h"
#include "drawing/editor/chemDraw.h"
#include "drawing/model/PicData.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {

constexpr std::u16string_view kMsgTitle = u"温馨提示";
constexpr std::u16string_view kTooLarge = u"预置文件adData.txt太大，无法读取。";

std::u16string PresetPath(const AddinContext& ctx) { return ctx.sAppPath + std::u16string(kPresetFileName); }

void Tell(AddinContext& ctx, std::u16string_view text) {
  ctx.ui().dialogs().MsgBox(text, ui::kMbExclamation, kMsgTitle);
}

size_t Offered(const PresetList& list, PresetKind kind) {
  return kind == PresetKind::kOrganic ? list.organicCount : list.entries.size();
}

}  // namespace

bool FillPresetList(AddinContext& ctx, ui::ComboBox& list, PresetKind kind) {
  const PresetList presets = ReadPresets(ctx.files(), ctx.codePage(), PresetPath(ctx));
  if (!presets.exists) return false;
  if (presets.tooLarge) {
    Tell(ctx, kTooLarge);
    return false;
  }
  list.AddItem(u"请选择");
  const size_t n = Offered(presets, kind);
  for (size_t i = 0; i < n; ++i) list.AddItem(presets.entries[i].name);
  // A file without entries still shows one (empty) item after "请选择".
  if (n == 0) list.AddItem(u"");
  list.SetListIndex(0);
  return true;
}

void LoadChosenPreset(AddinContext& ctx, const ui::ComboBox& list, PresetKind kind, chemDraw& canvas) {
  const int32_t item = list.ListIndex();
  if (item <= 0) return;
  const PresetList presets = ReadPresets(ctx.files(), ctx.codePage(), PresetPath(ctx));
  if (presets.tooLarge) {
    Tell(ctx, kTooLarge);
    return;
  }
  if (static_cast<size_t>(item) > Offered(presets, kind)) return;
  const std::u16string& envelope = presets.entries[static_cast<size_t>(item - 1)].envelope;
  // An entry without a drawing would only empty the canvas.
  const auto data = ExtractPicData(envelope);
  if (!data || Trim(*data).empty()) return;
  try {
    canvas.CreateObjByString(envelope);
  } catch (const PlatformError&) {
    Tell(ctx, u"该预置结构的数据已损坏，无法载入。");
  }
}

void SavePresetAs(AddinContext& ctx, chemDraw& canvas, PresetKind kind) {
  const auto name = ctx.ui().dialogs().InputBox(u"请输入名称", u"输入名称", u"");
  if (!name || name->empty()) return;
  if (const auto problem = PresetNameProblem(*name)) {
    Tell(ctx, *problem);
    return;
  }
  const PresetSave r = SavePreset(ctx.files(), ctx.codePage(), PresetPath(ctx), *name, canvas.GetDataString(),
                                  kind == PresetKind::kOrganic);
  if (r == PresetSave::kTooLarge)
    Tell(ctx, kTooLarge);
  else if (r != PresetSave::kSaved)
    Tell(ctx, u"保存失败：绘图区没有内容或无法写入预置文件。");
}

}  // namespace tarnwick::drawing
