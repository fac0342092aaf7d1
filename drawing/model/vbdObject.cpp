/*
 * Groups lines, text labels and arcs into one drawing object. The shapes live in a shared
 * ShapeDict, and the object keeps only their names, one list per kind; a list's order is both the
 * members' 1-based index and their draw order. Adding a member creates a dictionary when there is
 * none, gives the shape a unique name and records this object as its owner (mPC). ShapeFrom,
 * reached through CreateOBJ or FromValue, collects key points from the members, moves the origin
 * (gX, gY) to their top-left while shifting members so nothing moves on screen, and rebuilds every
 * hit region. Value and FromValue convert to and from DrawingValue::Object, and MoveToDict carries
 * the members to another dictionary.
 */
#include "drawing/model/vbdObject.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <unordered_set>

#include "base/error.h"
#include "base/vbnum.h"
#include "drawing/model/PicData.h"
#include "drawing/model/mGdip.h"

namespace tarnwick::drawing {

namespace {

// Lookup for callers that expect the name to be of kind T: a shape of another kind under that name
// throws kErrTypeMismatch instead of giving null.
template <class T>
std::shared_ptr<T> ShapeAs(const ShapeDict& dict, std::u16string_view name) {
  const BaseShape& shape = dict.Item(name);
  if (const auto* p = std::get_if<std::shared_ptr<T>>(&shape)) return *p;
  throw PlatformError(kErrTypeMismatch, "The shape of that name is of another kind");
}

// Quiet lookup: a missing name and a shape of another kind both give null, so callers can skip
// stale or misfiled names.
template <class T>
std::shared_ptr<T> ShapeOrNull(const ShapeDict& dict, std::u16string_view name) {
  const BaseShape* shape = dict.Find(name);
  if (shape == nullptr) return nullptr;
  if (const auto* p = std::get_if<std::shared_ptr<T>>(shape)) return *p;
  return nullptr;
}

// Members are counted from 1.
const ShapeName& ListEntry(const std::vector<ShapeName>& list, int32_t lIndex) {
  // Index 0, negatives and anything past the end all throw. Example: a list of 3 names accepts 1
  // to 3, and 3 reads list[2].
  if (lIndex < 1 || static_cast<size_t>(lIndex) > list.size()) {
    throw PlatformError(kErrSubscript, "Subscript out of range");
  }
  return list[static_cast<size_t>(lIndex) - 1];
}

// The shape of that name when it is of kind T, without taking a share of it.
template <class T>
T* ShapeRaw(const ShapeDict& dict, std::u16string_view name) {
  const BaseShape* shape = dict.Find(name);
  if (shape == nullptr) return nullptr;
  if (const auto* p = std::get_if<std::shared_ptr<T>>(shape)) return p->get();
  return nullptr;
}

// A set that first inserts a value: objects have few members, which a list searches faster than
// a hash set; a large one moves to a hash set.
template <class V>
class SeenSet {
 public:
  // Once values have spilled into the hash set, every later call uses that set alone.
  bool insert(const V& v) {
    if (!big_.empty()) return big_.insert(v).second;
    if (contains(v)) return false;
    if (n_ < small_.size()) {
      small_[n_++] = v;
    } else {
      // The 33rd distinct value copies all 32 array entries and the new one into the hash set. The
      // array is not cleared, but contains and insert no longer read it.
      big_.insert(small_.begin(), small_.end());
      big_.insert(v);
    }
    return true;
  }
  // Below the spill point this is a linear scan over the n_ filled slots only, so default-valued
  // unused slots never match.
  bool contains(const V& v) const {
    if (!big_.empty()) return big_.count(v) > 0;
    return std::find(small_.begin(), small_.begin() + static_cast<std::ptrdiff_t>(n_), v) !=
           small_.begin() + static_cast<std::ptrdiff_t>(n_);
  }

