#pragma once
// A rich-text label of a drawing (CH3, OH, a reaction condition): measured tightly from its
// glyph outlines and drawn run by run, raised runs 4 pixels up and lowered runs 4 pixels down.
// A text with line breaks (a paragraph mark or a manual break) is laid out line under line, a
// line height apart, and is as wide as its widest line. Its position is relative to the owning
// object's origin.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/model/DrawEnv.h"
#include "drawing/model/RichLabel.h"
#include "drawing/model/ShapeName.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Region.h"

namespace tarnwick::drawing {

// Consecutive characters of one line with one vertical offset.
struct TextRun {
  std::u16string runText;
  float fontSize = 0;
  int32_t charOffset = 0;  // > 0 raised, < 0 lowered
  float runWidth = 0;      // ink width in pixels
  float runHeight = 0;     // ink height in pixels, plus 1
  int32_t line = 0;        // from 0; the line breaks themselves belong to no run
};

// What measuring a rich text gives, which depends on nothing but the text, the font family and
// the screen's resolution; shared by every label of that text and by their copies.
struct LabelMeasure {
  RichLabel rich;
  std::u16string text;
  std::vector<TextRun> runs;
  std::vector<float> lineTops;  // of each line, from the label's top
  float inkHeight = 0;          // of the lines together: the tallest run's on a single line
  float firstCharPos = 0;
  double widestLine = 0;  // the runs of a line side by side, a pixel apart
  bool raised = false, lowered = false;
};

// A label's rich text with its measurement: a value that copies of the label (undo snapshots,
// the clip) are made from without reading or measuring the text again.
struct LabelValue {
  std::string rtf;
  std::shared_ptr<const LabelMeasure> measured;  // shared, never changed
  std::u16string font;                           // the drawing font and resolution it was measured in
  int32_t dpi = 0;
};

class vbdBaseText {
 public:
  ShapeName mName;
  ShapeName mPC;  // the owning object's name
  float mWidth = 0;
  float mHeight = 0;
  float mFirstCharPos = 0;
  float orgW = 0;
  bool bBorder = false;
  bool bBackColor = false;
  float gFontSize = 0;
  std::u16string Text;
  platform::Region hRng;
  std::u16string AnchorOBJ;
  // The font family, screen resolution, measuring canvas and code page shared by all labels;
  // defaults (and no canvas) until an owner sets it.
  std::shared_ptr<const DrawEnv> env;

  // Raised when an assignment of RTF changes the rich text, while mWidth still holds the old width.
  std::function<void(int32_t lWidthAdd)> rtfChange;
  std::function<void()> PosChange;

  float mStartX() const { return start_x_; }
  void set_mStartX(float newStartX);
  float mStartY() const { return start_y_; }
  void set_mStartY(float newStartY);

  const std::string& RTF() const { return rtf_; }
  // Stores the rich text, reads it and measures it through the environment's canvas;
  // PlatformError(kErrObjectNotSet) when there is no canvas, the label as it was.
  void set_RTF(std::string newRTF);
  // As set_RTF(value.rtf), taking the value's measurement when it was made in this label's font
  // family and resolution instead of measuring again (the undo copies and the clip copy every
  // label).
  void set_Value(const LabelValue& value);
  LabelValue Value() const;

  const std::vector<TextRun>& Runs() const;
  // The rich text as read: what the editor's controls show when the label is edited.
  const RichLabel& Rich() const;

  void DrawThis(platform::Graphics& g, const platform::Pen& pen, float gX, float gY) const;

 private:
  LabelMeasure MeasureRuns(RichLabel rich) const;
  // Takes the measurement of the rich text rtf_ now holds and sizes the label from it; changed
  // says whether that text differs from the one before.
  void Apply(bool changed, std::shared_ptr<const LabelMeasure> measured);
  platform::Font RunFont(float size) const;
  const DrawEnv& Env() const;

  float start_x_ = 0, start_y_ = 0;
  std::string rtf_;
  std::shared_ptr<const LabelMeasure> measured_;
};

}  // namespace tarnwick::drawing
