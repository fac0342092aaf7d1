#pragma once
// One object of a drawing (a bond with its labels, a ring, a bracket, an electron grid): named
// lines, labels and arcs placed relative to its origin, kept in the canvas's shared dictionary of
// base shapes. CreateOBJ derives its key points, box and hit regions from its members.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/model/DrawingValue.h"
#include "drawing/model/ShapeDict.h"
#include "drawing/model/vbdBaseArc.h"
#include "drawing/model/vbdBaseLine.h"
#include "drawing/model/vbdBaseText.h"
#include "platform/canvas/Geometry.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Region.h"

namespace tarnwick::platform {
class Surface;
}  // namespace tarnwick::platform

namespace tarnwick::drawing {

// An object's hit region with its bounds worked out when it is set: the hit test asks the bounds
// of every object of the drawing and the region itself only of those whose bounds hold the point.
class HitRegion {
 public:
  HitRegion() = default;
  HitRegion& operator=(const platform::Region& region) {
    region_ = region;
    bounds_ = region.Bounds();
    return *this;
  }
  const platform::RectI& Bounds() const { return bounds_; }
  bool Contains(int32_t x, int32_t y) const { return region_.Contains(x, y); }
  bool Intersects(const platform::RectI& rect) const { return region_.Intersects(rect); }
  const platform::Region& region() const { return region_; }

 private:
  platform::RectI bounds_;
  platform::Region region_;
};

class vbdObject {
 public:
  // The origin and the region's bounds first, side by side: all the hit test reads of most objects.
  float gX = 0, gY = 0;
  HitRegion hRng;
  float orggX = 0, orggY = 0;
  float mWidth = 0, mHeight = 0;
  ShapeName mName;
  bool bNotDraw = false;
  int32_t shpType = 0;
  float mAngle = 0;
  std::u16string sElecString;
  std::u16string selBaseObjName;

  vbdObject();
  ~vbdObject();
  vbdObject(const vbdObject&) = delete;
  vbdObject& operator=(const vbdObject&) = delete;

  // Keeps the dictionary through which members are added, found and removed. An object whose
  // name another object of that dictionary already has takes a new one.
  void AttachDict(std::shared_ptr<ShapeDict> dict);
  const std::shared_ptr<ShapeDict>& Dict() const { return dict_; }

  // Key points relative to the origin, from index 1; element 0 holds 0.
  std::vector<float> KeyX() const;
  std::vector<float> KeyY() const;
  // The same points together, from element 0, without a copy.
  const std::vector<platform::PointF>& KeyPoints() const { return keys_; }

  // Lookups through the dictionary; PlatformError for a name it does not hold, a shape of another
  // kind, or an index outside 1 to the count.
  std::shared_ptr<vbdBaseLine> LineObjFromName(std::u16string_view name) const;
  std::shared_ptr<vbdBaseText> TextObjFromName(std::u16string_view name) const;
  std::shared_ptr<vbdBaseArc> ArcObjFromName(std::u16string_view name) const;
  std::shared_ptr<vbdBaseLine> LineObjFromIndex(int32_t lIndex) const;
  std::shared_ptr<vbdBaseText> TextObjFromIndex(int32_t lIndex) const;
  std::shared_ptr<vbdBaseArc> ArcObjFromIndex(int32_t lIndex) const;
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  int32_t TextCount() const { return static_cast<int32_t>(texts_.size()); }
  int32_t ArcCount() const { return static_cast<int32_t>(arcs_.size()); }

  void CreateOBJ();
  // Room for that many more members, so a reader adding a known number grows each list once.
  void ReserveMembers(size_t lines, size_t texts, size_t arcs);

  // The adders go on past a failing step. A name given that the dictionary already holds is
  // replaced by a new one, so no shape is ever lost from the dictionary.
  std::shared_ptr<vbdBaseArc> addArc(float x1, float y1, float lW, float lH, float AngleStart,
                                     float AngleSweep, platform::Surface* myPic,
                                     std::u16string_view sName = {});
  std::shared_ptr<vbdBaseLine> AddLine(float x1, float y1, float x2, float y2,
                                       std::u16string_view sName = {});
  // The label measures through the dictionary's drawing environment (its canvas).
  std::shared_ptr<vbdBaseText> AddText(std::string sRTF, float X, float Y, float gFontSize = 10,
                                       std::u16string_view sName = {});
  // As AddText with a label's rich text, taking its measurement rather than measuring again.
  std::shared_ptr<vbdBaseText> AddTextLike(const LabelValue& like, float X, float Y, float gFontSize = 10,
                                           std::u16string_view sName = {});

