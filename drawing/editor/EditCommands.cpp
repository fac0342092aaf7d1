// The canvas's editing commands: the undo ring, the internal clip, delete and the keys.
#include <cmath>

#include "base/Shielded.h"
#include "base/error.h"
#include "drawing/editor/ToolSet.h"
#include "drawing/editor/UndoRing.h"
#include "drawing/editor/chemDraw.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/WindowSystem.h"
#include "services/modDialog.h"

namespace tarnwick::drawing {

namespace ui = platform::ui;

namespace {
constexpr std::u16string_view kGenerateFailed = u"图形未能生成，绘图区保持原样。";
constexpr std::u16string_view kUndoFailed = u"无法恢复到这一步，绘图区保持原样。";
}  // namespace

int32_t chemDraw::UndoPos() const { return edit_ && edit_->undo() ? edit_->undo()->Pos() : 0; }

void chemDraw::CloneStart() {
  if (edit_) edit_->Commit();
}

bool chemDraw::Generate(const std::function<void()>& body) {
  if (!usable_ || !edit_->undo()) return false;
  const Measure measure{picMs()};
  DrawingCopy before;
  if (!ResumeNext([&] { before.Take(edit_->objects()); })) return false;
  if (!Shielded(body)) {
    ResumeNext([&] { before.Restore(edit_->objects(), edit_->dict(), measure); });
    edit_->Prune();
    ResumeNext([&] {
      edit_->RebuildBackground(ObjList(1));
      edit_->ShowBackground();
    });
    ResumeNext([&] { env_.ws.dialogs().MsgBox(kGenerateFailed, ui::kMbExclamation, kMsgTitle); });
    return false;
  }
  edit_->Prune();
  ResumeNext([&] { CloneStart(); });
  return true;
}

void chemDraw::rec2Last() { StepUndoRing(false); }

void chemDraw::rec2Next() { StepUndoRing(true); }

void chemDraw::StepUndoRing(bool forward) {
  if (!usable_ || !edit_->undo()) return;
  Shielded([&] {
    const Measure measure{picMs()};
    bool stepped = false;
    if (!Shielded([&] {
          stepped = forward ? edit_->undo()->Forward(edit_->objects(), edit_->dict(), measure)
                            : edit_->undo()->Back(edit_->objects(), edit_->dict(), measure);
        })) {
      // The kept state could not be rebuilt; the ring rebuilds before it touches the drawing.
      ResumeNext([&] { env_.ws.dialogs().MsgBox(kUndoFailed, ui::kMbExclamation, kMsgTitle); });
      return;
    }
    if (!stepped) return;
    DrawingReplaced();
  });
}

void chemDraw::copyOBJS2Clip() {
  Shielded([&] {
    clip_.x = static_cast<int32_t>(std::lround(edit_->press().x));
    clip_.y = static_cast<int32_t>(std::lround(edit_->press().y));
    ClearClip();
    edit_->Prune();
    if (edit_->selected().size() < 2) {
      IsPasteEnabled = false;
      return;
    }
    for (size_t i = 1; i < edit_->selected().size(); ++i)
      clip_.value.objects.push_back(edit_->selected()[i]->Value());
  });
}

void chemDraw::ClearClip() { clip_.value.objects.clear(); }

void chemDraw::pasteOBJS() {
  if (!usable_ || clip_.value.objects.empty()) return;
  Shielded([&] {
    // The copies are all built before the drawing is touched. The clip sets each shape number
    // after the geometry, as its copies always have.
    ObjList pasted(1);
    for (const DrawingValue::Object& v : clip_.value.objects) {
      pasted.push_back(
          vbdObject::FromValue(v, edit_->dict(), picMs(), {.keepNames = false, .typeFirst = false}));
    }
    // A bond copied with a label of another copied object stays linked to that label's copy.
    LinkCopiesAcross(clip_.value.objects, {pasted.begin() + 1, pasted.end()});
    edit_->Clear();
    for (size_t i = 1; i < pasted.size(); ++i) edit_->Add(pasted[i]);
    edit_->Select(std::move(pasted));
    int32_t dx = static_cast<int32_t>(std::lround(edit_->press().x)) - clip_.x;
    int32_t dy = static_cast<int32_t>(std::lround(edit_->press().y)) - clip_.y;
    if (dx == 0 || dy == 0) dx = dy = 10;
    edit_->MoveBy(static_cast<float>(dx), static_cast<float>(dy));
    edit_->RebuildBackground(edit_->selected());
    edit_->ComposeSelection(true);
    edit_->ShowComposed();
    for (size_t i = 1; i < edit_->selected().size(); ++i) edit_->selected()[i]->bNotDraw = false;
    CloneStart();
    // Fresh copies for the next paste, which without a new press lands 10 pixels further.
    copyOBJS2Clip();
  });
}

void chemDraw::DeleteOBJS() {
  if (!usable_) return;
  Shielded([&] {
    edit_->Prune();
    if (edit_->selected().size() < 2) return;
    for (size_t i = 1; i < edit_->selected().size(); ++i)
      ResumeNext([&] { edit_->objects().DelObject(edit_->selected()[i]); });
    edit_->Clear();
    tools_->SetMode(EditMode::kIdle);
    edit_->RebuildBackground(ObjList(1));
    edit_->ShowBackground();
    edit_->RefreshSnapTargets(true);
    CloneStart();
  });
}

void chemDraw::picDest_KeyDown(int16_t KeyCode, int16_t Shift) {
  if (!usable_) return;
  // Ctrl alone with the letters; the arrows and Delete work without Ctrl. Ctrl+Shift+C and the
  // like do nothing.
  const bool ctrlOnly = Shift == ui::kCtrlMask;
  if (ctrlOnly && KeyCode == 'C') return copyOBJS2Clip();
  if (ctrlOnly && KeyCode == 'V') return pasteOBJS();
  if (ctrlOnly && KeyCode == 'Z') return rec2Last();
  if ((Shift & ui::kCtrlMask) != 0) return;
  if (KeyCode == ui::vk::kDelete) return DeleteOBJS();
  float dx = 0, dy = 0;
  switch (KeyCode) {
    case ui::vk::kLeft:
      dx = -1;
      break;
    case ui::vk::kRight:
      dx = 1;
      break;
    case ui::vk::kUp:
      dy = -1;
      break;
    case ui::vk::kDown:
      dy = 1;
      break;
    default:
      return;
  }
  Shielded([&] {
    edit_->Prune();
    if (edit_->selected().size() < 2) return;
    edit_->MoveBy(dx, dy);
    edit_->RebuildBackground(edit_->selected());
    edit_->ComposeSelection(true);
    edit_->ShowComposed();
    for (size_t i = 1; i < edit_->selected().size(); ++i) edit_->selected()[i]->bNotDraw = false;
    CloneStart();
  });
}

}  // namespace tarnwick::drawing
