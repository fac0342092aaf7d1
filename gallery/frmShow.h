#pragma once
// The picture being dragged out of the gallery: a borderless, translucent window showing the
// full picture, centred on the pointer while the left button is held. Releasing it over the
// document inserts the picture's AutoText entry with its centre under the pointer; releasing the
// right button, releasing elsewhere or losing the mouse cancels. The gallery comes back after.
#include <cstdint>
#include <memory>
#include <string>

#include "core/AddinContext.h"
#include "core/PointerDrop.h"
#include "platform/canvas/Picture.h"
#include "platform/ui/Form.h"

namespace tarnwick::gallery {

class frmShow {
 public:
  static constexpr std::u16string_view kFormName = u"frmShow";
  static constexpr int32_t kCaptureCheck = 50;  // ms between checks that the drag still holds the mouse

  static void Start(AddinContext& ctx, const platform::Picture& picture, std::u16string_view entry);

  explicit frmShow(AddinContext& ctx) : ctx_(ctx), drop_(ctx) {}

 private:
  void Form_Load(platform::ui::Form& form);
  void Form_Unload();
  void Follow();
  void Image1_MouseUp(int16_t button);
  void Drop(platform::ui::PixelPoint at);
  bool OverDocument(platform::ui::PixelPoint at) const;
  void Close();

  AddinContext& ctx_;
  PointerDrop drop_;
  platform::ui::Form* form_ = nullptr;
  platform::ui::PictureBox* image1_ = nullptr;
  platform::ui::Timer* timer_ = nullptr;
  platform::Picture picture_;
  std::u16string entry_;
  bool closing_ = false;
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::gallery
