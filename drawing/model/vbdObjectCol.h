#pragma once
// The ordered collection of a drawing's objects, keyed by object name: insertion order is the
// drawing order and the reverse of the hit-testing order. It builds the drawing from its value and
// gives the value back; hit testing (HitTest), painting (DrawingPainter), the snap points
// (SnapPoints) and the picture data string (PicData) are parts of their own, which these members
// hand on to.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "drawing/model/DrawingPainter.h"
#include "drawing/model/DrawingValue.h"
#include "drawing/model/ShapeDict.h"
#include "drawing/model/SnapPoints.h"
#include "drawing/model/vbdObject.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::platform {
class Canvas;
}  // namespace tarnwick::platform

namespace tarnwick::drawing {

// Lists of objects carry them from index 1; element 0 holds none unless a member says otherwise.
using ObjList = std::vector<std::shared_ptr<vbdObject>>;

// Objects copied from values under new label names (an undo step, a paste): copies[i] made from
// values[i]. A bond's link to a label of another of them, which the value keeps by the old name,
// goes to that label's copy; a link to a label not copied stays unlinked.
void LinkCopiesAcross(const std::vector<DrawingValue::Object>& values,
                      const std::vector<std::shared_ptr<vbdObject>>& copies);

class vbdObjectCol {
 public:
  // The canvas makes the off-screen frames of the painting members; the other members need none.
  explicit vbdObjectCol(platform::Canvas* canvas = nullptr) : painter_(canvas) {}

  // PlatformError(kErrKeyExists) for a name already present; the collection is unchanged.
  void AddObject(std::shared_ptr<vbdObject> tOBJ);
  // Removes the object's members from the dictionary, then the object; PlatformError(kErrInvalidArgument)
  // when no entry has its name.
  void DelObject(const std::shared_ptr<vbdObject>& tOBJ);
  void DelAll();
  std::shared_ptr<vbdObject> GetObjByName(std::u16string_view sName) const;
  ObjList GetAllOBJ() const;
  // PlatformError(kErrSubscript) outside 0 to objCount - 1.
  std::shared_ptr<vbdObject> GetObjByIndex(int32_t lIndex) const;
  // The topmost object whose region holds the point: elements 0 and 1 both that object, or a
  // list of element 0 only.
  ObjList GetObjByPt(float X, float Y, std::u16string_view notInObjName = {}) const;
  ObjList GetObjByRect(float x1, float y1, float x2, float y2) const;
  std::u16string GetBaseObjByPt(float X, float Y, std::u16string_view notInObjName = {}) const;
  // The topmost label whose region holds the point, in whichever object, even where the bond of
  // another object lies over it; "" when none.
  std::u16string GetLabelByPt(float X, float Y, std::u16string_view notInObjName = {}) const;
  void RepObject(std::u16string_view sName, std::shared_ptr<vbdObject> tOBJ);
  int32_t objCount() const { return static_cast<int32_t>(objects_.size()); }

  // Painting: every call composes its frame off-screen and shows it with one block copy; none
  // refreshes a window. PlatformError(kErrObjectNotSet) without a canvas.
  void DrawOBJS(platform::Surface& picDrawOn, const ObjList& tObjs, bool bShowSel);
  void DrawOBJ(platform::Surface& picDrawOn, vbdObject& tOBJ, bool bShowSel);
  void CopyTo(platform::Surface& picTo, const platform::Surface& picFrom);
  void RedrawAll(platform::Surface& picDrawOn);
  // Surface pixels per drawing pixel of the paints above (1 unless set): the canvas shows a
  // drawing larger on a screen of more dots per inch.
  void SetViewScale(float scale) { painter_.SetScale(scale); }
  float ViewScale() const { return painter_.Scale(); }
  // As RedrawAll at the drawing's own size, whatever the view's scale: the picture sent on.
  void RenderAll(platform::Surface& picDrawOn);
  void DrawCircle(platform::Surface& picDrawOn, const std::vector<float>& allX,
                  const std::vector<float>& allY, const std::vector<float>& tX, const std::vector<float>& tY);

  // Snap points: the canvas positions of the key points of the objects neither listed nor flagged.
  void GetAllPoints(const ObjList& NotAddObj, bool bAll);
  // Fills both caches when its own is empty, returns a copy of its own and empties it: read x
  // first, then y, for one pass.
  std::vector<float> AllKeyX(const ObjList& NotAddObj, bool bAll);
  std::vector<float> AllKeyY(const ObjList& NotAddObj, bool bAll);

  // The drawing as values, in drawing order.
  DrawingValue Value() const;
  // Replaces the drawing by one built from the value: the old objects are removed first (as DelAll
  // does), so the labels keep the names the value gives them.
  void Load(const DrawingValue& value, const std::shared_ptr<ShapeDict>& dict, platform::Surface* picMs);
  // Replaces the drawing by copies built from the value before the drawing is touched, so a copy
  // that fails leaves the drawing as it was (and throws). Labels draw new names.
  void Restore(const DrawingValue& value, const std::shared_ptr<ShapeDict>& dict, platform::Surface* picMs);
  // Whether the drawing looks and behaves as the value (label names aside).
  bool Shows(const DrawingValue& value) const;

  std::u16string GetPicDataString() const;
  // Rebuilds the drawing from a picture data string. The string is read whole first: a string that
  // does not read (PlatformError naming the place) leaves the drawing as it was. Otherwise the old
  // objects are removed (as DelAll does) and the new ones built, their members entered into dict.
  // Labels measure through dict's drawing environment, arcs on picMs.
  void LoadPicDataString(std::u16string_view data, const std::shared_ptr<ShapeDict>& dict,
                         platform::Surface* picMs);

 private:
  size_t IndexOf(std::u16string_view key) const;

  // In drawing order, each object under the key at the same place (which RepObject may set apart
  // from the object's own name).
  std::vector<std::shared_ptr<vbdObject>> objects_;
  std::vector<ShapeName> names_;
  // The keys again, so adding to a large drawing does not search it.
  std::unordered_set<ShapeName, ShapeName::Hash, ShapeName::Equal> keys_;
  DrawingPainter painter_;
  SnapPoints snaps_;
};

}  // namespace tarnwick::drawing
