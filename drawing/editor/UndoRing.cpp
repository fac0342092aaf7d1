#include "drawing/editor/UndoRing.h"

#include <string>
#include <vector>

#include "base/error.h"

namespace tarnwick::drawing {

std::shared_ptr<vbdObject> CopyObject(const vbdObject& src, const std::shared_ptr<ShapeDict>& dict,
                                      const Measure& m, bool typeFirst) {
  auto o = std::make_shared<vbdObject>();
  o->AttachDict(dict);
  o->gX = src.gX;
  o->gY = src.gY;
  o->sElecString = src.sElecString;
  if (typeFirst) o->shpType = src.shpType;

  // Labels first, so the lines' links have names to point at.
  // The labels stay in their dictionaries while this runs, so their names can be held by view.
  std::vector<std::pair<std::u16string_view, std::u16string_view>> labels;
  labels.reserve(static_cast<size_t>(src.TextCount()));
  for (int32_t i = 1; i <= src.TextCount(); ++i) {
    const auto t = src.TextObjFromIndex(i);
    const auto c = o->AddTextLike(*t, t->mStartX(), t->mStartY(), m.richTB, m.pic, t->gFontSize);
    c->bBorder = t->bBorder;
    c->bBackColor = t->bBackColor;
    labels.emplace_back(t->mName, c->mName);
  }
  const auto relink = [&](const std::u16string& name) -> std::u16string {
    if (name.empty()) return {};
    for (const auto& [from, to] : labels) {
      if (from == name) return std::u16string(to);
    }
    return {};
  };
  for (int32_t j = 1; j <= src.LineCount(); ++j) {
    const auto l = src.LineObjFromIndex(j);
    const auto c = o->AddLine(l->mStartX(), l->mStartY(), l->mEndx(), l->mEndY());
    ResumeNext([&] { c->set_LineType(l->LineType()); });
    c->arrowStart = l->arrowStart;
    c->arrowEnd = l->arrowEnd;
    ResumeNext([&] { c->set_StartTxtName(relink(l->StartTxtName())); });
    c->EndTxtName = relink(l->EndTxtName);
  }
  for (int32_t k = 1; k <= src.ArcCount(); ++k) {
    const auto a = src.ArcObjFromIndex(k);
    const auto c = o->addArc(a->mStartX, a->mStartY + a->mHeight / 2, a->mWidth, a->mHeight, a->AngleStart(),
                             a->AngleSweep(), m.pic);
    c->bFill = a->bFill;
  }
  ResumeNext([&] { o->CreateOBJ(); });
  if (!typeFirst) o->shpType = src.shpType;
  return o;
}

void UndoRing::Push(const vbdObjectCol& live, const std::shared_ptr<ShapeDict>& env, const Measure& m) {
  pos_ = 0;
  for (int32_t i = kSlots - 1; i > 0; --i) slots_[i] = std::move(slots_[i - 1]);
  Slot s;
  s.col = std::make_unique<vbdObjectCol>();
  s.dict = std::make_shared<ShapeDict>(env ? env->shared_env() : nullptr);
  for (const auto& o : live.GetAllOBJ()) {
    if (!o) continue;
    s.col->AddObject(CopyObject(*o, s.dict, m, true));
  }
  slots_[0] = std::move(s);
}

void UndoRing::Load(int32_t slot, vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict,
                    const Measure& m) {
  live.DelAll();
  for (const auto& o : slots_[slot].col->GetAllOBJ()) {
    if (!o) continue;
    live.AddObject(CopyObject(*o, dict, m, true));
  }
}

bool UndoRing::Back(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m) {
  if (pos_ >= kSlots - 1 || !slots_[pos_ + 1].col) return false;
  ++pos_;
  Load(pos_, live, dict, m);
  return true;
}

bool UndoRing::Forward(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m) {
  if (pos_ <= 0) return false;
  --pos_;
  Load(pos_, live, dict, m);
  return true;
}

int32_t UndoRing::Filled() const {
  int32_t n = 0;
  for (const auto& s : slots_) n += s.col ? 1 : 0;
  return n;
}

}  // namespace tarnwick::drawing
