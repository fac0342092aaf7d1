#include "drawing/editor/UndoRing.h"

#include <string>
#include <vector>

#include "base/error.h"
#include "base/text.h"
#include "drawing/model/PicData.h"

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

std::u16string DrawingCopy::PrintOf(const vbdObjectCol& col) {
  std::u16string out;
  for (const auto& o : col.GetAllOBJ()) {
    if (!o) continue;
    PicObject p = o->ToPicObject();
    // Names differ between a drawing and its copies: links are told by the label's place.
    const auto place = [&](const std::u16string& name) -> std::u16string {
      for (size_t i = 0; i < p.texts.size(); ++i)
        if (!name.empty() && p.texts[i].name == name) return u"T" + FromUtf8(std::to_string(i + 1));
      return {};
    };
    for (auto& l : p.lines) {
      l.startTxtName = place(l.startTxtName);
      l.endTxtName = place(l.endTxtName);
    }
    for (auto& t : p.texts) t.name.clear();
    out += FromUtf8(std::to_string(o->shpType)) + u";" + o->sElecString + u";";
    for (int32_t i = 1; i <= o->TextCount(); ++i)
      out += FormatSingle(o->TextObjFromIndex(i)->gFontSize) + u",";
    out += WritePicData({p}) + u"\n";
  }
  return out;
}

void DrawingCopy::Take(const vbdObjectCol& live, const std::shared_ptr<ShapeDict>& env, const Measure& m) {
  auto col = std::make_unique<vbdObjectCol>();
  auto dict = std::make_shared<ShapeDict>(env ? env->shared_env() : nullptr);
  for (const auto& o : live.GetAllOBJ()) {
    if (!o) continue;
    col->AddObject(CopyObject(*o, dict, m, true));
  }
  print_ = PrintOf(live);
  col_ = std::move(col);
  dict_ = std::move(dict);
}

void DrawingCopy::Restore(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict,
                          const Measure& m) const {
  if (!col_) return;
  std::vector<std::shared_ptr<vbdObject>> copies;
  for (const auto& o : col_->GetAllOBJ()) {
    if (!o) continue;
    copies.push_back(CopyObject(*o, dict, m, true));
  }
  live.DelAll();
  for (auto& c : copies) live.AddObject(std::move(c));
}

bool UndoRing::Push(const vbdObjectCol& live, const std::shared_ptr<ShapeDict>& env, const Measure& m) {
  if (!slots_[pos_].Empty() && slots_[pos_].Print() == DrawingCopy::PrintOf(live)) return false;
  DrawingCopy s;
  s.Take(live, env, m);
  pos_ = 0;
  for (int32_t i = kSlots - 1; i > 0; --i) slots_[i] = std::move(slots_[i - 1]);
  slots_[0] = std::move(s);
  return true;
}

bool UndoRing::Back(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m) {
  if (pos_ >= kSlots - 1 || slots_[pos_ + 1].Empty()) return false;
  slots_[pos_ + 1].Restore(live, dict, m);
  ++pos_;
  return true;
}

bool UndoRing::Forward(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict, const Measure& m) {
  if (pos_ <= 0) return false;
  slots_[pos_ - 1].Restore(live, dict, m);
  --pos_;
  return true;
}

int32_t UndoRing::Filled() const {
  int32_t n = 0;
  for (const auto& s : slots_) n += s.Empty() ? 0 : 1;
  return n;
}

}  // namespace tarnwick::drawing
