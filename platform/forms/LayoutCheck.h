#pragma once
// A check of a shown form's layout as the screen's scale left it: no control covers part of
// another, and no caption is cut off. Windows designed at 96 dpi whose text grows on a screen of
// 120 or 144 dpi while their controls do not fail it.
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/ui/Form.h"

namespace tarnwick::forms {

// One line per fault, naming the controls ("btnQuit overlaps btnHelp", "Label1 cuts off its
// caption \"字体大小\""); empty for a sound layout. Only shown controls count. Controls of one
// container may not overlap, unless one lies wholly on the other (the buttons on a tool strip) or
// they share no more than a thin strip along their edges (two pixels at 96 dpi, scaled);
// a control that others lie on wholly is a backdrop, which the others may cover in part too, and
// one the window shows over its neighbours on purpose (Floating=True) may cover them.
// A user control's own parts are its business; the controls a window placed in it (a panel's
// fields and buttons) are checked as those of any container. A caption is measured
// with the control's font on `canvas`: a label's (not word-wrapped) must fit inside it, a
// frame's on its top edge, a user control's (a button's, a check box's) with a margin for its
// edges.
std::vector<std::string> LayoutFaults(platform::ui::Form& form, const platform::Canvas& canvas);

}  // namespace tarnwick::forms