 private:
  std::array<V, 32> small_{};
  size_t n_ = 0;
  std::unordered_set<V> big_;
};

// A point as one number, both zeros alike: key points are told apart by value, not by text.
uint64_t Key(float u, float v) {
  // -0.0 compares equal to 0, so this turns -0.0 into +0.0 and both give the same key. Apart from
  // that, two points share a key only when their float bits are identical.
  if (u == 0) u = 0;
  if (v == 0) v = 0;
  // u fills the high 32 bits and v the low 32 bits, so (1, 2) and (2, 1) get different keys.
  return (uint64_t{std::bit_cast<uint32_t>(u)} << 32) | std::bit_cast<uint32_t>(v);
}

// Corner i is (q[i], q[i+4]), and the polygon joins corners in the order 0, 1, 3, 2.
platform::Region QuadRegion(const SegmentQuad& q) {
  return platform::Region::Polygon(
      {platform::PointI{ToInt32(q[0]), ToInt32(q[4])}, platform::PointI{ToInt32(q[1]), ToInt32(q[5])},
       platform::PointI{ToInt32(q[3]), ToInt32(q[7])}, platform::PointI{ToInt32(q[2]), ToInt32(q[6])}});
}

// Corners run top-left, top-right, bottom-right, bottom-left.
platform::Region BoxRegion(float left, float top, float right, float bottom) {
  return platform::Region::Polygon(
      {platform::PointI{ToInt32(left), ToInt32(top)}, platform::PointI{ToInt32(right), ToInt32(top)},
       platform::PointI{ToInt32(right), ToInt32(bottom)}, platform::PointI{ToInt32(left), ToInt32(bottom)}});
}

// A region that cannot be made (a coordinate beyond 32 bits) is no region: it answers no hit test.
template <class Target, class Make>
void SetRegion(Target& target, Make make) {
  // make runs before the assignment, so if it fails the target is not left half-set; it is reset
  // to an empty Region.
  if (!ResumeNext([&] { target = make(); })) target = platform::Region();
}

}  // namespace

// The random name is not claimed anywhere until AttachDict registers it with a dictionary.
vbdObject::vbdObject() : mName(RandomObjectName()) {}

vbdObject::~vbdObject() {
  if (dict_) dict_->ReleaseObjectName(mName);
}

// The old dictionary releases the name before the new one tries to take it, so re-attaching to the
// same dictionary keeps the name. Only the name moves here; the member shapes stay where they are
// (MoveToDict carries them). A null dict leaves the object detached.
void vbdObject::AttachDict(std::shared_ptr<ShapeDict> dict) {
  if (dict_) dict_->ReleaseObjectName(mName);
  dict_ = std::move(dict);
  if (!dict_) return;
  if (!dict_->TryTakeObjectName(mName)) {
    // On a clash the object takes a fresh name from the dictionary, so mName may differ after the
    // call.
    mName = dict_->NewObjectName();
    dict_->TakeObjectName(mName);
  }
}

std::shared_ptr<vbdBaseLine> vbdObject::LineObjFromName(std::u16string_view name) const {
  // Without a dictionary nothing can be looked up, so this throws rather than returning null.
  if (!dict_) throw PlatformError(kErrObjectNotSet, "No shape dictionary");
  return ShapeAs<vbdBaseLine>(*dict_, name);
}
std::shared_ptr<vbdBaseText> vbdObject::TextObjFromName(std::u16string_view name) const {
  if (!dict_) throw PlatformError(kErrObjectNotSet, "No shape dictionary");
  return ShapeAs<vbdBaseText>(*dict_, name);
}
std::shared_ptr<vbdBaseArc> vbdObject::ArcObjFromName(std::u16string_view name) const {
  if (!dict_) throw PlatformError(kErrObjectNotSet, "No shape dictionary");
  return ShapeAs<vbdBaseArc>(*dict_, name);
}
// lIndex is a 1-based position in lines_; a bad index throws kErrSubscript before any lookup.
std::shared_ptr<vbdBaseLine> vbdObject::LineObjFromIndex(int32_t lIndex) const {
  return LineObjFromName(ListEntry(lines_, lIndex));
}
std::shared_ptr<vbdBaseText> vbdObject::TextObjFromIndex(int32_t lIndex) const {
  return TextObjFromName(ListEntry(texts_, lIndex));
}
std::shared_ptr<vbdBaseArc> vbdObject::ArcObjFromIndex(int32_t lIndex) const {
  return ArcObjFromName(ListEntry(arcs_, lIndex));
}

std::shared_ptr<vbdBaseLine> vbdObject::AddLine(float x1, float y1, float x2, float y2,
                                                std::u16string_view sName) {
  // The first member added to a detached object gives it a private dictionary.
  if (!dict_) AttachDict(std::make_shared<ShapeDict>());
  auto line = dict_->Make<vbdBaseLine>();
  // AddUnique falls back to the kind prefix when sName does not give a usable name; the name it
  // returns is the one stored in lines_.
  line->mName = dict_->AddUnique(sName, u"Line ", line);
  line->mPC = mName;
  line->set_mStartX(x1);
  line->set_mStartY(y1);
  line->set_mEndx(x2);
  line->set_mEndY(y2);
  // Any failure in setting the default type 10 is ignored, so the line is added anyway.
  ResumeNext([&] { line->set_LineType(10); });
  lines_.push_back(line->mName);
  return line;
}

template <class SetRtf>
std::shared_ptr<vbdBaseText> vbdObject::AddTextWith(SetRtf setRtf, float X, float Y, float gFontSize,
                                                    std::u16string_view sName) {
  if (!dict_) AttachDict(std::make_shared<ShapeDict>());
  auto text = dict_->Make<vbdBaseText>();
  text->mName = dict_->AddUnique(sName, u"Text ", text);
  text->mPC = mName;
  // The environment is set before the text because set_RTF measures through its canvas and throws
  // kErrObjectNotSet without one.
  text->env = dict_->shared_env();
  // If reading or measuring the text fails, the label is still placed and listed, keeping whatever
  // text it had before.
  ResumeNext([&] { setRtf(*text); });
  text->set_mStartX(X);
  text->set_mStartY(Y);
  text->gFontSize = gFontSize;
  texts_.push_back(text->mName);
  return text;
}

std::shared_ptr<vbdBaseText> vbdObject::AddText(std::string sRTF, float X, float Y, float gFontSize,
                                                std::u16string_view sName) {
  return AddTextWith([&](vbdBaseText& t) { t.set_RTF(std::move(sRTF)); }, X, Y, gFontSize, sName);
}

std::shared_ptr<vbdBaseText> vbdObject::AddTextLike(const LabelValue& like, float X, float Y, float gFontSize,
                                                    std::u16string_view sName) {
  // Copies made this way share the LabelValue's measurement when the font family and resolution
  // match, instead of measuring again.
  return AddTextWith([&](vbdBaseText& t) { t.set_Value(like); }, X, Y, gFontSize, sName);
}

std::shared_ptr<vbdBaseArc> vbdObject::addArc(float x1, float y1, float lW, float lH, float AngleStart,
                                              float AngleSweep, platform::Surface* myPic,
                                              std::u16string_view sName) {
  if (!dict_) AttachDict(std::make_shared<ShapeDict>());
  auto arc = dict_->Make<vbdBaseArc>();
  arc->mName = dict_->AddUnique(sName, u"ArcI ", arc);
  arc->mPC = mName;
  arc->picMeasure = myPic;
  arc->mStartX = x1;
  // y1 is the vertical centre, not the top. Example: y1 = 50 and lH = 20 give a top of 40.
  arc->mStartY = y1 - lH / 2;
  arc->mWidth = lW;
  arc->mHeight = lH;
  // Each angle is set on its own with errors ignored, start before sweep, so a rejected start
  // still lets the sweep be set.
  ResumeNext([&] { arc->set_AngleStart(AngleStart); });
  ResumeNext([&] { arc->set_AngleSweep(AngleSweep); });
  arcs_.push_back(arc->mName);
  return arc;
}

void vbdObject::ScaleAbout(float cx, float cy, float k) {
  // Whole pixels: the drawing's text stays as short as it was (Word limits a picture's marker),
  // and what is drawn lands on the pixels it would anyway.
  const auto scaled = [k](float v) { return static_cast<float>(RoundHalfEven(v * k)); };
  // The origin is scaled about (cx, cy), while members, being relative to the origin, are scaled
  // about (0, 0). Example: cx = 0, k = 2, gX = 10.5 gives 21. Half-even rounding turns a member x
  // of 2.5 with k = 1 into 2.
  gX = static_cast<float>(RoundHalfEven(cx + (gX - cx) * k));
  gY = static_cast<float>(RoundHalfEven(cy + (gY - cy) * k));
  // Key points, mWidth, mHeight and the hit regions are not updated here.
  if (!dict_) return;
  for (const ShapeName& n : lines_) {
    vbdBaseLine* l = ShapeRaw<vbdBaseLine>(*dict_, n);
    if (!l) continue;
    const float sx = l->mStartX(), sy = l->mStartY(), ex = l->mEndx(), ey = l->mEndY();
    l->set_mStartX(scaled(sx));
    l->set_mStartY(scaled(sy));
    l->set_mEndx(scaled(ex));
    l->set_mEndY(scaled(ey));
  }
  for (const ShapeName& n : texts_) {
    vbdBaseText* t = ShapeRaw<vbdBaseText>(*dict_, n);
    if (!t) continue;
    const float x = t->mStartX(), y = t->mStartY();
    t->set_mStartX(scaled(x));
    t->set_mStartY(scaled(y));
  }
  for (const ShapeName& n : arcs_) {
    vbdBaseArc* a = ShapeRaw<vbdBaseArc>(*dict_, n);
    if (!a) continue;
    a->mStartX = scaled(a->mStartX);
    a->mStartY = scaled(a->mStartY);
    a->mWidth = scaled(a->mWidth);
    a->mHeight = scaled(a->mHeight);
    // Measured again where the arc can be; scaled with its box where it cannot.
    a->realStartX = scaled(a->realStartX);
    a->realStartY = scaled(a->realStartY);
    a->realWidth = scaled(a->realWidth);
    a->realHeight = scaled(a->realHeight);
    ResumeNext([&] { a->CreatePos(); });
  }
}

// Each count is added on top of the list's current size, not taken as a total.
void vbdObject::ReserveMembers(size_t lines, size_t texts, size_t arcs) {
  lines_.reserve(lines_.size() + lines);
  texts_.reserve(texts_.size() + texts);
  arcs_.reserve(arcs_.size() + arcs);
}

void vbdObject::AddKeyPoint(float x, float y) { keys_.push_back({x, y}); }

// Slot 0 holds 0 so key points are counted from 1. Example: two key points give {0, x1, x2}.
std::vector<float> vbdObject::KeyX() const {
  std::vector<float> xs;
  xs.reserve(keys_.size() + 1);
  xs.push_back(0);
  for (const platform::PointF& p : keys_) xs.push_back(p.x);
  return xs;
}

std::vector<float> vbdObject::KeyY() const {
  std::vector<float> ys;
  ys.reserve(keys_.size() + 1);
  ys.push_back(0);
  for (const platform::PointF& p : keys_) ys.push_back(p.y);
  return ys;
}

// Collects the listed names that still resolve to a shape of the listed kind and passes them to
// ShapeFrom.
void vbdObject::CreateOBJ() {
  Members m;
  auto& [lines, texts, arcs] = m;
  if (dict_) {
    lines.reserve(lines_.size());
    texts.reserve(texts_.size());
    arcs.reserve(arcs_.size());
    // A name listed twice, or missing from the dictionary, is taken at most once.
    SeenSet<std::u16string_view> taken;
    for (const ShapeName& n : lines_) {
      if (auto p = ShapeOrNull<vbdBaseLine>(*dict_, n); p && taken.insert(n)) lines.push_back(p);
    }
    for (const ShapeName& n : texts_) {
      if (auto p = ShapeOrNull<vbdBaseText>(*dict_, n); p && taken.insert(n)) texts.push_back(p);
    }
    for (const ShapeName& n : arcs_) {
      if (auto p = ShapeOrNull<vbdBaseArc>(*dict_, n); p && taken.insert(n)) arcs.push_back(p);
    }
  }
  ShapeFrom(m);
}

void vbdObject::ShapeFrom(const Members& members) {
  // Plain references: lambdas below capture them, which some compilers refuse for bindings.
  const auto& lines = members.lines;
  const auto& texts = members.texts;
  const auto& arcs = members.arcs;
  // Key points are rebuilt from scratch on every shaping.
  keys_.clear();
  // Two ends a line, four points a label or an arc at most.
  keys_.reserve(2 * lines.size() + 4 * (texts.size() + arcs.size()));
  // The old origin is read before gX changes at the end; every member position is relative to it.
  const float ox = gX, oy = gY;
  SeenSet<uint64_t> seen;
  for (const auto& l : lines) {
    // Line ends shared by several bonds give one key point. A key point is stored absolute (member
    // + origin), but checked for repeats in the member's own coordinates.
    if (seen.insert(Key(l->mStartX(), l->mStartY()))) AddKeyPoint(l->mStartX() + ox, l->mStartY() + oy);
    if (seen.insert(Key(l->mEndx(), l->mEndY()))) AddKeyPoint(l->mEndx() + ox, l->mEndY() + oy);
  }
  // Label and arc points never stop one another: only bond ends are remembered.
  const auto add_unless_seen = [&](float kx, float ky, float px, float py) {
    if (!seen.contains(Key(kx, ky))) AddKeyPoint(px + ox, py + oy);
  };
  for (const auto& t : texts) {
    const float x = t->mStartX(), y = t->mStartY(), w = t->mWidth, h = t->mHeight, f = t->mFirstCharPos;
    const float mid = y + h / 2;
    add_unless_seen(x, mid, x, mid);
    // The repeat check uses the label's right-middle point, but the key point is placed 1 pixel
    // further right. Likewise the top and bottom points below are checked at x + f and placed 2
    // pixels to the right.
    add_unless_seen(x + w, mid, x + w + 1, mid);
    add_unless_seen(x + f, y, x + f + 2, y);
    add_unless_seen(x + f, y + h, x + f + 2, y + h);
  }
  for (const auto& a : arcs) {
    const float rx = a->realStartX, ry = a->realStartY, rw = a->realWidth, rh = a->realHeight;
    add_unless_seen(rx, ry, rx, ry);
    add_unless_seen(rx + rw, ry, rx + rw, ry);
    add_unless_seen(rx, ry + rh, rx, ry + rh);
    add_unless_seen(rx + rw, ry + rh, rx + rw, ry + rh);
  }

  // With no key points, all bounds stay 0.
  float maxX = 0, maxY = 0, minX = 0, minY = 0;
  if (!keys_.empty()) {
    maxX = minX = keys_[0].x;
    maxY = minY = keys_[0].y;
    for (const platform::PointF& p : keys_) {
      if (p.x > maxX) maxX = p.x;
      if (p.y > maxY) maxY = p.y;
      if (p.x < minX) minX = p.x;
      if (p.y < minY) minY = p.y;
    }
  }
  for (platform::PointF& p : keys_) {
    p.x -= minX;
    p.y -= minY;
  }
  mWidth = maxX - minX;
  mHeight = maxY - minY;

  // Shifting members by the distance between the old origin and the new top-left leaves their
  // screen positions unchanged. Example: ox = 100, a line start at 10 (key at 110), minX = 105
  // gives dx = 5, so the start becomes 5 and gX becomes 105, which still puts it at 110.
  const float dx = minX - ox, dy = minY - oy;
  for (const auto& l : lines) {
    const float sx = l->mStartX(), sy = l->mStartY(), ex = l->mEndx(), ey = l->mEndY();
    l->set_mStartX(sx - dx);
    l->set_mEndx(ex - dx);
    l->set_mStartY(sy - dy);
    l->set_mEndY(ey - dy);
    SetRegion(l->hRng, [&] {
      return QuadRegion(GetSegmentQuad(l->mStartX(), l->mStartY(), l->mEndx(), l->mEndY(), 5, -6));
    });
  }
  for (const auto& t : texts) {
    t->set_mStartX(t->mStartX() - dx);
    t->set_mStartY(t->mStartY() - dy);
    const float x = t->mStartX(), y = t->mStartY(), w = t->mWidth, h = t->mHeight;
    // Label hit box extends 4 pixels beyond each side. Example: a label at (10, 20) sized 30 by 12
    // gives (6, 16) to (44, 36).
    SetRegion(t->hRng, [&] { return BoxRegion(x - 4, y - 4, x + w + 4, y + h + 4); });
  }
  for (const auto& a : arcs) {
    // Both the measured box and the layout box of the arc move, so they stay consistent with each
    // other.
    a->realStartX -= dx;
    a->realStartY -= dy;
    a->mStartX -= dx;
    a->mStartY -= dy;
    const float ax = a->mStartX, ay = a->mStartY, aw = a->mWidth, ah = a->mHeight;
    SetRegion(a->hRng, [&] {
      return platform::Region::Ellipse(ToInt32(ax - 2), ToInt32(ay - 2), ToInt32(ax + aw + 4),
                                       ToInt32(ay + ah + 4));
    });
  }

  const float W = mWidth, H = mHeight;
  SetRegion(hRng, [&] {
    // Edges included: a bond pressed at a label's right-middle key point reaches the label.
    if (lines.empty() && !texts.empty()) return BoxRegion(0, 0, W + 1, H + 1);
    // A single line with no labels gets a tight quad around the line instead of a box.
    if (lines.size() == 1 && texts.empty()) {
      const auto& l = lines[0];
      return QuadRegion(GetSegmentQuad(l->mStartX(), l->mStartY(), l->mEndx(), l->mEndY(), 6, -2));
    }
    // Example: W = 40 and H = 10 with shpType not 16 give the box (-4, -4) to (44, 14).
    const float m = shpType == 16 ? 8.0f : 4.0f;
    return BoxRegion(-m, -m, W + m, H + m);
  });
  // The origin moves only after every member and region has used the old one.
  gX = minX;
  gY = minY;
}

// Arcs, then lines, then labels, so labels end up on top. Names that no longer resolve are
// skipped.
void vbdObject::DrawThis(platform::Graphics& g, const platform::Pen& pen) const {
  if (!dict_) return;
  for (const ShapeName& n : arcs_) {
    if (auto a = ShapeRaw<vbdBaseArc>(*dict_, n)) a->DrawThis(g, pen, gX, gY);
  }
  for (const ShapeName& n : lines_) {
    if (auto l = ShapeRaw<vbdBaseLine>(*dict_, n)) l->DrawThis(g, pen, gX, gY);
  }
  for (const ShapeName& n : texts_) {
    if (auto t = ShapeRaw<vbdBaseText>(*dict_, n)) t->DrawThis(g, pen, gX, gY);
  }
}

// Only the first occurrence of the name is removed.
void vbdObject::RemoveNameFromList(std::vector<ShapeName>& list, std::u16string_view name) {
  const auto it = std::find(list.begin(), list.end(), name);
  if (it != list.end()) list.erase(it);
}

std::vector<std::u16string> vbdObject::NameList(const std::vector<ShapeName>& list) {
  // Slot 0 is an empty string so names line up with the 1-based indices.
  std::vector<std::u16string> names(1);
  names.insert(names.end(), list.begin(), list.end());
  return names;
}

void vbdObject::DelByName(std::u16string_view sName) {
  if (dict_) dict_->Remove(sName);
  // The list is chosen from the first four characters: Line, Text or ArcI. A name with any other
  // start leaves the dictionary but stays in its list.
  const std::u16string_view kind = sName.substr(0, 4);
  if (kind == u"Line") RemoveNameFromList(lines_, sName);
  if (kind == u"Text") RemoveNameFromList(texts_, sName);
  if (kind == u"ArcI") RemoveNameFromList(arcs_, sName);
}

// Without a dictionary the lists are just emptied.
void vbdObject::DelAllBaseObject() {
  for (auto* list : {&lines_, &texts_, &arcs_}) {
    if (dict_) {
      for (const ShapeName& n : *list) dict_->Remove(n);
    }
    list->clear();
  }
}

namespace {

int32_t IndexIn(const std::vector<ShapeName>& list, std::u16string_view name) {
  const auto it = std::find(list.begin(), list.end(), name);
  // Gives a 1-based position for the first match, or 0 when the name is absent.
  return it == list.end() ? 0 : static_cast<int32_t>(it - list.begin()) + 1;
}

}  // namespace

int32_t vbdObject::GetTextIndex(std::u16string_view sName) const { return IndexIn(texts_, sName); }
int32_t vbdObject::GetLineIndex(std::u16string_view sName) const { return IndexIn(lines_, sName); }

// Unlike DrawThis, this goes through ShapeAs, so a listed name of the wrong kind throws instead of
// being skipped.
DrawingValue::Object vbdObject::Value() const {
  DrawingValue::Object v;
  v.gX = gX;
  v.gY = gY;
  v.shpType = shpType;
  v.sElecString = sElecString;
  v.texts.reserve(texts_.size());
  for (int32_t i = 1; i <= TextCount(); ++i) {
    const auto t = TextObjFromIndex(i);
    v.texts.push_back(
        {t->Value(), t->mStartX(), t->mStartY(), t->gFontSize, t->bBorder, t->bBackColor, t->mName});
  }
  // A line's link becomes a 0-based label position. An empty name, or a label outside this object
  // (GetTextIndex 0), gives -1. Example: a label second in texts_ gives 1.
  const auto place = [this](const std::u16string& name) {
    return name.empty() ? -1 : GetTextIndex(name) - 1;
  };
  v.lines.reserve(lines_.size());
  for (int32_t j = 1; j <= LineCount(); ++j) {
    const auto l = LineObjFromIndex(j);
    DrawingValue::Line& line = v.lines.emplace_back();
    line.x1 = l->mStartX();
    line.y1 = l->mStartY();
    line.x2 = l->mEndx();
    line.y2 = l->mEndY();
    line.lineType = l->LineType();
    line.arrowStart = l->arrowStart;
    line.arrowEnd = l->arrowEnd;
    line.startText = place(l->StartTxtName());
    line.endText = place(l->EndTxtName);
    // A bond from a label of another object keeps that label's name.
    if (line.startText < 0) line.startName = l->StartTxtName();
    if (line.endText < 0) line.endName = l->EndTxtName;
  }
  v.arcs.reserve(arcs_.size());
  for (int32_t k = 1; k <= ArcCount(); ++k) {
    const auto a = ArcObjFromIndex(k);
    v.arcs.push_back(
        {a->mStartX, a->mStartY, a->mWidth, a->mHeight, a->AngleStart(), a->AngleSweep(), a->bFill});
  }
  return v;
}

// Labels are restored first, then lines with their links, then arcs, and the object is shaped once
// at the end.
std::shared_ptr<vbdObject> vbdObject::FromValue(const DrawingValue::Object& value,
                                                const std::shared_ptr<ShapeDict>& dict,
                                                platform::Surface* picMs, BuildRules rules) {
  auto o = dict->Make<vbdObject>();
  o->AttachDict(dict);
  o->ReserveMembers(value.lines.size(), value.texts.size(), value.arcs.size());
  o->MoveTo(value.gX, value.gY);
  o->sElecString = value.sElecString;
  // ShapeFrom's outer hit margin depends on shpType, so typeFirst decides whether shaping already
  // sees the restored type.
  if (rules.typeFirst) o->shpType = value.shpType;

  // The members as added, so shaping the object does not look each up again.
  Members added;
  added.texts.reserve(value.texts.size());
  added.lines.reserve(value.lines.size());
  added.arcs.reserve(value.arcs.size());
  // Labels first, so the lines' links have names to point at.
  for (const DrawingValue::Text& t : value.texts) {
    const auto c =
        o->AddTextLike(t.rich, t.x, t.y, t.fontSize, rules.keepNames ? t.name.view() : std::u16string_view());
    c->bBorder = t.border;
    c->bBackColor = t.backColor;
    added.texts.push_back(c);
  }
  // A position outside the labels just added gives an empty link.
  const auto name_at = [&added](int32_t place) {
    return place >= 0 && static_cast<size_t>(place) < added.texts.size()
               ? std::u16string(added.texts[static_cast<size_t>(place)]->mName)
               : std::u16string();
  };
  for (const DrawingValue::Line& l : value.lines) {
    const auto c = o->AddLine(l.x1, l.y1, l.x2, l.y2);
    // Replaces the default type 10 that AddLine set; a rejected type keeps that default.
    ResumeNext([&] { c->set_LineType(l.lineType); });
    c->arrowStart = l.arrowStart;
    c->arrowEnd = l.arrowEnd;
    // A link to a label of another object holds only where names are kept.
    if (l.startText >= 0) {
      ResumeNext([&] { c->set_StartTxtName(name_at(l.startText)); });
    } else if (rules.keepNames && !l.startName.empty()) {
      ResumeNext([&] { c->set_StartTxtName(l.startName); });
    }
    if (l.endText >= 0) {
      c->EndTxtName = name_at(l.endText);
    } else if (rules.keepNames) {
      c->EndTxtName = l.endName;
    }
    added.lines.push_back(c);
  }
  for (const DrawingValue::Arc& a : value.arcs) {
    const auto c =
        o->addArc(a.left, a.top + a.height / 2, a.width, a.height, a.angleStart, a.angleSweep, picMs);
    if (c->mStartY != a.top) {
      // The centre passed to addArc may not give the top back exactly in 32 bits.
      c->mStartY = a.top;
      ResumeNext([&] { c->CreatePos(); });
    }
    c->bFill = a.fill;
    added.arcs.push_back(c);
  }
  // A failure while shaping is ignored, and the object is returned as built so far.
  ResumeNext([&] { o->ShapeFrom(added); });
  if (!rules.typeFirst) o->shpType = value.shpType;
  return o;
}

std::u16string vbdObject::GetDataString() const { return ObjectBody(Value()); }

std::vector<platform::PointI> vbdObject::GetLinePoints(std::u16string_view sName) const {
  // Slot 0 holds a placeholder point, then each line adds start and end, relative to the object's
  // origin. Example: two lines give 5 points. A name not starting with "Line" gives only the
  // placeholder.
  std::vector<platform::PointI> points(1);
  const auto add_line = [&](const vbdBaseLine& l) {
    points.push_back({ToInt32(l.mStartX()), ToInt32(l.mStartY())});
    points.push_back({ToInt32(l.mEndx()), ToInt32(l.mEndY())});
  };
  if (sName.empty()) {
    for (int32_t i = 1; i <= LineCount(); ++i) add_line(*LineObjFromIndex(i));
  } else if (sName.substr(0, 4) == u"Line") {
    add_line(*LineObjFromName(sName));
  }
  return points;
}

void vbdObject::MoveToDict(std::shared_ptr<ShapeDict> dict) {
  const std::shared_ptr<ShapeDict> old = dict_;
  AttachDict(dict);
  // With no previous dictionary there are no member shapes to carry over.
  if (!old) return;
  std::vector<std::pair<std::u16string, std::u16string>> renamed_labels;
  const auto move_list = [&](std::vector<ShapeName>& list, std::u16string_view prefix) {
    for (ShapeName& name : list) {
      // A name missing from the old dictionary stays listed unchanged.
      if (!old->Exists(name)) continue;
      BaseShape shape = old->Item(name);
      old->Remove(name);
      // The shape is removed from the old dictionary before this check, so giving the same
      // dictionary adds each shape back under its own name.
      if (dict_->Exists(name)) {
        const std::u16string fresh = dict_->NewShapeName(prefix);
        if (prefix == u"Text ") renamed_labels.emplace_back(name, fresh);
        name = fresh;
      }
      // Sets the shape's possibly new name and points its owner at this object's name, which
      // AttachDict may have changed.
      std::visit([&](auto& p) { p->mName = name, p->mPC = mName; }, shape);
      dict_->Add(name, shape);
    }
  };
  move_list(lines_, u"Line ");
  move_list(texts_, u"Text ");
  move_list(arcs_, u"ArcI ");
  if (renamed_labels.empty()) return;
  const auto renamed = [&](const std::u16string& name) {
    for (const auto& [from, to] : renamed_labels) {
      if (from == name) return to;
    }
    return name;
  };
  // Line links to labels are rewritten using the recorded renames; links to labels of other
  // objects are left as they were.
  for (int32_t i = 1; i <= LineCount(); ++i) {
    const auto l = LineObjFromIndex(i);
    const std::u16string start = renamed(l->StartTxtName());
    // The setter is called only when the name actually changed.
    if (start != l->StartTxtName()) l->set_StartTxtName(start);
    l->EndTxtName = renamed(l->EndTxtName);
  }
}

}  // namespace tarnwick::drawing
