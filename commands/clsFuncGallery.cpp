// The picture gallery's command.
#include "commands/clsFunc.h"
#include "gallery/frmImgCont.h"

namespace tarnwick {

void clsFunc::picHome() { gallery::frmImgCont::Show(ctx_); }

}  // namespace tarnwick
