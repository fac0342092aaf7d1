#include "drawing/model/vbdObjectCol.h"

#include <optional>

#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/model/PicData.h"
#include "drawing/model/mGdip.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::drawing {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr platform::Argb kBlack = 0xFF000000;
constexpr platform::Argb kRed = 0xFFFF0000;
constexpr platform::Argb kGreen = 0xFF00FF00;
constexpr platform::Argb kSnapGreen = 0xFF00F000;

// A canvas point relative to an origin in whole pixels; nothing for a point beyond 32 bits,
// which no region holds.
std::optional<platform::PointI> Relative(float X, float Y, float gX, float gY) {
  const double dx = static_cast<float>(X - gX), dy = static_cast<float>(Y - gY);
  if (!(std::fabs(dx) < 2e9 && std::fabs(dy) < 2e9)) return std::nullopt;
  return platform::PointI{static_cast<int32_t>(RoundHalfEven(dx)), static_cast<int32_t>(RoundHalfEven(dy))};
}

void Disc(platform::Graphics& g, const platform::Pen& pen, const platform::SolidBrush& brush, double left,
          double top, float size) {
  const platform::RectF box{static_cast<float>(ToInt32(left)), static_cast<float>(ToInt32(top)), size, size};
  g.FillEllipse(brush, box);
  g.DrawEllipse(pen, box);
}

}  // namespace

size_t vbdObjectCol::IndexOf(std::u16string_view key) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].key == key) return i;
  }
  return kNone;
}

void vbdObjectCol::AddObject(std::shared_ptr<vbdObject> tOBJ) {
  if (!tOBJ) throw PlatformError(kErrObjectRequired, "Object required");
  if (!keys_.insert(tOBJ->mName).second) {
    throw PlatformError(kErrKeyExists, "An object of that name is already in the drawing");
  }
  entries_.push_back({tOBJ->mName, std::move(tOBJ)});
}

void vbdObjectCol::DelObject(const std::shared_ptr<vbdObject>& tOBJ) {
  if (!tOBJ) throw PlatformError(kErrObjectRequired, "Object required");
  tOBJ->DelAllBaseObject();
  const size_t i = IndexOf(tOBJ->mName);
  if (i == kNone) throw PlatformError(kErrInvalidArgument, "The drawing holds no object of that name");
  keys_.erase(entries_[i].key);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}

void vbdObjectCol::DelAll() {
  // Removing members touches no key of the collection, so the keys go in one step at the end.
  while (!entries_.empty()) {
    entries_.back().obj->DelAllBaseObject();
    entries_.pop_back();
  }
  keys_.clear();
}

std::shared_ptr<vbdObject> vbdObjectCol::GetObjByName(std::u16string_view sName) const {
  const size_t i = IndexOf(sName);
  return i == kNone ? nullptr : entries_[i].obj;
}

ObjList vbdObjectCol::GetAllOBJ() const {
  ObjList list(1);
  for (const Entry& e : entries_) list.push_back(e.obj);
  return list;
}

std::shared_ptr<vbdObject> vbdObjectCol::GetObjByIndex(int32_t lIndex) const {
  if (lIndex < 0 || static_cast<size_t>(lIndex) >= entries_.size()) {
    throw PlatformError(kErrSubscript, "Subscript out of range");
  }
  return entries_[lIndex].obj;
}

namespace {

// Whether the point, relative to the origin, may lie in a region of those bounds: a cheap test
// that passes over most objects before the point is rounded and the region asked.
bool MayHold(const platform::RectI& b, float X, float Y, float gX, float gY) {
  const float dx = X - gX, dy = Y - gY;
  return dx >= static_cast<float>(b.left) - 1 && dx <= static_cast<float>(b.right) &&
         dy >= static_cast<float>(b.top) - 1 && dy <= static_cast<float>(b.bottom);
}

}  // namespace

ObjList vbdObjectCol::GetObjByPt(float X, float Y, std::u16string_view notInObjName) const {
  for (size_t i = entries_.size(); i-- > 0;) {
    const vbdObject& o = *entries_[i].obj;
    if (!MayHold(o.hRng.Bounds(), X, Y, o.gX, o.gY) || o.mName == notInObjName) continue;
    const auto p = Relative(X, Y, o.gX, o.gY);
    if (p && o.hRng.Contains(p->x, p->y)) return {entries_[i].obj, entries_[i].obj};
  }
  return ObjList(1);
}

