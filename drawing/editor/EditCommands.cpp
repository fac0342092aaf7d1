// The canvas's editing commands: the undo ring, the internal clip, delete and the keys.
#include <cmath>

#include "base/Shielded.h"
#include "base/error.h"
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

int32_t chemDraw::UndoPos() const { return undo_ ? undo_->Pos() : 0; }

void chemDraw::CloneStart() {
  if (!undo_) return;
  undo_->Push(*objCol_);
}

bool chemDraw::Generate(const std::function<void()>& body) {
  if (!usable_ || !undo_) return false;
  const Measure measure{picMs()};
  DrawingCopy before;
  if (!ResumeNext([&] { before.Take(*objCol_); })) return false;
  if (!Shielded(body)) {
    ResumeNext([&] { before.Restore(*objCol_, objDict_, measure); });
    PruneSelection();
    ResumeNext([&] {
      RebuildBackground(ObjList(1));
      Present(*PicClone_);
    });
    ResumeNext([&] { env_.ws.dialogs().MsgBox(kGenerateFailed, ui::kMbExclamation, kMsgTitle); });
    return false;
  }
  PruneSelection();
  ResumeNext([&] { CloneStart(); });
  return true;
}

void chemDraw::PruneSelection() {
  ObjList kept(1);
  for (size_t i = 1; i < selOBJS_.size(); ++i) {
    const auto& o = selOBJS_[i];
    if (o && objCol_->GetObjByName(o->mName) == o) kept.push_back(o);
  }
  selOBJS_ = std::move(kept);
}

void chemDraw::rec2Last() { StepUndoRing(false); }

void chemDraw::rec2Next() { StepUndoRing(true); }

void chemDraw::StepUndoRing(bool forward) {
  if (!usable_ || !undo_) return;
  Shielded([&] {
    const Measure measure{picMs()};
    bool stepped = false;
    if (!Shielded([&] {
          stepped = forward ? undo_->Forward(*objCol_, objDict_, measure)
                            : undo_->Back(*objCol_, objDict_, measure);
        })) {
      // The kept state could not be rebuilt; the ring rebuilds before it touches the drawing.
      ResumeNext([&] { env_.ws.dialogs().MsgBox(kUndoFailed, ui::kMbExclamation, kMsgTitle); });
      return;
    }
    if (!stepped) return;
    // The drawing was replaced: nothing selected may point into the old one.
    selOBJS_.assign(1, nullptr);
    // A shape under creation went with the old drawing; an armed tool stays armed.
    if (mode_ != EditMode::kArmed) SetMode(EditMode::kIdle);
    bPolyDrawing_ = false;
    RebuildBackground(ObjList(1));
    Present(*PicClone_);
    RefreshSnapTargets(true);
  });
}

void chemDraw::copyOBJS2Clip() {
  Shielded([&] {
    copyX_ = static_cast<int32_t>(std::lround(downX_));
    copyY_ = static_cast<int32_t>(std::lround(downY_));
    ClearClip();
    PruneSelection();
    if (selOBJS_.size() < 2) {
      IsPasteEnabled = false;
      return;
    }
    for (size_t i = 1; i < selOBJS_.size(); ++i) clip_.objects.push_back(selOBJS_[i]->Value());
  });
}

void chemDraw::ClearClip() { clip_.objects.clear(); }

void chemDraw::pasteOBJS() {
  if (!usable_ || clip_.objects.empty()) return;
  Shielded([&] {
    // The copies are all built before the drawing is touched. The clip sets each shape number
    // after the geometry, as its copies always have.
    ObjList pasted(1);
    for (const DrawingValue::Object& v : clip_.objects) {
      pasted.push_back(vbdObject::FromValue(v, objDict_, picMs(), {.keepNames = false, .typeFirst = false}));
    }
    selOBJS_.assign(1, nullptr);
    for (size_t i = 1; i < pasted.size(); ++i) {
      objCol_->AddObject(pasted[i]);
      selOBJS_.push_back(pasted[i]);
    }
    int32_t dx = static_cast<int32_t>(std::lround(downX_)) - copyX_;
    int32_t dy = static_cast<int32_t>(std::lround(downY_)) - copyY_;
    if (dx == 0 || dy == 0) dx = dy = 10;
    for (size_t i = 1; i < selOBJS_.size(); ++i) {
      selOBJS_[i]->gX += static_cast<float>(dx);
      selOBJS_[i]->gY += static_cast<float>(dy);
    }
    RebuildBackground(selOBJS_);
    ComposeSelection(true);
    Present(*picTemp_);
    for (size_t i = 1; i < selOBJS_.size(); ++i) selOBJS_[i]->bNotDraw = false;
    CloneStart();
    // Fresh copies for the next paste, which without a new press lands 10 pixels further.
    copyOBJS2Clip();
  });
}

void chemDraw::DeleteOBJS() {
  if (!usable_) return;
  Shielded([&] {
    PruneSelection();
    if (selOBJS_.size() < 2) return;
    for (size_t i = 1; i < selOBJS_.size(); ++i) ResumeNext([&] { objCol_->DelObject(selOBJS_[i]); });
    selOBJS_.assign(1, nullptr);
    SetMode(EditMode::kIdle);
    RebuildBackground(ObjList(1));
    Present(*PicClone_);
    RefreshSnapTargets(true);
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
    PruneSelection();
    if (selOBJS_.size() < 2) return;
    for (size_t i = 1; i < selOBJS_.size(); ++i) {
      selOBJS_[i]->gX += dx;
      selOBJS_[i]->gY += dy;
    }
    RebuildBackground(selOBJS_);
    ComposeSelection(true);
    Present(*picTemp_);
    for (size_t i = 1; i < selOBJS_.size(); ++i) selOBJS_[i]->bNotDraw = false;
    CloneStart();
  });
}

}  // namespace tarnwick::drawing
