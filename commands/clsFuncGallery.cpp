// The picture gallery's command: the gallery is reached through the window link the host fills.
#include "commands/clsFunc.h"

namespace tarnwick {

void clsFunc::picHome() {
  if (ctx_.windows.showGallery) ctx_.windows.showGallery();
}

}  // namespace tarnwick
