#pragma once
// The chemistry figures a canvas draws on request: the atom-structure diagram, the sign between
// the sides of an equation with its conditions, and the valence and isotope samples. Each is
// made of ordinary objects of the canvas's drawing that the user edits afterwards.
#include <cstdint>
#include <memory>
#include <string_view>

#include "drawing/editor/chemDraw.h"

namespace tarnwick::drawing {

// Replaces the drawing by the diagram of element lAtomNum: the nucleus "+Z" in a circle at
// (x1, y1) and one arc per shell, opening lAngle degrees each way, with its count on it. Returns
// the outermost shell. An atomic number outside 1 to 118 is refused: nothing changes and the
// result is null.
std::shared_ptr<vbdObject> CreateAtomic(chemDraw& cd, float x1, float y1, int32_t lAtomNum, int32_t lAngle);

// Replaces the drawing by the sign of sReaction ("DY" =, "JT" →, "KN" reversible; any case)
// as long as the wider condition plus 8 px, the conditions over and under it (digits lowered).
// Returns the sign for "DY" and "JT", else the lower label.
std::shared_ptr<vbdObject> CreateReaction(chemDraw& cd, std::u16string_view upText,
                                          std::u16string_view downText, std::u16string_view sReaction,
                                          bool bAutoAlign = true);

// The valence sample ("Mg" under "+2") and the isotope sample ("C" with "12" and "6" at its
// left), added to what the drawing holds.
void CreateHHJ(chemDraw& cd);
void CreateTWS(chemDraw& cd);

// A label alone in a new object of the drawing, its top-left corner at (x, y); digits lowered
// when sub is "-1", none when "0".
std::shared_ptr<vbdObject> AddLabelObject(chemDraw& cd, std::u16string_view text, std::u16string_view sub,
                                          float size, float x, float y);
// Electron marks ("·" and "×", one to three) beside the object's first label: in a column left
// or right of it, or a single mark or a pair (the first and the last) above or below it; sized
// so that dots and crosses read alike beside a 14-point symbol.
void AddElecMarkLR(chemDraw& cd, vbdObject& obj, std::u16string_view marks, bool left);
void AddElecMarkTB(chemDraw& cd, vbdObject& obj, std::u16string_view marks, bool above);

}  // namespace tarnwick::drawing
