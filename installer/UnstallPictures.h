#pragma once
// The uninstall program's own pictures, drawn by rule when the window loads: the banner across
// the top of the window, one picture per push button, and the window icon vlmr.ico.
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Picture.h"

namespace tarnwick {

enum class UnstallButton { kSetup, kDelete, kQuit };

// 541 x 105 pixels at 96 dpi, more on a larger screen scale: the size of the window's banner
// control; its right part lies beyond the client area, as the layout places it.
platform::Picture UnstallBanner(platform::Canvas& canvas);
// 48 x 48 icons with transparent corners, shown above each button's caption.
platform::Picture UnstallButtonPicture(platform::Canvas& canvas, UnstallButton which);
// The bytes of vlmr.ico: 32 x 32 and 16 x 16 images, 32 bits with an AND mask.
std::string VlmrIconFile(platform::Canvas& canvas);

}  // namespace tarnwick
