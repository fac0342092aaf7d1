#pragma once
// The canvas's state beside the drawing it edits: the in-place label editor's parts, the size
// grip and the internal clip.
#include <cstdint>
#include <string>

#include "drawing/model/DrawingValue.h"
#include "drawing/model/vbdObjectCol.h"
#include "platform/ui/UiTypes.h"

namespace tarnwick::platform::ui {
class ComboBox;
class PictureBox;
class RichTextBox;
class Shape;
}  // namespace tarnwick::platform::ui

namespace tarnwick::drawing {

// The label editor: a panel with a size list over the label and the box typed into.
struct LabelEditorParts {
  platform::ui::PictureBox* picFontSize = nullptr;
  platform::ui::ComboBox* cbFontSize = nullptr;
  platform::ui::RichTextBox* rShow = nullptr;
  // The hidden work box that labels are built and measured in, so nothing the canvas does
  // touches what the teacher is typing in rShow.
  platform::ui::RichTextBox* rBase = nullptr;
  float fontSize = 10;
  bool newText = false;
  bool inChange = false;
  std::u16string name;  // the label in the editor
  float x = 0, y = 0;   // where the editor's panel lies
};

// The size grip in the lower right corner and the drag it is under.
struct GripParts {
  platform::ui::PictureBox* imgResize = nullptr;
  platform::ui::Shape* Shape1 = nullptr;  // the frame drawn around the canvas
  int32_t startW = 0;
  platform::ui::PixelPoint startPt{0, 0};
  double scale = 1;
  bool active = false;
  int32_t size = 17;  // the grip's side in the screen's pixels
};

// The internal clip: the objects copied, as values (a paste builds them anew), and the press
// point they were copied at.
struct ClipState {
  DrawingValue value;
  int32_t x = 0, y = 0;
};

}  // namespace tarnwick::drawing
