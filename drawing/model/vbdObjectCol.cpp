/*
 * Keeps the drawing's objects in two vectors at matching places, objects_ and the keys in names_,
 * with keys_ repeating those keys for quick duplicate checks; every change updates all three
 * together. Hit testing, painting and snap points are handed to ObjectAt/MemberAt/LabelAt,
 * painter_ and snaps_ over objects_ in drawing order. Load rebuilds the drawing from a value under
 * the value's own label names. Restore first builds copies aside, relinks their cross-object label
 * links, and only then swaps them in. LoadPicDataString parses, rounds origins, loads, then resets
 * each label's size from its text.
 */
#include "drawing/model/vbdObjectCol.h"

#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/model/HitTest.h"
#include "drawing/model/LabelSize.h"
#include "drawing/model/PicData.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::drawing {

namespace {
// The largest size_t, which no index of names_ can reach, marks "not found".
constexpr size_t kNone = static_cast<size_t>(-1);
}  // namespace

// A linear search: keys_ only says whether a key is present, not where it is. The first match
// wins.
size_t vbdObjectCol::IndexOf(std::u16string_view key) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == key) return i;
  }
  return kNone;
}

void vbdObjectCol::AddObject(std::shared_ptr<vbdObject> tOBJ) {
  if (!tOBJ) throw PlatformError(kErrObjectRequired, "Object required");
  // keys_ is tried first, so a duplicate throws before names_ or objects_ change and the three
  // stay aligned.
  if (!keys_.insert(tOBJ->mName).second) {
    throw PlatformError(kErrKeyExists, "An object of that name is already in the drawing");
  }
  names_.push_back(tOBJ->mName);
  objects_.push_back(std::move(tOBJ));
}

void vbdObjectCol::DelObject(const std::shared_ptr<vbdObject>& tOBJ) {
  if (!tOBJ) throw PlatformError(kErrObjectRequired, "Object required");
  // The members leave the dictionary before the name is looked up.
  tOBJ->DelAllBaseObject();
  const size_t i = IndexOf(tOBJ->mName);
  if (i == kNone) throw PlatformError(kErrInvalidArgument, "The drawing holds no object of that name");
  // names_[i] is the key that was inserted, which can differ from the object's current mName after
  // RepObject.
  keys_.erase(names_[i]);
  names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(i));
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
}

void vbdObjectCol::DelAll() {
  // Removing members touches no key of the collection, so the keys go in one step at the end.
  while (!objects_.empty()) {
    // Back to front, so each pop_back is cheap; each object's members leave the dictionary before
    // the object is dropped.
    objects_.back()->DelAllBaseObject();
    objects_.pop_back();
  }
  names_.clear();
  keys_.clear();
}

std::shared_ptr<vbdObject> vbdObjectCol::GetObjByName(std::u16string_view sName) const {
  const size_t i = IndexOf(sName);
  return i == kNone ? nullptr : objects_[i];
}

ObjList vbdObjectCol::GetAllOBJ() const {
  // Element 0 is a null slot and the objects start at index 1: three objects give a list of four.
  ObjList list(1);
  list.insert(list.end(), objects_.begin(), objects_.end());
  return list;
}

std::shared_ptr<vbdObject> vbdObjectCol::GetObjByIndex(int32_t lIndex) const {
  if (lIndex < 0 || static_cast<size_t>(lIndex) >= objects_.size()) {
    throw PlatformError(kErrSubscript, "Subscript out of range");
  }
  return objects_[static_cast<size_t>(lIndex)];
}

ObjList vbdObjectCol::GetObjByPt(float X, float Y, std::u16string_view notInObjName) const {
  auto hit = ObjectAt(objects_, X, Y, notInObjName);
  // No hit gives a list holding only the null element 0.
  if (!hit) return ObjList(1);
  return {hit, hit};
}

