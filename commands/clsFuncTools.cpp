// The commands of the classroom tools: the arrow, play mode and the exam paper.
#include "commands/clsFunc.h"
#include "commands/frmDrawArrow.h"
#include "commands/frmPaperSetting.h"
#include "commands/frmWord2PPT.h"

namespace tarnwick {

void clsFunc::drawLine() { frmDrawArrow::Start(ctx_); }

void clsFunc::playPlay() { frmWord2PPT::Show(ctx_); }

void clsFunc::showZJ() { frmPaperSetting::Show(ctx_); }

}  // namespace tarnwick
