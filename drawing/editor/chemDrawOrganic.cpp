// The double-click on the canvas: a label opens in the editor, a bond steps through its forms, an
// electron grid's cell turns.
#include <utility>

#include "base/Shielded.h"
#include "base/error.h"
#include "drawing/editor/BondLabels.h"
#include "drawing/editor/DrawingEdit.h"
#include "drawing/editor/ElecGrid.h"
#include "drawing/editor/chemDraw.h"

namespace tarnwick::drawing {

namespace {

// The form a double-click gives a bond, by its form now.
int32_t NextBondForm(const vbdBaseLine& line) {
  static constexpr std::pair<int32_t, int32_t> kNext[] = {{20, 21}, {21, 30}, {30, 22}, {22, 31},
                                                          {31, 10}, {23, 24}, {24, 31}};
  const int32_t type = line.LineType();
  if (type == 10) return (!line.StartTxtName().empty() || !line.EndTxtName.empty()) ? 22 : 20;
  for (const auto& [from, to] : kNext) {
    if (from == type) return to;
  }
  return type;
}

}  // namespace

// A double-click that fails changes what it reached so far; the host never sees it.
void chemDraw::picDest_DblClick() {
  if (!usable_) return;
  Shielded([&] {
    const ObjList hit = edit_->objects().GetObjByPt(edit_->press().x, edit_->press().y);
    if (hit.size() < 2 || !hit[1]) return;
    const std::shared_ptr<vbdObject> o = hit[1];
    const std::u16string name = edit_->objects().GetBaseObjByPt(edit_->press().x, edit_->press().y);
    if (BondLabels::IsLabelName(name)) {
      dbClickZORVAKBB(*o, name);
    } else if (name.rfind(u"Line", 0) == 0 && o->shpType != kShpElecGrid) {
      const auto line = o->LineObjFromName(name);
      edit_->bonds().WatchLine(line);
      line->set_LineType(NextBondForm(*line));
      ResumeNext([&] { o->CreateOBJ(); });
      // The labels at its ends may belong to other objects, drawn in the background.
      edit_->RebuildBackground(ObjList{nullptr, o});
    } else if (o->shpType == kShpElecGrid) {
      ChangeElecStr(*this, *o, edit_->press().x, edit_->press().y);
    } else {
      return;
    }
    edit_->ShowObject(*o, true);
  });
}

}  // namespace tarnwick::drawing
