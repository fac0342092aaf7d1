#pragma once
// The arrow tool: after drawLine an almost invisible window holds the mouse and follows the
// pointer; the teacher presses the left button where the arrow starts, drags a rubber band and
// releases where it ends. The template's arrow entry then goes in, sized to the band, placed on
// the page under it and flipped to point from the press to the release. Any other button cancels.
#include <cstdint>
#include <memory>
#include <string>

#include "core/AddinContext.h"
#include "core/PointerDrop.h"
#include "platform/ui/Event.h"
#include "platform/ui/Form.h"

namespace tarnwick {

class frmDrawArrow {
 public:
  static constexpr std::u16string_view kFormName = u"frmDrawArrow";
  static constexpr std::u16string_view kEntry = u"箭头";
  static constexpr int32_t kTimerInterval = 10;

  // The command drawLine: zoom 100 % (the teacher's zoom comes back when the tool ends), the
  // window shown top-most, Word active.
  static void Start(AddinContext& ctx);
  static bool IsLoaded(AddinContext& ctx);

  explicit frmDrawArrow(AddinContext& ctx) : ctx_(ctx), drop_(ctx) {}

 private:
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  void Timer1_Timer();
  void Form_MouseDown(int16_t button);
  void Form_MouseMove();
  void Form_MouseUp(int16_t button);
  // Centres the window on the pointer.
  void Follow();
  void PlaceArrow();
  void Close();

  AddinContext& ctx_;
  PointerDrop drop_;
  platform::ui::Form* form_ = nullptr;
  platform::ui::Timer* timer_ = nullptr;
  platform::ui::Shape* shape1_ = nullptr;
  bool following_ = false;
  bool dragging_ = false;
  platform::ui::PixelPoint press_;
  platform::ui::PixelPoint release_;
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick
