#include "drawing/editor/FigureScale.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/error.h"
#include "base/vbnum.h"

namespace tarnwick::drawing {

namespace {

// A bond end this close to a label's edge meets the label (a key point lies a pixel or two out).
constexpr float kMeetSlack = 3;

// Rich text sizes go in half points.
float HalfPoints(float v) { return static_cast<float>(RoundHalfEven(v * 2.0) / 2); }

// Charges, counts and electron marks follow the text beside them; they never set the figure's size.
bool HoldsText(std::u16string_view text) {
  constexpr std::u16string_view kSigns = u"+-−·×";
  return std::any_of(text.begin(), text.end(), [&](char16_t c) {
    return c > u' ' && !(c >= u'0' && c <= u'9') && kSigns.find(c) == std::u16string_view::npos;
  });
}

struct Label {
  vbdObject* owner;
  std::shared_ptr<vbdBaseText> text;
  float size;
};

struct LinkedEnd {
  vbdObject* owner;
  std::shared_ptr<vbdBaseLine> line;
  bool start;
  const Label* label;
  // Before scaling, in canvas pixels: the end and the label's box.
  float x, y;
  float left, top, width, height;
};

// One axis of a linked end: at the label's near edge (or a few pixels out) it stays there by
// the same pixels; at the far edge it follows the grown label's far edge; anywhere else it has
// the place the figure's scaling gave it, so a bond keeps its direction.
float Follow(float end, float edge, float extent, float newEdge, float newExtent, float scaled) {
  const float u = end - edge;
  if (u <= 0 && u >= -kMeetSlack) return newEdge + u;
  if (u >= extent && u - extent <= kMeetSlack) return newEdge + newExtent + (u - extent);
  return scaled;
}

}  // namespace

bool IsFigure(const ObjList& sel) {
  for (size_t i = 1; i < sel.size(); ++i) {
    if (!sel[i]) continue;
    if (sel[i]->LineCount() > 0 || sel[i]->ArcCount() > 0) return true;
    for (int32_t t = 1; t <= sel[i]->TextCount(); ++t) {
      std::shared_ptr<vbdBaseText> text;
      if (ResumeNext([&] { text = sel[i]->TextObjFromIndex(t); }) && text && !HoldsText(text->Text))
        return true;
    }
  }
  return false;
}

bool ScaleFigure(const ObjList& sel, float size, const std::function<void(vbdBaseText&, float)>& resize) {
  std::vector<vbdObject*> objects;
  std::vector<Label> labels;
  for (size_t i = 1; i < sel.size(); ++i) {
    if (!sel[i]) continue;
    objects.push_back(sel[i].get());
    for (int32_t t = 1; t <= sel[i]->TextCount(); ++t) {
      std::shared_ptr<vbdBaseText> text;
      if (!ResumeNext([&] { text = sel[i]->TextObjFromIndex(t); }) || !text) continue;
      labels.push_back({sel[i].get(), text, LabelSize(*text)});
    }
  }
  float textSize = 0, anySize = 0;
  for (const Label& l : labels) {
    anySize = std::max(anySize, l.size);
    if (HoldsText(l.text->Text)) textSize = std::max(textSize, l.size);
  }
  if (textSize <= 0) textSize = anySize;
  if (objects.empty() || textSize <= 0) return false;
  const float k = size / textSize;
  // Already at that size: nothing moves, not even to whole pixels.
  if (k == 1) return true;

  std::unordered_map<const vbdBaseText*, const Label*> picked;
  for (const Label& l : labels) picked.emplace(l.text.get(), &l);
  const auto labelNamed = [&](const vbdObject& o, const std::u16string& name) -> const Label* {
    if (name.empty() || !o.Dict()) return nullptr;
    const BaseShape* shape = o.Dict()->Find(name);
    const auto* text = shape ? std::get_if<std::shared_ptr<vbdBaseText>>(shape) : nullptr;
    const auto it = text ? picked.find(text->get()) : picked.end();
    return it == picked.end() ? nullptr : it->second;
  };
  std::vector<LinkedEnd> ends;
  for (vbdObject* o : objects) {
    for (int32_t i = 1; i <= o->LineCount(); ++i) {
      std::shared_ptr<vbdBaseLine> line;
      if (!ResumeNext([&] { line = o->LineObjFromIndex(i); }) || !line) continue;
      for (const bool start : {true, false}) {
        const Label* l = labelNamed(*o, start ? line->StartTxtName() : line->EndTxtName);
        if (!l) continue;
        const vbdBaseText& t = *l->text;
        ends.push_back({o, line, start, l, o->gX + (start ? line->mStartX() : line->mEndx()),
                        o->gY + (start ? line->mStartY() : line->mEndY()), l->owner->gX + t.mStartX(),
                        l->owner->gY + t.mStartY(), t.mWidth, t.mHeight});
      }
    }
  }

  float left = objects.front()->gX, top = objects.front()->gY;
  for (const vbdObject* o : objects) {
    left = std::min(left, o->gX);
    top = std::min(top, o->gY);
  }
  for (vbdObject* o : objects) o->ScaleAbout(left, top, k);
  for (const Label& l : labels) {
    const float points =
        l.size <= 0 || l.size == textSize ? size : std::clamp(HalfPoints(l.size * k), 1.f, 200.f);
    resize(*l.text, points);
  }
  for (const LinkedEnd& e : ends) {
    const vbdBaseText& t = *e.label->text;
    const float nx = e.label->owner->gX + t.mStartX(), ny = e.label->owner->gY + t.mStartY();
    vbdBaseLine& line = *e.line;
    const float sx = e.owner->gX + (e.start ? line.mStartX() : line.mEndx());
    const float sy = e.owner->gY + (e.start ? line.mStartY() : line.mEndY());
    const float x =
        static_cast<float>(RoundHalfEven(Follow(e.x, e.left, e.width, nx, t.mWidth, sx))) - e.owner->gX;
    const float y =
        static_cast<float>(RoundHalfEven(Follow(e.y, e.top, e.height, ny, t.mHeight, sy))) - e.owner->gY;
    if (e.start) {
      line.set_mStartX(x);
      line.set_mStartY(y);
    } else {
      line.set_mEndx(x);
      line.set_mEndY(y);
    }
  }
  for (vbdObject* o : objects) ResumeNext([&] { o->CreateOBJ(); });
  return true;
}

}  // namespace tarnwick::drawing
