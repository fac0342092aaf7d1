#pragma once
// What the add-in's tool windows share: the load steps (the icon of the add-in folder, top-most)
// and the owner-drawn controls of one loading, which go before the forms engine destroys their
// frames.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "controls/ControlEnv.h"
#include "controls/FormControls.h"
#include "core/AddinContext.h"
#include "platform/sys/System.h"
#include "platform/ui/Form.h"
#include "platform/ui/WindowSystem.h"

namespace tarnwick {

// Says that Config.XML could not be read, naming the file and why, once for each time it was
// found so (at loading, or read again after another program changed it); for the first window or
// mode that needs what it holds. True when it said so now.
bool TellConfigProblem(AddinContext& ctx);
// Runs a change of the configuration store and says when it could not be saved, naming the file
// (the store then holds what the file holds). False when a save failed.
bool SavingConfig(AddinContext& ctx, const std::function<void()>& change);

// The window icon "vlmr.ico" of the add-in folder, and the window made top-most without moving
// or sizing it. Each step that fails is skipped.
void ToolWindowLoad(AddinContext& ctx, platform::ui::Form& form);

using forms::SetClientSize;

// Unloads the window once the input being handled is over (a posted message), so that a
// control whose handler closes the window is not destroyed under that handler.
void UnloadLater(AddinContext& ctx, platform::ui::Form& form);

// The object behind the loaded tool window of that name; null when it is not loaded.
template <class W>
std::shared_ptr<W> WindowObject(AddinContext& ctx, std::u16string_view formName) {
  const auto it = ctx.windowObjects.find(formName);
  return it == ctx.windowObjects.end() ? nullptr : std::static_pointer_cast<W>(it->second);
}

// Loads the tool window W (a fresh object per loading) unless it is loaded already, and returns
// its object. A form left loaded by another add-in is unloaded first; null when it refuses.
template <class W>
std::shared_ptr<W> LoadToolWindow(AddinContext& ctx) {
  platform::ui::Form& form = ctx.ui().GetForm(W::kFormName);
  if (form.IsLoaded()) {
    if (auto self = WindowObject<W>(ctx, W::kFormName)) return self;
    if (!form.UnloadForm()) return nullptr;
  }
  auto self = std::make_shared<W>(ctx);
  // The add-in's context owns the object, so its controls go while their frames still exist.
  ctx.windowObjects[std::u16string(W::kFormName)] = self;
  // The object holds its subscriptions to the form, so they go with it.
  W* raw = self.get();
  self->formEvents += form.Load.Subscribe([raw, &form] { raw->Form_Load(form); });
  self->formEvents += form.Unload.Subscribe([raw, &ctx](int16_t&) {
    raw->Form_Unload();
    // A next loading makes a fresh object; this one, kept by whoever still holds it, hears no more.
    raw->formEvents.Clear();
    ctx.windowObjects.erase(std::u16string(W::kFormName));
  });
  form.LoadForm();
  return self;
}

// A rectangle in twips: where a control of a layout goes.
struct Place {
  double left, top, width, height;
};

// Moves a control to a place given in twips, converted to its container's scale; a place
// without a size keeps the control's size.
void PlaceTwips(platform::ui::WindowSystem& ws, platform::ui::Window& control, const Place& at);

// The tool windows' control objects, with the add-in's context for their environment.
class WindowControls : public controls::FormControls {
 public:
  WindowControls(AddinContext& ctx, platform::ui::Form& form)
      : controls::FormControls(form, {ctx.ui(), ctx.canvas()}), ctx_(ctx) {}

  // A control of class C on a new frame in `container` (the form when null), placed at `at` in
  // twips, with its events going to `onEvent`.
  template <class C>
  C& Add(std::u16string_view name, std::u16string_view className, platform::ui::Window* container,
         const tarnwick::Place& at, HostEvent onEvent = {}, int32_t index = -1) {
    platform::ui::UserControl& frame = form_.AddUserControl(name, className, container, index);
    PlaceTwips(ctx_.ui(), frame, at);
    auto control = std::make_shared<C>(frame, env());
    controls::MadeControl made{control, &typeid(C), {}};
    if (onEvent) made.hostEvent = frame.HostEvent.Subscribe(std::move(onEvent));
    frame.LoadProperties(nullptr);
    Adopt(frame, std::move(made));
    return *control;
  }

 private:
  AddinContext& ctx_;
};

}  // namespace tarnwick
