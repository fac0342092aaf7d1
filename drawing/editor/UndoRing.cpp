#include "drawing/editor/UndoRing.h"

#include <string>
#include <utility>
#include <vector>

#include "base/error.h"

namespace tarnwick::drawing {

ObjectValue ObjectValue::Of(const vbdObject& src) {
  ObjectValue v;
  v.gX = src.gX;
  v.gY = src.gY;
  v.shpType = src.shpType;
  v.sElecString = src.sElecString;
  v.texts.reserve(static_cast<size_t>(src.TextCount()));
  std::vector<std::u16string_view> names;
  names.reserve(static_cast<size_t>(src.TextCount()));
  for (int32_t i = 1; i <= src.TextCount(); ++i) {
    const auto t = src.TextObjFromIndex(i);
    v.texts.push_back({t->Value(), t->mStartX(), t->mStartY(), t->gFontSize, t->bBorder, t->bBackColor});
    names.push_back(t->mName);
  }
  // Links are kept as the label's place: names differ between a drawing and its copies.
  const auto place = [&names](const std::u16string& name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return static_cast<int32_t>(i);
    }
    return -1;
  };
  v.lines.reserve(static_cast<size_t>(src.LineCount()));
  for (int32_t j = 1; j <= src.LineCount(); ++j) {
    const auto l = src.LineObjFromIndex(j);
    v.lines.push_back({l->mStartX(), l->mStartY(), l->mEndx(), l->mEndY(), l->LineType(), l->arrowStart,
                       l->arrowEnd, place(l->StartTxtName()), place(l->EndTxtName)});
  }
  v.arcs.reserve(static_cast<size_t>(src.ArcCount()));
  for (int32_t k = 1; k <= src.ArcCount(); ++k) {
    const auto a = src.ArcObjFromIndex(k);
    v.arcs.push_back(
        {a->mStartX, a->mStartY, a->mWidth, a->mHeight, a->AngleStart(), a->AngleSweep(), a->bFill});
  }
  return v;
}

std::shared_ptr<vbdObject> ObjectValue::Build(const std::shared_ptr<ShapeDict>& dict, const Measure& m,
                                              bool typeFirst) const {
  auto o = std::make_shared<vbdObject>();
  o->AttachDict(dict);
  o->gX = gX;
  o->gY = gY;
  o->sElecString = sElecString;
  if (typeFirst) o->shpType = shpType;

  // Labels first, so the lines' links have names to point at.
  std::vector<std::u16string> names;
  names.reserve(texts.size());
  for (const Text& t : texts) {
    const auto c = o->AddTextLike(t.rich, t.x, t.y, t.fontSize);
    c->bBorder = t.border;
    c->bBackColor = t.backColor;
    names.push_back(c->mName);
  }
  const auto name_at = [&names](int32_t place) {
    return place >= 0 && static_cast<size_t>(place) < names.size() ? names[static_cast<size_t>(place)]
                                                                   : std::u16string();
  };
  for (const Line& l : lines) {
    const auto c = o->AddLine(l.x1, l.y1, l.x2, l.y2);
    ResumeNext([&] { c->set_LineType(l.lineType); });
    c->arrowStart = l.arrowStart;
    c->arrowEnd = l.arrowEnd;
    ResumeNext([&] { c->set_StartTxtName(name_at(l.startText)); });
    c->EndTxtName = name_at(l.endText);
  }
  for (const Arc& a : arcs) {
    const auto c =
        o->addArc(a.left, a.top + a.height / 2, a.width, a.height, a.angleStart, a.angleSweep, m.pic);
    if (c->mStartY != a.top) {
      // The centre passed to addArc may not give the top back exactly in 32 bits.
      c->mStartY = a.top;
      ResumeNext([&] { c->CreatePos(); });
    }
    c->bFill = a.fill;
  }
  ResumeNext([&] { o->CreateOBJ(); });
  if (!typeFirst) o->shpType = shpType;
  return o;
}

std::shared_ptr<vbdObject> CopyObject(const vbdObject& src, const std::shared_ptr<ShapeDict>& dict,
                                      const Measure& m, bool typeFirst) {
  return ObjectValue::Of(src).Build(dict, m, typeFirst);
}

void DrawingCopy::Take(const vbdObjectCol& live) {
  std::vector<ObjectValue> objects;
  objects.reserve(static_cast<size_t>(live.objCount()));
  for (int32_t i = 0; i < live.objCount(); ++i) {
    if (const auto o = live.GetObjByIndex(i)) objects.push_back(ObjectValue::Of(*o));
  }
  objects_ = std::move(objects);
  taken_ = true;
}

bool DrawingCopy::Shows(const vbdObjectCol& live) const {
  if (!taken_) return false;
  size_t next = 0;
  for (int32_t i = 0; i < live.objCount(); ++i) {
    const auto o = live.GetObjByIndex(i);
    if (!o) continue;
    if (next >= objects_.size() || !(objects_[next] == ObjectValue::Of(*o))) return false;
    ++next;
  }
  return next == objects_.size();
}

void DrawingCopy::Restore(vbdObjectCol& live, const std::shared_ptr<ShapeDict>& dict,
                          const Measure& m) const {
  if (!taken_) return;
  std::vector<std::shared_ptr<vbdObject>> copies;
  copies.reserve(objects_.size());
  for (const ObjectValue& v : objects_) copies.push_back(v.Build(dict, m, true));
  live.DelAll();
  for (auto& c : copies) live.AddObject(std::move(c));
}

bool UndoRing::Push(const vbdObjectCol& live) {
  if (slots_[pos_].Shows(live)) return false;
  DrawingCopy s;
  s.Take(live);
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
