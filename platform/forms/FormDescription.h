#pragma once
// A window described as data: its controls, their names, parents, places in twips and properties,
// read from a short text that the build embeds in the program (see FormDescription.cpp for the
// format). PlaceControls creates the controls on a loaded form; the window's code keeps only the
// wiring (events, data, state).
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick::forms {

// How a property's value is written, and so which value the control receives.
enum class PropKind { kText, kInt, kNumber, kBool, kColour, kFont };

struct PropDef {
  std::u16string_view name;
  PropKind kind;
};

// A class of owner-drawn control the descriptions may name, known by the part of its class name
// after the last dot ("Quillon.ucXPBtn" is "ucXPBtn"), with the properties its descriptions may set.
struct UserControlType {
  std::u16string_view name;
  std::vector<PropDef> props;
};

struct ControlDescription {
  std::u16string type;  // "Label", "ListBox", ... or a user control's full class name
  std::u16string name;
  int32_t index = -1;   // an element of a control array when >= 0
  int32_t parent = -1;  // position of the container in the description; -1 for the form
  // In the description's units in the container; a line's two ends for a Line. No size keeps the
  // control's own.
  double left = 0, top = 0, width = 0, height = 0;
  bool placed = false, sized = false;
  // Drawn larger than its container, or past its edge, on purpose (a banner cut off by the
  // window's edge, a field kept out of sight): the check
  // that controls lie inside their containers passes it by.
  bool overhang = false;
  // Shown by the window's code over the controls beside it, on purpose (a panel opened over a
  // grid of slots): the layout check lets it cover them.
  bool floating = false;
  std::vector<std::pair<std::u16string, platform::ui::PropValue>> props;
  int32_t line = 0;  // in the text, for messages

  bool IsUserControl() const { return type.find(u'.') != std::u16string::npos; }
};

// What a description's numbers count: twips; screen pixels for a window laid out in pixels that
// must not move on a screen that is not 96 dpi; or pixels of a 96-dpi screen, scaled by the
// screen's dpi / 96 (whole-pixel edges), for a window designed in pixels whose text grows with the
// screen's scale.
enum class Units { kTwips, kPixels, kScaledPixels };

// A length of a 96-dpi screen in whole pixels of a screen of `dpi`, halves to even.
int32_t ScaledPixels(double pixels96, int32_t dpi);

// Where the window's code makes controls of its own (placed by computation, not by the
// description) among the described ones: in the container `parent`, after the first `before`
// described controls.
struct ComputedControls {
  std::u16string name;
  int32_t parent = -1;
  size_t before = 0;
  int32_t line = 0;
};

struct FormDescription {
  std::u16string name;
  // The children of a user control, not a form: the top-level controls go into the control's
  // frame, and the size is the one the control is designed at (its host sizes it).
  bool userControl = false;
  Units units = Units::kTwips;               // of every position and size below, the form's own included
  double clientWidth = 0, clientHeight = 0;  // 0 leaves the form's size alone
  std::vector<std::pair<std::u16string, platform::ui::PropValue>> props;
  std::vector<ControlDescription> controls;  // parents before their children, in creation order
  std::vector<ComputedControls> computed;    // in the order of their lines

  // The control of that name and index; null when the description has none.
  const ControlDescription* Find(std::u16string_view controlName, int32_t index = -1) const;
};

// A description that cannot be read: the line and what is wrong with it.
class FormDescriptionError : public std::runtime_error {
 public:
  FormDescriptionError(int32_t line, const std::string& what);
  int32_t line() const { return line_; }

 private:
  int32_t line_;
};

// Reads a description (UTF-8). Throws FormDescriptionError for a bad line: an unknown control or
// property, a value of the wrong kind, a bad number, an indentation with no parent above it.
FormDescription LoadFormDescription(std::string_view text,
                                    const std::vector<UserControlType>& userTypes = {});

// Makes the object of an owner-drawn control on its frame, already placed, and sets the
// description's properties on it.
using MakeUserControl = std::function<void(platform::ui::UserControl& frame, const ControlDescription& d)>;

// Sets a property that every window has (Visible, Enabled, TabIndex, BackColor, Font, ...): for
// the frame of a user control, where the control's own object does not know the property.
void SetWindowProperty(platform::ui::Window& w, std::u16string_view key,
                       const platform::ui::PropValue& value);

// Sets the form's own properties in order, then its client size (a size in pixels needs `ws`).
void SetUpForm(platform::ui::Form& form, const FormDescription& description,
               const platform::ui::WindowSystem* ws = nullptr);

// The controls PlaceControls made, by the names their description gives.
class PlacedControls {
 public:
  PlacedControls() = default;
  PlacedControls(const FormDescription& description, std::vector<platform::ui::Window*> windows)
      : description_(&description), windows_(std::move(windows)) {}
  // Throws when the description has no such control (the description and its window's code
  // disagree) or when it was left out.
  platform::ui::Window& Get(std::u16string_view name, int32_t index = -1) const;
  template <class T>
  T& Get(std::u16string_view name, int32_t index = -1) const {
    return dynamic_cast<T&>(Get(name, index));
  }

 private:
  const FormDescription* description_ = nullptr;
  std::vector<platform::ui::Window*> windows_;
};

// What PlaceControls asks of the window's code besides making user controls.
struct PlaceOptions {
  // The user control whose children the description holds; null for a form's description.
  platform::ui::Window* container = nullptr;
  // Makes the controls of a "...name" line at its place in the order, in `in` (null: the form).
  std::function<void(std::u16string_view name, platform::ui::Window* in)> computed;
  // Whether to make a described control; one left out is not made, nor anything inside it. Null
  // makes them all.
  std::function<bool(const ControlDescription&)> wanted;
};

// Creates every control in order: the control, its properties, its place (converted from the
// description's units to its container's scale). A user control is created and placed, then made by `make`.
// The description must outlive the result. A description with "...name" lines needs `computed`.
PlacedControls PlaceControls(platform::ui::Form& form, const FormDescription& description,
                             platform::ui::WindowSystem& ws, const MakeUserControl& make,
                             const PlaceOptions& options = {});

// Creates the children a user control's description holds in the control's frame (they are
// intrinsic controls: the description names no user control).
PlacedControls PlaceChildren(platform::ui::UserControl& frame, const FormDescription& description,
                             platform::ui::WindowSystem& ws);

// Sizes the form so that its client area is width x height twips, whatever its border takes.
void SetClientSize(platform::ui::Form& form, double width, double height);

}  // namespace tarnwick::forms

// Declares the text of a description embedded from <name>.form beside the window's code.
#define TARNWICK_FORM_TEXT(formName)      \
  namespace tarnwick::forms::embedded {   \
  extern const std::string_view formName; \
  }