ObjList vbdObjectCol::GetObjByRect(float x1, float y1, float x2, float y2) const {
  ObjList list(1);
  for (const Entry& e : entries_) {
    const auto a = Relative(x1, y1, e.obj->gX, e.obj->gY);
    const auto b = Relative(x2, y2, e.obj->gX, e.obj->gY);
    if (a && b && e.obj->hRng.Intersects(platform::RectI{a->x, a->y, b->x, b->y})) list.push_back(e.obj);
  }
  if (list.size() > 1) list[0] = list[1];
  return list;
}

std::u16string vbdObjectCol::GetBaseObjByPt(float X, float Y, std::u16string_view notInObjName) const {
  const ObjList hit = GetObjByPt(X, Y, notInObjName);
  if (hit.size() < 2) return {};
  const vbdObject& o = *hit[1];
  const auto p = Relative(X, Y, o.gX, o.gY);
  if (!p) return {};
  // A member missing from the dictionary is no member under the point.
  const auto test = [&](auto&& get, int32_t count) -> std::u16string {
    for (int32_t i = count; i >= 1; --i) {
      std::u16string found;
      ResumeNext([&] {
        const auto shape = get(i);
        if (shape->hRng.Contains(p->x, p->y)) found = shape->mName;
      });
      if (!found.empty()) return found;
    }
    return {};
  };
  std::u16string name = test([&](int32_t i) { return o.LineObjFromIndex(i); }, o.LineCount());
  if (name.empty()) name = test([&](int32_t i) { return o.TextObjFromIndex(i); }, o.TextCount());
  if (name.empty()) name = test([&](int32_t i) { return o.ArcObjFromIndex(i); }, o.ArcCount());
  return name;
}

std::u16string vbdObjectCol::GetLabelByPt(float X, float Y, std::u16string_view notInObjName) const {
  for (size_t i = entries_.size(); i-- > 0;) {
    const vbdObject& o = *entries_[i].obj;
    if (o.TextCount() == 0 || o.mName == notInObjName || !MayHold(o.hRng.Bounds(), X, Y, o.gX, o.gY))
      continue;
    const auto p = Relative(X, Y, o.gX, o.gY);
    if (!p || !o.hRng.Contains(p->x, p->y)) continue;
    for (int32_t k = o.TextCount(); k >= 1; --k) {
      std::u16string found;
      ResumeNext([&] {
        const auto t = o.TextObjFromIndex(k);
        if (t->hRng.Contains(p->x, p->y)) found = t->mName;
      });
      if (!found.empty()) return found;
    }
  }
  return {};
}

void vbdObjectCol::RepObject(std::u16string_view sName, std::shared_ptr<vbdObject> tOBJ) {
  const size_t i = IndexOf(sName);
  if (i == kNone) {
    keys_.emplace(sName);
    entries_.push_back({ShapeName(sName), std::move(tOBJ)});
  } else {
    entries_[i].obj = std::move(tOBJ);
  }
}

// ---- Painting

platform::Canvas& vbdObjectCol::RequireCanvas() const {
  if (canvas_ == nullptr) throw PlatformError(kErrObjectNotSet, "The drawing has no canvas to paint with");
  return *canvas_;
}

template <class Draw>
void vbdObjectCol::Frame(platform::Surface& picDrawOn, bool copy_current, Draw draw) {
  const int32_t w = picDrawOn.Width(), h = picDrawOn.Height();
  // One frame is kept between paints: making a surface of the canvas's size each time cost more
  // than drawing a large drawing on it. Every pixel of it is set before it is drawn on.
  if (!frame_) {
    frame_ = RequireCanvas().CreateSurface(w, h);
  } else {
    frame_->SetBackColor(0xFFFFFF);
    frame_->Resize(w, h);
    if (!copy_current) frame_->Cls();
  }
  platform::Surface* off = frame_.get();
  if (copy_current) off->BitBlt(0, 0, w, h, picDrawOn, 0, 0);
  {
    auto g = off->CreateGraphics();
    g->SetSmoothingMode(platform::SmoothingMode::kAntiAlias);
    const platform::Pen pen{kBlack, 0.6f};
    draw(*g, pen);
  }
  picDrawOn.BitBlt(0, 0, w, h, *off, 0, 0);
}

