#pragma once
// The push button's face styles: what each style looks like in each state, painted from a value
// that holds everything a painter reads, through a table of painters by ButtonStyle.
#include <cstdint>
#include <optional>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Surface.h"

namespace tarnwick::controls {

// The look a push button shows: at rest, under the pointer, or held down (or latched).
enum class ButtonState : uint8_t { kNormal, kHot, kPressed };

// The button as a face painter sees it at one repaint.
struct ButtonFace {
  int32_t width = 0;  // the drawing surface, in pixels
  int32_t height = 0;
  int32_t style = 0;
  ButtonState state = ButtonState::kNormal;
  platform::ColorRef back = 0;  // BackColor, translated
  bool enabled = true;
  bool latched = false;  // CheckBoxMode and Value both set
  bool mouseIn = false;
  bool hasFocus = false;
  bool displayAsDefault = false;
  bool showFocusRect = false;
};

// What a painter may ask of the button while it paints. Some styles show the host's background
// around their face, and some rebuild the window region when they paint their normal look.
class ButtonFaceHost {
 public:
  virtual ~ButtonFaceHost() = default;
  virtual platform::Surface& Surface() = 0;
  virtual void HostBackground() = 0;
  virtual void BuildRegion() = 0;
  virtual platform::ColorRef Translate(platform::ColorRef color) = 0;
};

struct FacePaint {
  const ButtonFace& face;
  ButtonFaceHost& host;
  // Set by the styles that choose the caption's colour themselves; the button keeps it.
  std::optional<platform::ColorRef> foreColor;
};

using FacePainter = void (*)(FacePaint&);
// The painter of a style; none (nullptr) for a style outside 0 to 15.
FacePainter PainterFor(int32_t buttonStyle);

// What choosing a style sets: its back and fore colours (system colours untranslated; no back
// colour keeps the one there is) and whether it shows a focus rectangle.
struct StyleDefaults {
  std::optional<platform::ColorRef> back;
  platform::ColorRef fore = 0;
  bool focusRect = false;
};
StyleDefaults DefaultsFor(int32_t buttonStyle);

// The corner size of the style's rounded window region; 0 for a rectangular one.
int32_t RegionCorner(int32_t buttonStyle);

}  // namespace tarnwick::controls
