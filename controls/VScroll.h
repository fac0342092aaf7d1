#pragma once
// A skinned vertical scroll bar: arrows at both ends, a track and a thumb of a fixed fraction of
// the space between the arrows, all cut from one skin bitmap in normal, hot and pressed looks.
#include <cstdint>
#include <memory>

#include "controls/ControlEnv.h"
#include "controls/PropertyTable.h"
#include "platform/ui/PictureBox.h"

namespace tarnwick::controls {

class VScroll {
 public:
  enum Look { kNormal = 0, kHot = 1, kPressed = 2 };

  VScroll(platform::ui::UserControl& frame, ControlEnv env);
  VScroll(const VScroll&) = delete;
  VScroll& operator=(const VScroll&) = delete;

  float Ratio() const { return ratio_; }
  void SetRatio(float v);
  int32_t Min() const { return min_; }
  void SetMin(int32_t v);
  int32_t Max() const { return max_; }
  void SetMax(int32_t v);
  int32_t SmallChange() const { return smallChange_; }
  void SetSmallChange(int32_t v);
  int32_t Value() const { return value_; }
  void SetValue(int32_t v);

  platform::ui::PictureBox& PicBack() { return *picBack_; }
  platform::ui::PictureBox& PicTop() { return *picTop_; }
  platform::ui::PictureBox& PicBottom() { return *picBottom_; }
  platform::ui::PictureBox& PicSlide() { return *picSlide_; }
  // Thumb geometry in twips, and the looks of the last paint.
  double ThumbHeight() const { return thumbHeight_; }
  int32_t LowestThumbTop() const { return lowestTop_; }
  bool Dragging() const { return dragging_; }
  Look UpLook() const { return looks_[0]; }
  Look ThumbLook() const { return looks_[1]; }
  Look DownLook() const { return looks_[2]; }

 private:
  static const PropertyTable<VScroll>& Properties();
  void LayoutScrollBar();
  void PaintScrollBar(Look up, Look thumb, Look down, int32_t value);
  void PlaceThumb(int32_t value);
  void ArrowMove(platform::ui::PictureBox& arrow, bool up, float x, float y);
  void Step(bool up);
  double ToTwips(double units, bool vertical) const;
  double ToUnits(double twips, bool vertical) const;
  int32_t Px(double twips) const;

  platform::ui::UserControl& frame_;
  ControlEnv env_;
  std::unique_ptr<platform::Surface> skin_;
  platform::ui::PictureBox* picBack_ = nullptr;
  platform::ui::PictureBox* picTop_ = nullptr;
  platform::ui::PictureBox* picBottom_ = nullptr;
  platform::ui::PictureBox* picSlide_ = nullptr;
  int32_t value_ = 0;
  int32_t min_ = 0;
  int32_t max_ = 100;
  int32_t smallChange_ = 1;
  float ratio_ = 0.5f;
  double thumbHeight_ = 0;
  int32_t lowestTop_ = 0;
  bool dragging_ = false;
  int32_t grabOffset_ = 0;
  Look looks_[3] = {kNormal, kNormal, kNormal};
  bool layingOut_ = false;
  // Last, so that the handlers detach before the members they use go.
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::controls
