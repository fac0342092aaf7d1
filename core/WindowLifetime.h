#pragma once
// The add-in's windows own their objects: the object is made when the window is shown the first
// time and lives until the window unloads.
#include <cstdint>
#include <memory>

#include "platform/ui/Event.h"
#include "platform/ui/Form.h"

namespace tarnwick {

// Ties `self` to `form`: Load runs `load`; the Unload handler holds `self` until `unload`, which
// clears `subs` and with them the last hold on the object.
template <class T>
void TieToWindow(platform::ui::Form& form, const std::shared_ptr<T>& self, platform::ui::Subscriptions& subs,
                 void (T::*load)(platform::ui::Form&), void (T::*unload)()) {
  subs += form.Load.Subscribe([raw = self.get(), &form, load] { (raw->*load)(form); });
  subs += form.Unload.Subscribe([self, unload](int16_t&) { ((*self).*unload)(); });
}

}  // namespace tarnwick
