#pragma once
// The frame of an owner-drawn control: a child window with a drawing surface of its own, its
// settings in the host's layout (a property bag), the host's ambient properties, and events that
// it raises to the host. The add-in's control class attaches its handlers to the frame and then
// calls LoadProperties.
#include <optional>

#include "platform/canvas/Region.h"
#include "platform/canvas/Surface.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Window.h"

namespace tarnwick::platform::ui {

// What the host tells its controls about itself.
struct AmbientProperties {
  ColorRef backColor = 0;
  ColorRef foreColor = 0;
  platform::Font font;
  std::u16string displayName;  // the host's name for the control
  bool displayAsDefault = false;
  bool userMode = true;
};

class UserControl : public Window {
 public:
  // Control side.
  Event<> InitProperties;
  Event<const PropertyBag&> ReadProperties;
  Event<PropertyBag&> WriteProperties;
  Event<std::u16string_view> AmbientChanged;  // propertyName
  Event<int16_t> AccessKeyPress;              // keyAscii
  Event<> EnterFocus;
  Event<> ExitFocus;

  // Host side: each event the control raises, by name, with its arguments by reference.
  Event<std::u16string_view, std::vector<PropValue>&> HostEvent;  // eventName, args
  // Host side: a persisted property changed (a designer would save the layout again).
  Event<std::u16string_view> HostPropertyChanged;  // propertyName

  // Raises ReadProperties with the layout, or InitProperties for a control placed afresh.
  virtual void LoadProperties(const PropertyBag* layout) = 0;
  // Raises WriteProperties into a fresh bag and returns it.
  virtual PropertyBag SaveProperties() = 0;
  virtual void PropertyChanged(std::u16string_view propertyName) = 0;
  virtual void RaiseEvent(std::u16string_view eventName, std::vector<PropValue>& args) = 0;
  void RaiseEvent(std::u16string_view eventName) {
    std::vector<PropValue> none;
    RaiseEvent(eventName, none);
  }

  virtual AmbientProperties Ambient() const = 0;
  // Letters whose Alt combination raises AccessKeyPress.
  virtual void SetAccessKeys(std::u16string_view keys) = 0;

  // The drawing surface, kept as a picture box keeps its image.
  virtual void SetAutoRedraw(bool v) = 0;
  virtual platform::Surface& surface() = 0;
  virtual void Cls() = 0;

  // SetWindowRgn: the window shows only the pixels inside the region; none shows all of it.
  virtual void SetWindowRgn(std::optional<platform::Region> region) = 0;
};

}  // namespace tarnwick::platform::ui
