#pragma once
// The labels at bond ends: a bond started on a label leaves one of its key points, and a bond's
// order and start label keep the hydrogen counts of its labels right (CH3, CH2 = ...). Also the
// group tool's label (CH3, OH, ...) with its reversed form for the left side.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "drawing/model/ShapeDict.h"
#include "drawing/model/vbdObject.h"

namespace tarnwick::drawing {

class DrawingEdit;

class BondLabels {
 public:
  explicit BondLabels(DrawingEdit& edit) : edit_(edit) {}
  BondLabels(const BondLabels&) = delete;
  BondLabels& operator=(const BondLabels&) = delete;

  static bool IsLabelName(std::u16string_view name);
  // The label of that name in the drawing's dictionary; null for none or no label.
  static std::shared_ptr<vbdBaseText> LabelIn(const ShapeDict& dict, std::u16string_view name);

  // The group tool's label and, with bRever, its reversed form for the left side. A label that
  // cannot be made leaves the tool as it was.
  void SetAddString(const std::u16string& sStr, bool bRever);
  const std::u16string& AddStr() const { return sAddStr_; }
  const std::string& AddRTF() const { return sAddRTF_; }
  // The group's bond ends at (X, Y) from (x0, y0) and its label beside the end.
  void MoveAddString(vbdObject& tOBJ, float x0, float y0, float X, float Y);

  // The label under a press, even where another bond already starts on it; "" for none.
  std::u16string LabelUnder(float X, float Y, std::u16string_view notInObjName) const;
  // A bond started on a label starts at one of the label's four key points (left and right
  // middle, top and bottom): the one nearest (towardX, towardY), or with `axis` set the nearer of
  // the two on that axis (0 across, 1 up and down). The press point follows. False, changing
  // nothing, for anything but a label.
  bool StartAtLabelKeyPoint(std::u16string_view labelName, float towardX, float towardY, int32_t axis = -1);
  // Watches one bond: its order and start label keep the hydrogen counts of its labels right.
  void WatchLine(const std::shared_ptr<vbdBaseLine>& line);
  // A label grew by w pixels: the rest of its object (a chain of bonds and labels) moves so that
  // nothing overlaps or comes apart, and the background is drawn again.
  void ShiftForWidth(const vbdBaseText& label, float w);

 private:
  // A label alone in a text-tool object: its hydrogen count is the teacher's, never rewritten.
  bool TypedLabel(const vbdBaseText& label) const;
  void OnLineTypeChange(int32_t ltFrom, int32_t ltTo);
  void OnSetStartText(const std::u16string& sTextName);
  // Rewrites a carbon or nitrogen label's hydrogen count; returns the width it gained.
  float AdjustLabelH(const std::shared_ptr<vbdBaseText>& label, int32_t lChange);
  // The label's rich text with its text turned into next, only the characters that differ
  // replaced: its size, font, weight and colour stay, a new count is lowered as counts are.
  std::string RewriteHydrogens(const vbdBaseText& label, const std::u16string& next);

  DrawingEdit& edit_;
  std::u16string sAddStr_;
  std::string sAddRTF_, sAddRTFRev_;
  std::shared_ptr<vbdBaseLine> LineEvent_;
};

}  // namespace tarnwick::drawing
