#pragma once
// The organic figures of the structure editor: benzene rings, polymer and square brackets and the
// alkyl chain, each built into an object from two points of a box (relative to its origin), and
// the text rules of group labels (reversal, hydrogen counts).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/model/vbdObject.h"

namespace tarnwick::platform {
class Surface;
namespace ui {
class RichTextBox;
}
}  // namespace tarnwick::platform

namespace tarnwick {
class clsRegx;
}

namespace tarnwick::drawing {

// What a builder needs to make and measure labels.
struct LabelMaker {
  platform::ui::RichTextBox& box;
  clsRegx& regx;
  platform::Surface* picMs;
  float fontSize;
  // The rich text of a formula with every digit lowered.
  std::string Formula(std::u16string_view text) const;
};

// Six sides V1->V2 ... V6->V1; sides 1, 3 and 5 are double bonds drawn inside the ring. Flat: top
// and bottom sides level; upright: left and right sides vertical.
vbdObject& CreateBenzene(vbdObject& tOBJ, float x1, float y1, float x2, float y2, bool upright);
// Top serif, stroke, bottom serif, then the bond through the bracket.
vbdObject& CreatePolymerLeft(vbdObject& tOBJ, float x1, float y1, float x2, float y2);
// As the left one with the stroke at two thirds, plus the repeat count "n" at the lower serif.
vbdObject& CreatePolymerRight(vbdObject& tOBJ, float x1, float y1, float x2, float y2, const LabelMaker& mk);
// Keeps the "n" of a right polymer bracket just right of its lower serif's end, bottom on it.
void PlacePolymerCount(vbdObject& tOBJ);
vbdObject& CreateLeftBracket(vbdObject& tOBJ, float x1, float y1, float x2, float y2);
vbdObject& CreateRightBracket(vbdObject& tOBJ, float x1, float y1, float x2, float y2);

// Rebuilds the chain -CH2-...-CH3 from (x1, y1) along the drag to (x2, y2): 12 px bonds, a unit
// of one bond and one label; a remainder under 12 px ends in a bare bond.
void CreateAlkyl(vbdObject& tOBJ, float x1, float y1, float x2, float y2, bool horizontal,
                 const LabelMaker& mk);

// The element groups (a letter with its digits) in reverse order: CH3 -> H3C, NO2 -> O2N.
std::u16string ReverseFormula(std::u16string_view sText);

// The plain text of a one-atom carbon or nitrogen label with its hydrogen count changed by
// lChange: carbon within C..CH3, nitrogen within N..NH2, reversed forms (H3C, H2N) changed at their
// front. Any other label gives nothing (it stays as it is).
std::optional<std::u16string> AdjustHCountText(std::u16string_view text, int32_t lChange);

// Bond order of a line type: 1 for 10, 2 for 20 to 24, 3 for 30 to 32.
inline int32_t BondOrder(int32_t lineType) { return lineType / 10; }

}  // namespace tarnwick::drawing