ObjList vbdObjectCol::GetObjByRect(float x1, float y1, float x2, float y2) const {
  ObjList list(1);
  const auto found = ObjectsInRect(objects_, x1, y1, x2, y2);
  list.insert(list.end(), found.begin(), found.end());
  // Unlike GetAllOBJ, element 0 repeats the first object found; with nothing found it stays null.
  if (list.size() > 1) list[0] = list[1];
  return list;
}

std::u16string vbdObjectCol::GetBaseObjByPt(float X, float Y, std::u16string_view notInObjName) const {
  return MemberAt(objects_, X, Y, notInObjName);
}

std::u16string vbdObjectCol::GetLabelByPt(float X, float Y, std::u16string_view notInObjName) const {
  return LabelAt(objects_, X, Y, notInObjName);
}

void vbdObjectCol::RepObject(std::u16string_view sName, std::shared_ptr<vbdObject> tOBJ) {
  const size_t i = IndexOf(sName);
  if (i == kNone) {
    // A new entry goes under sName, not under the object's own mName.
    keys_.emplace(sName);
    names_.emplace_back(sName);
    objects_.push_back(std::move(tOBJ));
  } else {
    // The replaced object's members are not removed from the dictionary here.
    objects_[i] = std::move(tOBJ);
  }
}

void vbdObjectCol::DrawOBJS(platform::Surface& picDrawOn, const ObjList& tObjs, bool bShowSel) {
  painter_.DrawObjects(picDrawOn, tObjs, bShowSel);
}

void vbdObjectCol::DrawOBJ(platform::Surface& picDrawOn, vbdObject& tOBJ, bool bShowSel) {
  painter_.DrawObject(picDrawOn, tOBJ, bShowSel);
}

void vbdObjectCol::CopyTo(platform::Surface& picTo, const platform::Surface& picFrom) {
  picTo.BitBlt(0, 0, picTo.Width(), picTo.Height(), picFrom, 0, 0);
}

void vbdObjectCol::RedrawAll(platform::Surface& picDrawOn) { painter_.RedrawAll(picDrawOn, objects_); }

void vbdObjectCol::RenderAll(platform::Surface& picDrawOn) { painter_.RenderAll(picDrawOn, objects_); }

void vbdObjectCol::DrawCircle(platform::Surface& picDrawOn, const std::vector<float>& allX,
                              const std::vector<float>& allY, const std::vector<float>& tX,
                              const std::vector<float>& tY) {
  painter_.DrawSnaps(picDrawOn, allX, allY, tX, tY);
}

void vbdObjectCol::GetAllPoints(const ObjList& NotAddObj, bool bAll) {
  snaps_.Gather(objects_, NotAddObj, bAll);
}

std::vector<float> vbdObjectCol::AllKeyX(const ObjList& NotAddObj, bool bAll) {
  return snaps_.TakeX(objects_, NotAddObj, bAll);
}

std::vector<float> vbdObjectCol::AllKeyY(const ObjList& NotAddObj, bool bAll) {
  return snaps_.TakeY(objects_, NotAddObj, bAll);
}

// ---- Values and the picture data string

DrawingValue vbdObjectCol::Value() const {
  DrawingValue v;
  v.objects.reserve(objects_.size());
  for (const auto& o : objects_) v.objects.push_back(o->Value());
  return v;
}

void vbdObjectCol::Load(const DrawingValue& value, const std::shared_ptr<ShapeDict>& dict,
                        platform::Surface* picMs) {
  DelAll();
  // A null dict gets a fresh, empty dictionary.
  const std::shared_ptr<ShapeDict> target = dict ? dict : std::make_shared<ShapeDict>();
  objects_.reserve(value.objects.size());
  names_.reserve(value.objects.size());
  // Existing shapes plus every line, label and arc of the value, so the dictionary grows once: 5
  // existing and objects of 3 and 4 shapes give 12.
  size_t shapes = target->Count();
  for (const DrawingValue::Object& o : value.objects)
    shapes += o.lines.size() + o.texts.size() + o.arcs.size();
  target->Reserve(shapes);
  for (const DrawingValue::Object& o : value.objects) {
    // DelAll has already freed the old members' names, so keepNames lets the labels take the names
    // the value gives.
    AddObject(vbdObject::FromValue(o, target, picMs, {.keepNames = true, .typeFirst = true}));
  }
}

