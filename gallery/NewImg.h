#pragma once
// One cell of a gallery page: a framed thumbnail that lights its frame and shows its caption
// while the mouse is over the picture, and passes the mouse on to its host (events Click,
// OnMouseDown, OnMouseUp, OnMouseMove, with Button, Shift, X, Y in twips of the child hit).
#include <cstdint>
#include <string>

#include "controls/ControlEnv.h"
#include "platform/canvas/Picture.h"
#include "platform/files.h"
#include "platform/ui/Form.h"

namespace tarnwick::gallery {

// Where a picture of pw x ph twips is drawn in an inner box of bw x bh twips, in whole pixels of
// a screen of twipsPerPixel: the whole picture, keeping its aspect, never enlarged, centred.
struct FitRect {
  int32_t left, top, width, height;
};
FitRect DrawPictureFit(double bw, double bh, double pw, double ph, double twipsPerPixel = 15);

// The file a slot shows for a path: a ready-made small picture beside it ("…s.jpg") when one
// exists, else the path itself.
std::u16string ThumbnailCandidate(std::u16string_view path);

class NewImg {
 public:
  NewImg(platform::ui::UserControl& frame, controls::ControlEnv env, platform::FileSystem& files);
  NewImg(const NewImg&) = delete;
  NewImg& operator=(const NewImg&) = delete;

  void CapThis(float x, float y);
  std::u16string Caption() const { return label1_->Caption(); }
  void SetCaption(std::u16string_view c);
  std::u16string ImgTag() const { return picture1_->Tag(); }
  void SetImgTag(std::u16string_view t);
  const std::u16string& picPath() const { return picPath_; }
  // `smallBeside`: whether a ready-made small picture beside the file may be shown instead.
  void SetPicPath(std::u16string_view path, bool smallBeside = true);
  bool Selected() const { return selected_; }
  void SetSelected(bool v);
  void ResizeCtrl();

  bool Hot() const { return hot_; }
  platform::ui::UserControl& frame() { return frame_; }
  platform::ui::PictureBox& inner() { return *picture1_; }
  // The picture last loaded (the source of the inner box), for tests.
  const platform::Picture& source() const { return source_; }

 private:
  void PaintFrame(bool highlight);
  void DrawSource();
  void Raise(std::u16string_view event, int16_t button, int16_t shift, float x, float y);
  // The inner box's and the caption's mouse, raised in the slot's own twips.
  void RaiseFromInner(std::u16string_view event, int16_t button, int16_t shift, double x, double y);

  platform::ui::UserControl& frame_;
  controls::ControlEnv env_;
  platform::FileSystem& files_;
  platform::ui::PictureBox* picture1_ = nullptr;
  platform::ui::Label* label1_ = nullptr;
  platform::Picture source_;
  std::u16string picPath_;
  bool selected_ = false;
  bool hot_ = false;
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::gallery