namespace {

void SelectionHandles(platform::Graphics& g, const platform::Pen& pen, const vbdObject& o) {
  const std::vector<float> kx = o.KeyX(), ky = o.KeyY();
  if (kx.size() < 2) return;  // no key point, no handle
  const platform::SolidBrush red{kRed};
  float left = ArrayMin(kx, 1), right = ArrayMax(kx, 1), top = ArrayMin(ky, 1), bottom = ArrayMax(ky, 1);
  if (o.shpType == 16) {
    left -= 6;
    top -= 6;
    right += 6;
    bottom += 6;
  }
  const auto handle = [&](double cx, double cy) { Disc(g, pen, red, cx - 3, cy - 3, 6); };
  if (o.shpType == 1) {
    // A line whose ends coincide has one key point and shows one handle.
    for (size_t k = 1; k <= 2 && k < kx.size(); ++k) handle(o.gX + kx[k], o.gY + ky[k]);
    return;
  }
  handle(o.gX + left, o.gY + top);
  handle(o.gX + left, o.gY + bottom);
  handle(o.gX + right, o.gY + top);
  handle(o.gX + right, o.gY + bottom);
}

void MemberHandles(platform::Graphics& g, const platform::Pen& pen, const vbdObject& o) {
  const std::u16string& name = o.selBaseObjName;
  const std::u16string_view kind = std::u16string_view(name).substr(0, 4);
  const platform::SolidBrush green{kGreen};
  const auto handle = [&](double cx, double cy) { Disc(g, pen, green, cx - 1.5, cy - 1.5, 3); };
  if (kind == u"Line") {
    const auto l = o.LineObjFromName(name);
    handle(o.gX + l->mStartX(), o.gY + l->mStartY());
    handle(o.gX + l->mEndx(), o.gY + l->mEndY());
  } else if (kind == u"Text") {
    const auto t = o.TextObjFromName(name);
    const double x = o.gX + t->mStartX(), y = o.gY + t->mStartY();
    handle(x, y);
    handle(x + t->mWidth, y);
    handle(x, y + t->mHeight);
    handle(x + t->mWidth, y + t->mHeight);
  }
}

}  // namespace

void vbdObjectCol::DrawOBJS(platform::Surface& picDrawOn, const ObjList& tObjs, bool bShowSel) {
  Frame(picDrawOn, true, [&](platform::Graphics& g, const platform::Pen& pen) {
    for (size_t i = 1; i < tObjs.size(); ++i) {
      if (!tObjs[i]) continue;
      tObjs[i]->DrawThis(g, pen);
      if (bShowSel) SelectionHandles(g, pen, *tObjs[i]);
      tObjs[i]->bNotDraw = false;
    }
  });
}

void vbdObjectCol::DrawOBJ(platform::Surface& picDrawOn, vbdObject& tOBJ, bool bShowSel) {
  Frame(picDrawOn, true, [&](platform::Graphics& g, const platform::Pen& pen) {
    tOBJ.DrawThis(g, pen);
    if (!bShowSel) return;
    SelectionHandles(g, pen, tOBJ);
    if (!tOBJ.selBaseObjName.empty()) MemberHandles(g, pen, tOBJ);
  });
}

void vbdObjectCol::CopyTo(platform::Surface& picTo, const platform::Surface& picFrom) {
  picTo.BitBlt(0, 0, picTo.Width(), picTo.Height(), picFrom, 0, 0);
}

void vbdObjectCol::RedrawAll(platform::Surface& picDrawOn) {
  Frame(picDrawOn, false, [&](platform::Graphics& g, const platform::Pen& pen) {
    for (const Entry& e : entries_) {
      if (e.obj->bNotDraw) {
        e.obj->bNotDraw = false;
        continue;
      }
      e.obj->DrawThis(g, pen);
    }
  });
}

void vbdObjectCol::DrawCircle(platform::Surface& picDrawOn, const std::vector<float>& allX,
                              const std::vector<float>& allY, const std::vector<float>& tX,
                              const std::vector<float>& tY) {
  Frame(picDrawOn, true, [&](platform::Graphics& g, const platform::Pen& pen) {
    const platform::SolidBrush green{kSnapGreen};
    const size_t snaps = std::min(allX.size(), allY.size()), moving = std::min(tX.size(), tY.size());
    for (size_t i = 1; i < snaps; ++i) {
      for (size_t j = 0; j < moving; ++j) {
        const float ddy = allY[i] - tY[j], ddx = allX[i] - tX[j];
        const float d = ddy * ddy + ddx * ddx;
        if (d <= 16) Disc(g, pen, green, allX[i] - 4.0, allY[i] - 4.0, 8);
      }
    }
  });
}

