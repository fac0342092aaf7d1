#pragma once
#include "platform/canvas/Surface.h"
#include "platform/ui/Window.h"

namespace tarnwick::platform::ui {

// A window with an image of its own. With AutoRedraw the drawing is kept and survives covering
// and repainting; without it, Paint is raised whenever the window must be drawn again.
class PictureBox : public Window {
 public:
  virtual void SetAutoRedraw(bool v) = 0;
  // With AutoSize on, the box takes the size of the picture it is given.
  virtual void SetAutoSize(bool v) = 0;
  virtual void SetBorderStyle(BorderStyle s) = 0;
  // The background picture (the Picture property); an empty one clears it. Setting it draws it
  // at the top-left corner of the kept image.
  virtual void SetPicture(const platform::Picture& p) = 0;
  // The kept image, the size of the client area; drawing goes here. PlatformError when the
  // window system has no canvas.
  virtual platform::Surface& surface() = 0;
  // Clears what was drawn, back to the background colour and picture.
  virtual void Cls() = 0;
};

// A windowless picture that can stretch to its size.
class ImageBox : public Window {
 public:
  virtual void SetPicture(const platform::Picture& p) = 0;
  virtual void SetStretch(bool v) = 0;
};

}  // namespace tarnwick::platform::ui
