/*
 * Implements a user control's window over callbacks its host fills in. Loading and saving
 * properties go through ReadProperties, InitProperties and WriteProperties, and changes and events
 * go to HostPropertyChanged and HostEvent. A list of property names changed since the last load or
 * save is kept alongside. Drawing goes to a KeptImage created at the client size on first use;
 * OnResized keeps that image's size in step, and Paint copies it onto the target, clipped to the
 * window region when one is set.
 */
#include "platform/forms/FormsUserControl.h"

#include <algorithm>
#include <functional>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/forms/FacePaint.h"

namespace tarnwick::forms {

using namespace platform::ui;
using platform::RectI;

// With a layout the control reads its properties from it; without one InitProperties runs instead.
// Either way nothing counts as changed afterwards.
void FormsUserControl::LoadProperties(const PropertyBag* layout) {
  if (layout != nullptr) {
    if (ReadProperties) ReadProperties(*layout);
  } else if (InitProperties) {
    InitProperties();
  }
  changed_.clear();
}

PropertyBag FormsUserControl::SaveProperties() {
  PropertyBag bag;
  if (WriteProperties) WriteProperties(bag);
  changed_.clear();
  return bag;
}

void FormsUserControl::PropertyChanged(std::u16string_view propertyName) {
  // Each name is listed once, compared without case: reporting Caption and then caption keeps one
  // entry. The host is told on every call, duplicates included.
  if (std::none_of(changed_.begin(), changed_.end(),
                   [&](const auto& p) { return EqualsNoCase(p, propertyName); }))
    changed_.emplace_back(propertyName);
  if (HostPropertyChanged) HostPropertyChanged(propertyName);
}

void FormsUserControl::RaiseEvent(std::u16string_view eventName, std::vector<PropValue>& args) {
  if (HostEvent) HostEvent(eventName, args);
}

AmbientProperties FormsUserControl::Ambient() const {
  AmbientProperties a;
  Window* host = Container();
  if (host == nullptr) host = form_;
  a.backColor = host->BackColor();
  a.foreColor = host->ForeColor();
  a.font = host->GetFont();
  // With name Ctl and index 2 the display name is Ctl(2); an index below 0 gives the bare name.
  a.displayName = index_ >= 0 ? name_ + u"(" + FromUtf8(std::to_string(index_)) + u")" : name_;
  a.displayAsDefault = form_->DefaultControl() == this;
  return a;
}

platform::Surface& FormsUserControl::surface() {
  PixelRect c = ClientSize();
  return image_.Get(c.Width(), c.Height(), FacePaint::Color(*this, backColor_));
}

platform::Picture FormsUserControl::Image() {
  PixelRect c = ClientSize();
  return image_.Snapshot(c.Width(), c.Height(), FacePaint::Color(*this, backColor_));
}

void FormsUserControl::Cls() { image_.Cls(FacePaint::Color(*this, backColor_), {}); }

void FormsUserControl::OnResized() {
  PixelRect c = ClientSize();
  image_.Resize(c.Width(), c.Height());
}

void FormsUserControl::Paint(platform::Surface& s, int32_t x, int32_t y) {
  if (region_) {
    // Outside its region the window is not there: what lies beneath shows.
    const platform::Surface* kept = image_.kept();
    platform::ColorRef back = FacePaint::Color(*this, backColor_);
    // The loop covers the window rectangle, not the client size. Pixels outside the region keep
    // what the target already had, and region pixels beyond the kept image get the background.
    for (int32_t yy = 0; yy < rect.Height(); ++yy)
      for (int32_t xx = 0; xx < rect.Width(); ++xx)
        if (region_->Contains(xx, yy))
          s.SetPixel(x + xx, y + yy,
                     kept && xx < kept->Width() && yy < kept->Height() ? kept->GetPixel(xx, yy) : back);
    return;
  }
  // Without a region the whole window area is filled first, so any part the kept image does not
  // cover shows the background.
  s.FillRect({x, y, x + rect.Width(), y + rect.Height()}, FacePaint::Color(*this, backColor_));
  if (const platform::Surface* kept = image_.kept()) {
    PixelRect c = ClientSize();
    s.BitBlt(x, y, c.Width(), c.Height(), *kept, 0, 0);
  }
}

}  // namespace tarnwick::forms