// ---- Snap points

void vbdObjectCol::GetAllPoints(const ObjList& NotAddObj, bool bAll) {
  const ObjList left_out = bAll ? ObjList(1) : NotAddObj;
  for (size_t i = 1; i < left_out.size(); ++i) {
    if (left_out[i]) left_out[i]->bNotDraw = true;
  }
  for (const Entry& e : entries_) {
    if (e.obj->bNotDraw) continue;
    for (const platform::PointF& k : e.obj->KeyPoints()) {
      all_key_x_.push_back(e.obj->gX + k.x);
      all_key_y_.push_back(e.obj->gY + k.y);
    }
  }
  for (size_t i = 1; i < left_out.size(); ++i) {
    if (left_out[i]) left_out[i]->bNotDraw = false;
  }
}

std::vector<float> vbdObjectCol::AllKeyX(const ObjList& NotAddObj, bool bAll) {
  if (all_key_x_.size() <= 1) GetAllPoints(NotAddObj, bAll);
  std::vector<float> result = all_key_x_;
  all_key_x_.assign(1, 0);
  return result;
}

std::vector<float> vbdObjectCol::AllKeyY(const ObjList& NotAddObj, bool bAll) {
  if (all_key_y_.size() <= 1) GetAllPoints(NotAddObj, bAll);
  std::vector<float> result = all_key_y_;
  all_key_y_.assign(1, 0);
  return result;
}

// ---- The picture data string

DrawingValue vbdObjectCol::Value() const {
  DrawingValue v;
  v.objects.reserve(entries_.size());
  for (const Entry& e : entries_) v.objects.push_back(e.obj->Value());
  return v;
}

void vbdObjectCol::Load(const DrawingValue& value, const std::shared_ptr<ShapeDict>& dict,
                        platform::Surface* picMs) {
  DelAll();
  const std::shared_ptr<ShapeDict> target = dict ? dict : std::make_shared<ShapeDict>();
  entries_.reserve(value.objects.size());
  size_t shapes = target->Count();
  for (const DrawingValue::Object& o : value.objects)
    shapes += o.lines.size() + o.texts.size() + o.arcs.size();
  target->Reserve(shapes);
  for (const DrawingValue::Object& o : value.objects) {
    AddObject(vbdObject::FromValue(o, target, picMs, {.keepNames = true, .typeFirst = true}));
  }
}

void vbdObjectCol::Restore(const DrawingValue& value, const std::shared_ptr<ShapeDict>& dict,
                           platform::Surface* picMs) {
  std::vector<std::shared_ptr<vbdObject>> copies;
  copies.reserve(value.objects.size());
  for (const DrawingValue::Object& o : value.objects) {
    copies.push_back(vbdObject::FromValue(o, dict, picMs, {.keepNames = false, .typeFirst = true}));
  }
  DelAll();
  for (auto& c : copies) AddObject(std::move(c));
}

bool vbdObjectCol::Shows(const DrawingValue& value) const {
  if (entries_.size() != value.objects.size()) return false;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!(value.objects[i] == entries_[i].obj->Value())) return false;
  }
  return true;
}

std::u16string vbdObjectCol::GetPicDataString() const { return WritePicData(Value()); }

void vbdObjectCol::LoadPicDataString(std::u16string_view data, const std::shared_ptr<ShapeDict>& dict,
                                     platform::Surface* picMs) {
  // Read whole first: a string that does not read leaves the live drawing as it was. What is
  // read is numbers and names within their limits, so building from it meets no bad input.
  DrawingValue parsed = ParsePicData(data);
  // Origins come back at whole pixels, halves to even.
  for (DrawingValue::Object& o : parsed.objects) {
    o.gX = static_cast<float>(RoundHalfEven(o.gX));
    o.gY = static_cast<float>(RoundHalfEven(o.gY));
  }
  Load(parsed, dict, picMs);
}

}  // namespace tarnwick::drawing