  // Arcs, then lines, then labels, so labels lie over bonds.
  void DrawThis(platform::Graphics& g, const platform::Pen& pen) const;
  void MoveTo(float X, float Y) {
    gX = X;
    gY = Y;
  }
  // Grows (k > 1) or shrinks the object k times about the canvas point (cx, cy): its origin, its
  // lines' ends, its arcs' boxes and its labels' places, each to the nearest whole pixel, so it
  // keeps its shape inside a figure that scales as one. Labels keep their text and size; run
  // CreateOBJ after.
  void ScaleAbout(float cx, float cy, float k);
  void DelByName(std::u16string_view sName);
  // Removes every member from the dictionary and empties the lists. A member already gone from
  // the dictionary is passed over, so a half-removed object can still be deleted.
  void DelAllBaseObject();

  // The member names from index 1; element 0 is "".
  std::vector<std::u16string> GetLineName() const { return NameList(lines_); }
  std::vector<std::u16string> GetTextName() const { return NameList(texts_); }
  int32_t GetTextIndex(std::u16string_view sName) const;
  int32_t GetLineIndex(std::u16string_view sName) const;

  // This object's part of the picture data string, from "Line:" on.
  std::u16string GetDataString() const;

  // The object as values, its labels under their names and the lines' links as their places (a
  // link naming no label of the object as that name).
  DrawingValue::Object Value() const;
  struct BuildRules {
    // Labels take the names the value holds where the dictionary has them free, and links to
    // labels of other objects hold (a drawing read back); otherwise labels draw new names and
    // such links are dropped (copies).
    bool keepNames = false;
    // The shape number is set before the geometry is made (an electron grid then gets its wide
    // hit margin); the clip sets it after.
    bool typeFirst = true;
  };
  // A new object of that value attached to dict, its arcs measured on picMs.
  static std::shared_ptr<vbdObject> FromValue(const DrawingValue::Object& value,
                                              const std::shared_ptr<ShapeDict>& dict,
                                              platform::Surface* picMs, BuildRules rules);

  // "" gives the ends of every line; a line's name its two ends; anything else nothing. Element 0
  // is (0, 0) and no point.
  std::vector<platform::PointI> GetLinePoints(std::u16string_view sName) const;

  // Moves every member into another dictionary (the reader builds a drawing aside first). A member
  // name that dictionary holds already is drawn again, and the lines that named the label follow.
  void MoveToDict(std::shared_ptr<ShapeDict> dict);

 private:
  friend class vbdObjectCol;
  // The members as found in the dictionary, each once, in list order.
  struct Members {
    std::vector<std::shared_ptr<vbdBaseLine>> lines;
    std::vector<std::shared_ptr<vbdBaseText>> texts;
    std::vector<std::shared_ptr<vbdBaseArc>> arcs;
  };
  // CreateOBJ past finding the members: the reader, which has just added them, passes them
  // itself rather than looking each up again.
  void ShapeFrom(const Members& members);
  static void RemoveNameFromList(std::vector<ShapeName>& list, std::u16string_view name);
  static std::vector<std::u16string> NameList(const std::vector<ShapeName>& list);
  void AddKeyPoint(float x, float y);
  template <class SetRtf>
  std::shared_ptr<vbdBaseText> AddTextWith(SetRtf setRtf, float X, float Y, float gFontSize,
                                           std::u16string_view sName);

  std::shared_ptr<ShapeDict> dict_;
  // The members' names in drawing order (unlike the lists handed out, from element 0).
  std::vector<ShapeName> lines_, texts_, arcs_;
  std::vector<platform::PointF> keys_;  // the key points, from element 0
};

}  // namespace tarnwick::drawing
