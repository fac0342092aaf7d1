#pragma once
// The gallery window: categories in a tree on the left, five pages of twenty slots on the right.
// Right-click a slot to add the shape selected in Word under a typed name, rename or delete a
// picture; right-click the tree to add, move, rename or delete categories; drag a slot into the
// document to insert its picture.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/FormControls.h"
#include "controls/ucContainer.h"
#include "controls/ucTabs.h"
#include "controls/ucText.h"
#include "core/AddinContext.h"
#include "gallery/GalleryStore.h"
#include "gallery/NewImg.h"
#include "platform/forms/FormDescription.h"
#include "platform/ui/Form.h"

namespace tarnwick::gallery {

class frmImgCont {
 public:
  static constexpr std::u16string_view kFormName = u"frmImgCont";
  static constexpr std::u16string_view kCaption = u"Ostrel图库";
  static constexpr std::u16string_view kEmptyCaption = u"请右击";
  static constexpr std::u16string_view kAddCaption = u"设置图片名称";
  static constexpr std::u16string_view kRenameCaption = u"更改图片名称";

  // picHome, and the drag window after a drop: Visible = True, loading on first use.
  static void Show(AddinContext& ctx);

  explicit frmImgCont(AddinContext& ctx) : ctx_(ctx) {}

  // Panel placement next to a slot (twips, within the page area).
  struct PanelPlace {
    double left, top;
  };
  static PanelPlace PlacePanel(double slotLeft, double slotTop, double slotW, double slotH, double panelW,
                               double panelH, double areaW, double areaH);

 private:
  static const forms::FormDescription& Layout();
  void Form_Load(platform::ui::Form& form);
  // What the description leaves to the code: the frames a pixel outside the tree and the pages,
  // and in the pages the tabs, their line and the slots.
  void MakeFrames(platform::ui::Form& form);
  void MakePages(platform::ui::Form& form, platform::ui::Window& pages, const controls::ControlEnv& env);
  void Form_Unload();
  void LoadClassTree();
  void FillPage();
  void ResetSlot(int32_t i);
  void RefreshSlot(int32_t i);
  void ShowPanel(bool add, std::u16string_view text);
  void HidePanel();
  // True while the naming panel's slot is on the page shown.
  bool PanelSlotShown() const;
  // Exports Word's selected shape (grouped when several) to the work files; the file to show, or
  // empty after telling the user why not.
  std::u16string ExportSelectedShape();

  void tv_NodeClick(int32_t index);
  void tv_MouseDown(int16_t button, float x, float y);
  void tv_AfterLabelEdit(bool& cancel, std::u16string& text);
  void TabChange(int32_t index);
  void Slot_MouseDown(int32_t i, int16_t button, float x, float y);
  void Slot_MouseMove(int32_t i, int16_t button);

  void menuPicAdd_Click();
  void menuPicRename_Click();
  void menuPicDel_Click();
  void btnSave_Click();
  void btnCancel_Click();
  void menuTvAdd_Click(bool before);
  void menuTvMove_Click(bool up);
  // Says a failed change of the categories and shows the tree as the index holds it; false when
  // there was none.
  bool ClassChangeFailed(const std::u16string& error);
  void menuTvRename_Click();
  // Adding, moving or deleting a category cancels a naming panel still open.
  void ClosePanelForClassChange();
  void menuTvDelClass_Click();
  // Makes the node selected by a category command current and shows its pictures.
  void SelectClassNode(int32_t node);
  int32_t SelectedNode() const;
  int32_t MsgBox(std::u16string_view text, int32_t style);

  void StartDrag(int32_t i);

  AddinContext& ctx_;
  platform::ui::Form* form_ = nullptr;
  std::unique_ptr<GalleryStore> store_;
  platform::ui::TreeView* tv_ = nullptr;
  platform::ui::PictureBox* picCt_ = nullptr;
  std::unique_ptr<controls::ucTabs> tabs_;
  std::array<std::unique_ptr<NewImg>, kSlotsPerPage> slots_;
  // The described controls' objects.
  std::unique_ptr<controls::FormControls> placed_;
  controls::ucContainer* ctNamePic_ = nullptr;
  platform::ui::UserControl* panelFrame_ = nullptr;
  platform::ui::Label* label1_ = nullptr;
  controls::ucText* txtPicName_ = nullptr;
  platform::ui::UserControl* txtFrame_ = nullptr;
  platform::ui::Menu* menuTv_ = nullptr;
  platform::ui::Menu* menuPic_ = nullptr;

  int32_t curSlot_ = 0;
  int32_t curPage_ = 1;
  int32_t curClass_ = 0;
  // The slot the naming panel was opened for, with its page and category and the name it showed;
  // saves and cancels go there, whatever is pressed or shown since.
  int32_t panelSlot_ = -1;
  int32_t panelPage_ = 1;
  int32_t panelClass_ = 0;
  std::u16string panelOldName_;
  bool panelAdd_ = true;
  std::vector<PicItemRec> picItems_;
  platform::ui::Subscriptions subs_;
};

}  // namespace tarnwick::gallery
