#pragma once
// The picture data string: the text form of a whole drawing, stored in the alternative text of
// pictures sent to Word and in the preset file.
//
//   string  objects joined by "#@"
//   object  gX "," gY "Line:" lines "Text:" labels "Arc:" arcs   (items joined by "|")
//   line    x1,y1,x2,y2,LineType,arrowStart,arrowEnd,StartTxtName,EndTxtName
//   label   rich text,x,y,name[,1]   ("1": a border round the label; absent without one)
//   arc     left,top,width,height,start angle,sweep angle,fill
//
// A label's rich text is the one field that can hold anything; its ",", "|", "#", ":" and "/" are
// written as RTF hex escapes (\'2c ...), which a rich-text box reads as the same characters, so
// the separators never occur inside a field. The reader undoes the escapes, and still reads labels
// of older strings that hold a raw "," or "|". Line and arc items of six characters or fewer are
// stray text and skipped; a label is read at any length, since one without a name is that short.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/model/DrawingValue.h"

namespace tarnwick::drawing {

// Limits on what a string read from a document may ask for: coordinates, sizes and angles, the
// number of shapes, and the length of the string.
constexpr double kMaxPicCoordinate = 100000;
constexpr size_t kMaxPicShapes = 20000;
constexpr size_t kMaxPicDataLength = 16 * 1024 * 1024;

// A float in the form of the string: at most seven significant digits, "." always, no trailing
// zeros, exponent form (1.5E+07, 1E-05) from 1E+07 up and below 1E-04; -0 is "0".
std::u16string FormatSingle(float value);
// A number as the writer makes it, or any decimal with a sign, a fraction and an exponent; spaces
// around it are allowed. Nothing else converts (no "1,5", no "inf").
std::optional<double> ParseNumber(std::u16string_view text);

// Rich text (bytes) to the text of the string and back. Bytes map one to one to characters; a
// character above 0xFF in a string (never written so) comes back as an RTF \u escape.
std::u16string RtfToDataText(std::string_view rtf);
std::string DataTextToRtf(std::u16string_view text);
std::string EscapeLabelRtf(std::string_view rtf);
std::string UnescapeLabelRtf(std::string_view rtf);

// One line's item, its label links written as the names of the object's labels.
std::u16string LineItem(const DrawingValue::Line& line, const DrawingValue::Object& object);
std::u16string TextItem(const DrawingValue::Text& text);
std::u16string ArcItem(const DrawingValue::Arc& arc);
// One object from "Line:" on (without its origin).
std::u16string ObjectBody(const DrawingValue::Object& object);
std::u16string WritePicData(const DrawingValue& drawing);

// The whole string, or PlatformError naming the object, item and field that is wrong:
// kErrTypeMismatch for a field that does not convert or lies outside the limits, kErrSubscript for
// a missing section or too few fields, kErrOverflow for a string beyond the size limits. A line's
// link to a name that none of its object's labels has is kept as that name.
DrawingValue ParsePicData(std::u16string_view data);

}  // namespace tarnwick::drawing