void LinkCopiesAcross(const std::vector<DrawingValue::Object>& values,
                      const std::vector<std::shared_ptr<vbdObject>>& copies) {
  // Maps a label's name in the value to its copy's new name; the keys view strings held in values.
  std::unordered_map<std::u16string_view, std::u16string> renamed;
  for (size_t i = 0; i < values.size() && i < copies.size(); ++i) {
    const auto& texts = values[i].texts;
    for (size_t t = 0; t < texts.size() && static_cast<int32_t>(t) < copies[i]->TextCount(); ++t) {
      // The value's label t is the copy's label t + 1, as the object's lists start at 1. Unnamed
      // labels are skipped, and emplace keeps the first label of a repeated name.
      if (!texts[t].name.empty())
        renamed.emplace(texts[t].name.view(),
                        copies[i]->TextObjFromIndex(static_cast<int32_t>(t) + 1)->mName);
    }
  }
  if (renamed.empty()) return;
  for (size_t i = 0; i < values.size() && i < copies.size(); ++i) {
    const auto& lines = values[i].lines;
    for (size_t l = 0; l < lines.size() && static_cast<int32_t>(l) < copies[i]->LineCount(); ++l) {
      const DrawingValue::Line& v = lines[l];
      // A negative place means the end names a label outside its own object; when both ends are
      // inside it, FromValue already linked them.
      if (v.startText >= 0 && v.endText >= 0) continue;
      const auto line = copies[i]->LineObjFromIndex(static_cast<int32_t>(l) + 1);
      if (v.startText < 0) {
        if (const auto it = renamed.find(v.startName.view()); it != renamed.end())
          ResumeNext([&] { line->set_StartTxtName(it->second); });
      }
      if (v.endText < 0) {
        if (const auto it = renamed.find(v.endName.view()); it != renamed.end())
          line->EndTxtName = it->second;
      }
    }
  }
}

void vbdObjectCol::Restore(const DrawingValue& value, const std::shared_ptr<ShapeDict>& dict,
                           platform::Surface* picMs) {
  std::vector<std::shared_ptr<vbdObject>> copies;
  copies.reserve(value.objects.size());
  for (const DrawingValue::Object& o : value.objects) {
    // keepNames is false: the old objects still hold their names in dict while the copies are
    // built.
    copies.push_back(vbdObject::FromValue(o, dict, picMs, {.keepNames = false, .typeFirst = true}));
  }
  LinkCopiesAcross(value.objects, copies);
  // Only reached once every copy has been built, so a throwing FromValue leaves the drawing
  // untouched.
  DelAll();
  for (auto& c : copies) AddObject(std::move(c));
}

bool vbdObjectCol::Shows(const DrawingValue& value) const {
  // Objects are compared pairwise in order, so the same objects in another order do not match.
  if (objects_.size() != value.objects.size()) return false;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!(value.objects[i] == objects_[i]->Value())) return false;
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
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    o.gX = static_cast<float>(RoundHalfEven(o.gX));
    o.gY = static_cast<float>(RoundHalfEven(o.gY));
  }
  Load(parsed, dict, picMs);
  // The string keeps no label's size: each takes it from its own text, so a label of 20 points
  // retyped after a double-click stays at 20.
  for (const auto& o : objects_) {
    for (int32_t i = 1; i <= o->TextCount(); ++i) {
      vbdBaseText& label = *o->TextObjFromIndex(i);
      // The size is recomputed from the label's own text, as the string does not store it.
      label.gFontSize = LabelSize(label);
    }
  }
}

}  // namespace tarnwick::drawing
