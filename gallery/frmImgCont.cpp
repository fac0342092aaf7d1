/*
 * Runs the gallery window: a category tree and, beside it, a tab strip of pages, each a five-wide
 * grid of NewImg slots filled from GalleryStore. Form_Load builds the store, the layout, the menus
 * and the slots, then loads the tree and the current page. Tree node n ≥ 2 is category n − 2;
 * category-level store calls take n − 1. Adding or renaming a picture opens a name panel over the
 * chosen slot, recording its slot, page and category so that btnSave_Click acts on those. Dragging
 * a slot hides the window and hands the full picture to frmShow.
 */
#include "gallery/frmImgCont.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "base/error.h"
#include "base/vbnum.h"
#include "core/WindowLifetime.h"
#include "core/WindowSetUp.h"
#include "gallery/PicExport.h"
#include "gallery/frmShow.h"
#include "platform/sys/System.h"
#include "platform/ui/WindowSystem.h"
#include "services/modApi.h"
#include "services/modDialog.h"

TARNWICK_FORM_TEXT(frmImgCont)

namespace tarnwick::gallery {

namespace pw = platform::word;
namespace ui = platform::ui;

namespace {
constexpr char16_t kMsgSharedIds[] = u"图库索引中有多张图片使用同一编号：";
constexpr char16_t kMsgUnusableNames[] = u"图库索引中有图片名称不可用：";
constexpr char16_t kMsgSharedNames[] = u"图库索引中有多张图片使用同一名称：";
constexpr char16_t kMsgDelClass[] = u"确定要删除节点？";
constexpr char16_t kMsgDelNestedClasses[] = u"确定要删除节点？\n其中还有下列分类，将连同其图片一并删除：";
// Red goes in the low byte, as in NewImg's kBlue: Rgb(255, 0, 0) is 0xFF.
constexpr platform::ColorRef Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr char16_t kRootText[] = u"所有图片类型";
constexpr double kSlotSide = 1335;
// Five columns 1320 twips apart, so 1335-twip slots overlap by 15: slot 7 sits at left 2760, top
// 1800.
double SlotLeft(int32_t i) { return 120 + 1320.0 * (i % 5); }
double SlotTop(int32_t i) { return 480 + 1320.0 * (i / 5); }

// Draws from the clock's seed, as each new ID asks.
double ClockRandom() {
  // Seeded once per thread from the steady clock; each call gives a value in [0, 1).
  static thread_local std::mt19937 gen(
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}
// The tree's icons: the root, a category, the selected category (an open folder).
void FillTreeIcons(ui::ImageList& list, platform::Canvas& canvas) {
  list.SetImageSize(16, 16);
  for (int kind = 0; kind < 3; ++kind) {
    auto s = canvas.CreateSurface(16, 16);
    s->FillRect({0, 0, 16, 16}, 0xFFFFFF);
    if (kind == 0) {
      s->FillRect({2, 3, 14, 13}, Rgb(120, 170, 220));
      s->FrameRect({2, 3, 14, 13}, Rgb(40, 80, 140));
      s->Line(4, 10, 7, 6, 0xFFFFFF);
      s->Line(7, 6, 12, 11, 0xFFFFFF);
    } else {
      const platform::ColorRef fill = kind == 1 ? Rgb(240, 200, 90) : Rgb(255, 225, 130);
      s->FillRect({1, 4, 7, 6}, fill);
      s->FillRect({1, 6, 15, 14}, fill);
      s->FrameRect({1, 6, 15, 14}, Rgb(160, 120, 30));
      if (kind == 2) s->Line(3, 8, 13, 8, Rgb(160, 120, 30));
    }
    list.Add(platform::Picture::FromBitmap(s->GetImage()));
  }
}
}  // namespace

// Puts the panel under the slot with left edges aligned. If it would pass the right edge, the
// right edges are aligned instead; if it would pass the bottom, it goes above the slot. Example:
// slot left 5400, side 1335, panel 2000 wide, area 6840: 7400 > 6840, so left = 4735.
frmImgCont::PanelPlace frmImgCont::PlacePanel(double slotLeft, double slotTop, double slotW, double slotH,
                                              double panelW, double panelH, double areaW, double areaH) {
  double left = slotLeft;
  if (left + panelW > areaW) left = slotLeft + slotW - panelW;
  double top = slotTop + slotH;
  if (top + panelH > areaH) top = slotTop - panelH;
  return {RoundHalfEven(left), RoundHalfEven(top)};
}

void frmImgCont::Show(AddinContext& ctx) {
  auto& form = ctx.ui().GetForm(kFormName);
  // The controller is built only when the window is not loaded; later calls just show the existing
  // window.
  if (!form.IsLoaded()) {
    auto self = std::make_shared<frmImgCont>(ctx);
    TieToWindow(form, self, self->subs_, &frmImgCont::Form_Load, &frmImgCont::Form_Unload);
    forms::SetUpForm(form, Layout());
    // Pictures are dragged into the document: the gallery stays above Word meanwhile.
    form.SetOwnerWindow(GetWordHwnd(ctx.ui().windows()));
    form.LoadForm();
  }
  form.Show();
}

int32_t frmImgCont::MsgBox(std::u16string_view text, int32_t style) {
  return ctx_.ui().dialogs().MsgBox(text, style, kMsgTitle);
}

void frmImgCont::Form_Load(ui::Form& form) {
  form_ = &form;
  const controls::ControlEnv env{ctx_.ui(), ctx_.canvas()};
  SetUpWindow(ctx_, form);
  // Created before any control, because the tree and page fills below read it.
  store_ =
      std::make_unique<GalleryStore>(ctx_.files(), ctx_.machine.xml, ctx_.wdApp, ctx_.sAppPath, ClockRandom);
  // Work files of an add abandoned when the window last closed are never taken for a new one.
  store_->DeleteWorkFiles();

  placed_ = std::make_unique<controls::FormControls>(form, env);
  // Wraps a member handler so it runs only for the Click host event of its button.
  const auto click = [this](void (frmImgCont::*handler)()) {
    return [this, handler](std::u16string_view event, std::vector<ui::PropValue>&) {
      if (event == u"Click") (this->*handler)();
    };
  };
  forms::PlaceOptions options;
  // Called by Place for the computed layout entries. The pages entry creates tabs_ and the slots,
  // which the rest of Form_Load uses.
  options.computed = [this, &form, env](std::u16string_view name, ui::Window* in) {
    if (name == u"frames") MakeFrames(form);
    if (name == u"pages" && in != nullptr) MakePages(form, *in, env);
  };
  placed_->Place(Layout(),
                 {{u"btnSave", click(&frmImgCont::btnSave_Click)},
                  {u"btnCancel", click(&frmImgCont::btnCancel_Click)},
                  {u"btnQuit", click(&frmImgCont::btnCancel_Click)},
                  {u"btnClose", click(&frmImgCont::btnCancel_Click)}},
                 {}, options);
  tv_ = &placed_->Get<ui::TreeView>(u"tv");
  picCt_ = &placed_->Get<ui::PictureBox>(u"picCt");
  ui::ImageList& images = form.AddImageList(u"ImageList1");
  ResumeNext([&] { FillTreeIcons(images, ctx_.canvas()); });
  tv_->SetImageList(&images);
  ctNamePic_ = &placed_->Get<controls::ucContainer>(u"ctNamePic");
  panelFrame_ = &placed_->Get<ui::UserControl>(u"ctNamePic");
  label1_ = &placed_->Get<ui::Label>(u"Label1");
  txtPicName_ = &placed_->Get<controls::ucText>(u"txtPicName");
  txtFrame_ = &placed_->Get<ui::UserControl>(u"txtPicName");

  menuTv_ = &form.AddMenu(u"menuTv", u"树菜单");
  menuTv_->SetVisible(false);
  const auto item = [this](ui::Menu& m, std::u16string_view name, std::u16string_view caption, auto handler) {
    ui::Menu& it = m.AddItem(name, caption);
    // Separators pass an empty handler and get no subscription.
    if (handler) subs_ += it.Click.Subscribe(std::move(handler));
  };
  using H = std::function<void()>;
  item(*menuTv_, u"menuTvAddClassFirst", u"添加分类(之前)", H([this] { menuTvAdd_Click(true); }));
  item(*menuTv_, u"menuTvAddClassBack", u"添加分类(之后)", H([this] { menuTvAdd_Click(false); }));
  item(*menuTv_, u"menuTvSep1", u"-", H());
  item(*menuTv_, u"menuTvMoveUp", u"上移", H([this] { menuTvMove_Click(true); }));
  item(*menuTv_, u"menuTvMoveDown", u"下移", H([this] { menuTvMove_Click(false); }));
  item(*menuTv_, u"menuTvSep2", u"-", H());
  item(*menuTv_, u"menuTvRename", u"重命名", H([this] { menuTvRename_Click(); }));
  item(*menuTv_, u"menuTvSep3", u"-", H());
  item(*menuTv_, u"menuTvDelClass", u"删除分类", H([this] { menuTvDelClass_Click(); }));
  menuPic_ = &form.AddMenu(u"menuPic", u"图库菜单");
  menuPic_->SetVisible(false);
  item(*menuPic_, u"menuPicAdd", u"添加到图库", H([this] { menuPicAdd_Click(); }));
  item(*menuPic_, u"menuPicSep1", u"-", H());
  item(*menuPic_, u"menuPicRename", u"重命名", H([this] { menuPicRename_Click(); }));
  item(*menuPic_, u"menuPicSep2", u"-", H());
  item(*menuPic_, u"menuPicDel", u"删除", H([this] { menuPicDel_Click(); }));

  subs_ += tv_->NodeClick.Subscribe([this](int32_t index) { tv_NodeClick(index); });
  subs_ += tv_->events.MouseDown.Subscribe(
      [this](int16_t button, int16_t, float x, float y) { tv_MouseDown(button, x, y); });
  subs_ += tv_->AfterLabelEdit.Subscribe(
      [this](bool& cancel, std::u16string& text) { tv_AfterLabelEdit(cancel, text); });

  curPage_ = 1;
  curClass_ = 0;
  // Relies on tabs_, made by MakePages during Place above.
  tabs_->SetActiveTabIndex(1);
  // An unreadable index is reported once, by the tree's loading.
  store_->Open();
  // Pictures sharing an ID or a name, or with names that could not have been typed, are said once
  // after Word starts: they are kept and shown, but the teacher should know the index was edited
  // by hand.
  if (!ctx_.galleryIndexChecked) {
    ctx_.galleryIndexChecked = true;
    // Names are joined with an ideographic comma, and an empty name shows as a pair of quotation
    // marks so it stays visible.
    const auto tell = [&](std::u16string text, const std::vector<std::u16string>& names) {
      if (names.empty()) return;
      for (size_t i = 0; i < names.size(); ++i)
        text += (i ? u"、" : u"") + (names[i].empty() ? u"“”" : names[i]);
      MsgBox(text, ui::kMbExclamation);
    };
    tell(kMsgSharedIds, store_->SharedIdNames());
    tell(kMsgUnusableNames, store_->UnusableNames());
    tell(kMsgSharedNames, store_->SharedNames());
  }
  LoadClassTree();
  FillPage();
}

void frmImgCont::Form_Unload() {
  // Work files of an add left unfinished are removed when the window closes.
  if (store_) store_->DeleteWorkFiles();
  // The control objects go before the windows they stand on.
  subs_.Clear();
  tabs_.reset();
  for (auto& s : slots_) s.reset();
  placed_.reset();
  ctNamePic_ = nullptr;
  panelFrame_ = nullptr;
  label1_ = nullptr;
  txtPicName_ = nullptr;
  txtFrame_ = nullptr;
  store_.reset();
  form_ = nullptr;
  tv_ = nullptr;
  picCt_ = nullptr;
}

const forms::FormDescription& frmImgCont::Layout() {
  // Parsed once and shared by every load of the window.
  static const forms::FormDescription layout =
      forms::LoadFormDescription(forms::embedded::frmImgCont, controls::DescribedControlTypes());
  return layout;
}

void frmImgCont::MakeFrames(ui::Form& form) {
  // Falls back to 15 twips per pixel when the context has no value. Each border is drawn one pixel
  // outside its control, and a control that is not found gets none.
  const double tpx = ctx_.twipsPerPixelX > 0 ? ctx_.twipsPerPixelX : 15;
  const double tpy = ctx_.twipsPerPixelY > 0 ? ctx_.twipsPerPixelY : 15;
  for (auto [name, framed] :
       {std::pair<const char16_t*, const char16_t*>{u"shpTv", u"tv"}, {u"shpPic", u"picCt"}}) {
    const ui::Window* w = form.FindControl(framed);
    if (w == nullptr) continue;
    ui::Shape& s = form.AddShape(name);
    s.SetBorderColor(Rgb(173, 193, 220));
    s.Move(w->Left() - tpx, w->Top() - tpy, w->Width() + 2 * tpx, w->Height() + 2 * tpy);
  }
}

void frmImgCont::MakePages(ui::Form& form, ui::Window& pages, const controls::ControlEnv& env) {
  const double tpx = ctx_.twipsPerPixelX > 0 ? ctx_.twipsPerPixelX : 15;
  const double tpy = ctx_.twipsPerPixelY > 0 ? ctx_.twipsPerPixelY : 15;
  ui::UserControl& tabFrame = form.AddUserControl(u"ucTabs1", u"Quillon.ucTabs", &pages);
  tabs_ = std::make_unique<controls::ucTabs>(tabFrame, env);
  tabFrame.Move(-tpx, 0, 2270, 375);
  tabs_->SetTabCaps(u"1,2,3,4,5");
  // 30 pixels at 100 %: the five tabs fill the strip at any scale, as the strip itself grows.
  tabs_->SetTabWidth(static_cast<int32_t>(RoundHalfEven(30 * 15 / tpx)));
  subs_ += tabFrame.HostEvent.Subscribe([this](std::u16string_view event, std::vector<ui::PropValue>& args) {
    if (event == u"TabChange" && !args.empty() && std::holds_alternative<int32_t>(args[0]))
      TabChange(std::get<int32_t>(args[0]));
  });
  ui::Line& line = form.AddLine(u"Line1", &pages);
  line.SetBorderColor(Rgb(192, 192, 192));
  const double lineY = tabFrame.Top() + tabFrame.Height() - tpy;
  // Runs from the end of the tab strip to 6840 twips, one pixel above the strip's bottom edge.
  line.SetEnds(tabFrame.Left() + tabFrame.Width(), lineY, 6840, lineY);

  for (int32_t i = 0; i < kSlotsPerPage; ++i) {
    ui::UserControl& f = form.AddUserControl(u"NewImg1", u"Quillon.NewImg", &pages, i);
    f.Move(SlotLeft(i), SlotTop(i), kSlotSide, kSlotSide);
    slots_[i] = std::make_unique<NewImg>(f, env, ctx_.files());
    slots_[i]->SetCaption(kEmptyCaption);
    // Reads the types that NewImg::Raise packs. Click carries no arguments and is skipped by the
    // size check, and OnMouseUp is ignored.
    subs_ += f.HostEvent.Subscribe([this, i](std::u16string_view event, std::vector<ui::PropValue>& a) {
      if (a.size() < 4) return;
      const auto b = static_cast<int16_t>(std::get<int32_t>(a[0]));
      const auto x = static_cast<float>(std::get<double>(a[2])),
                 y = static_cast<float>(std::get<double>(a[3]));
      if (event == u"OnMouseDown")
        Slot_MouseDown(i, b, x, y);
      else if (event == u"OnMouseMove")
        Slot_MouseMove(i, b);
    });
  }
}

void frmImgCont::LoadClassTree() {
  // When the reload fails, the tree keeps its old nodes.
  if (!store_->ReloadView()) {
    MsgBox(u"无法加载配置文件", ui::kMbExclamation);
    return;
  }
  tv_->Clear();
  // The root is node 1 and categories follow as nodes 2, 3 and so on, with keys c1, c2 and so on.
  const int32_t root = tv_->AddNode(0, kRootText, kRootText, 1);
  tv_->SetNodeExpanded(root, true);
  int32_t n = 0;
  for (const std::u16string& name : store_->ClassNames()) {
    std::u16string key = u"c";
    for (char c : std::to_string(++n)) key += static_cast<char16_t>(c);
    tv_->AddNode(root, key, name, 2, 3);
  }
}

void frmImgCont::RefreshSlot(int32_t i) {
  ui::UserControl& f = slots_[i]->frame();
  // Hiding the slot and showing it again forces it to repaint.
  f.SetVisible(false);
  f.SetVisible(true);
}

void frmImgCont::ResetSlot(int32_t i) {
  slots_[i]->SetImgTag(u"");
  slots_[i]->SetPicPath(u"");
  slots_[i]->SetCaption(kEmptyCaption);
  RefreshSlot(i);
}

void frmImgCont::FillPage() {
  std::vector<PicItemRec> items;
  // Every slot is emptied even when the read fails, so a failed read leaves an empty page and an
  // empty item list.
  const bool read = ResumeNext([&] { items = store_->ReadClassItems(curClass_); });
  for (int32_t i = 0; i < kSlotsPerPage; ++i) {
    slots_[i]->SetPicPath(u"");
    slots_[i]->SetCaption(kEmptyCaption);
    RefreshSlot(i);
  }
  if (!read) {
    picItems_.clear();
    return;
  }
  picItems_ = items;
  if (picItems_.size() == 1 && picItems_[0].Name.empty()) return;
  for (const PicItemRec& r : picItems_) {
    // picPos counts slots across all pages: with n slots per page, picPos 2n + 1 is page 3, slot
    // 1. Positions beyond the last page are skipped.
    if (r.picPos < 0 || r.picPos >= kPages * kSlotsPerPage || r.picPos / kSlotsPerPage + 1 != curPage_)
      continue;
    const int32_t slot = r.picPos % kSlotsPerPage;
    const std::u16string file = r.picSmall.empty() ? r.Path : r.picSmall;
    slots_[slot]->SetCaption(r.Name);
    // A small picture beside the file is taken only when it is no other picture's file ("H2S.jpg"
    // beside "H2.jpg" may be H2S's own picture).
    slots_[slot]->SetPicPath(ctx_.sAppPath + u"pic\\" + file, !store_->IsItemFile(ThumbnailCandidate(file)));
    RefreshSlot(slot);
  }
  // The picture being added shows in its slot again when its page comes back.
  if (panelFrame_ && panelFrame_->Visible() && panelAdd_ && PanelSlotShown()) {
    const std::u16string work = store_->PicFolder() + kWorkThumb;
    // The thumbnail work file is used when present, since ExportSelection writes one only for
    // large pictures.
    slots_[panelSlot_]->SetPicPath(FileExists(ctx_.files(), work) ? work : store_->PicFolder() + kWorkFull);
    RefreshSlot(panelSlot_);
  }
}

void frmImgCont::tv_NodeClick(int32_t index) {
  // Node 1 is the root, which stands for no category; the current category stays.
  if (index <= 1) return;
  curClass_ = index - 2;
  FillPage();
}

// Enables each tree command for the node it would act on, then pops the menu at the click point,
// converted from tree to form twips. Deleting needs at least three nodes, so the only category
// left cannot be deleted; moving down needs a node below.
void frmImgCont::tv_MouseDown(int16_t button, float x, float y) {
  if (button != ui::kRightButton) return;
  // Category commands on the root stand for no category: only adding the first one is offered.
  const int32_t s = SelectedNode();
  // With no categories this is false, so adding stays enabled even on the root.
  const bool root = s == 1 && store_->ClassCount() > 0;
  for (ui::Menu* m : menuTv_->Items()) {
    const std::u16string n = m->Name();
    if (n == u"menuTvAddClassFirst" || n == u"menuTvAddClassBack")
      m->SetEnabled(!root);
    else if (n == u"menuTvMoveUp")
      m->SetEnabled(!root && s >= 3);
    else if (n == u"menuTvMoveDown")
      m->SetEnabled(!root && s >= 2 && s < tv_->NodeCount());
    else if (n == u"menuTvRename")
      m->SetEnabled(s >= 2);
    else if (n == u"menuTvDelClass")
      m->SetEnabled(s >= 2 && tv_->NodeCount() >= 3);
  }
  form_->PopupMenu(*menuTv_, tv_->Left() + x, tv_->Top() + y);
}

int32_t frmImgCont::SelectedNode() const {
  // No node selected (as after loading) means the first category.
  const int32_t s = tv_->SelectedIndex();
  // With nothing selected, this gives node 2 when a category exists and the root (1) otherwise.
  return s == 0 ? std::min(2, tv_->NodeCount()) : s;
}

void frmImgCont::TabChange(int32_t index) {
  if (index <= 0) return;
  curPage_ = index;
  // Tab events that arrive before the store exists only record the page.
  if (store_) FillPage();
}

void frmImgCont::Slot_MouseDown(int32_t i, int16_t button, float x, float y) {
  // Any button records the slot, since the picture menu's commands act on curSlot_. x and y are
  // slot twips and are offset by the slot and the picture area to place the menu.
  curSlot_ = i;
  if (button == ui::kRightButton) {
    const double left = picCt_->Left() + SlotLeft(i) + x, top = picCt_->Top() + SlotTop(i) + y;
    form_->PopupMenu(*menuPic_, left, top);
  }
}

void frmImgCont::Slot_MouseMove(int32_t i, int16_t button) {
  // Any move with the left button held starts the drag; there is no distance threshold.
  if (button == ui::kLeftButton) StartDrag(i);
}

bool frmImgCont::PanelSlotShown() const {
  return panelSlot_ >= 0 && panelPage_ == curPage_ && panelClass_ == curClass_;
}

void frmImgCont::HidePanel() {
  panelFrame_->SetVisible(false);
  // -1 marks that no panel is open, and btnSave_Click then does nothing.
  panelSlot_ = -1;
  panelOldName_.clear();
}

void frmImgCont::ShowPanel(bool add, std::u16string_view text) {
  // Records where the panel opened, so saving uses that slot, page and category even if the user
  // changes tab meanwhile.
  panelSlot_ = curSlot_;
  panelPage_ = curPage_;
  panelClass_ = curClass_;
  panelOldName_ = add ? std::u16string() : std::u16string(text);
  panelAdd_ = add;
  const PanelPlace p =
      PlacePanel(SlotLeft(curSlot_), SlotTop(curSlot_), kSlotSide, kSlotSide, panelFrame_->Width(),
                 panelFrame_->Height(), picCt_->Width(), picCt_->Height());
  panelFrame_->Move(p.left, p.top);
  label1_->SetCaption(add ? u"保存选定图片到图库" : u"更改选定图片名称");
  ctNamePic_->SetCaption(add ? kAddCaption : kRenameCaption);
  txtPicName_->SetText(text);
  panelFrame_->SetVisible(true);
  panelFrame_->ZOrder(0);
  ResumeNext([&] {
    txtPicName_->SetSelStyle(true);
    txtFrame_->SetFocus();
  });
}

std::u16string frmImgCont::ExportSelectedShape() {
  pw::Application& app = ctx_.App();
  // Work files are removed before exporting and again on failure, so an earlier picture is never
  // taken for this one.
  store_->DeleteWorkFiles();
  ResumeNext([&] {
    auto range = app.Selection()->ShapeRange();
    // Several selected shapes are grouped so that they export as one picture.
    if (range->Count() > 1) range->Group()->Select();
  });
  ExportResult result;
  // A throw and an empty result both end here; a throw leaves no message, so the general copy
  // message is shown.
  if (!ResumeNext([&] { result = ExportSelection(ctx_, store_->PicFolder()); }) || result.file.empty()) {
    store_->DeleteWorkFiles();
    MsgBox(result.message.empty() ? u"无法复制选定的图片，请重新选择后再试！" : result.message,
           ui::kMbExclamation);
    return {};
  }
  return result.file;
}

void frmImgCont::menuPicAdd_Click() {
  pw::Application& app = ctx_.App();
  int32_t type = 0;
  ResumeNext([&] { type = app.Selection()->Type(); });
  if (type != pw::wdSelectionShape) {
    MsgBox(u"请在Word中选定一张浮动式图片", ui::kMbInformation);
    return;
  }
  if (!slots_[curSlot_]->picPath().empty()) {
    MsgBox(u"这个位置已经有图片了，请换个位置！", ui::kMbInformation);
    return;
  }
  // A panel still open for another slot gives that slot back first.
  if (panelFrame_->Visible() && panelAdd_ && PanelSlotShown() && panelSlot_ != curSlot_)
    ResetSlot(panelSlot_);
  const std::u16string file = ExportSelectedShape();
  if (file.empty()) return;
  // The slot shows the work file while the panel asks for a name; nothing is in the index yet.
  slots_[curSlot_]->SetPicPath(store_->PicFolder() + file);
  RefreshSlot(curSlot_);
  ShowPanel(true, u"");
}

void frmImgCont::menuPicRename_Click() {
  if (slots_[curSlot_]->picPath().empty()) return;
  // Names the index holds but that would not pass the name check, or that share an entry or files,
  // are not offered for renaming.
  if (!GalleryStore::StoredNameUsable(slots_[curSlot_]->Caption())) {
    MsgBox(kUnusableStoredName + slots_[curSlot_]->Caption(), ui::kMbExclamation);
    return;
  }
  if (store_->SharesEntryOrFiles(slots_[curSlot_]->Caption())) {
    MsgBox(kSharedNameNotRenamed + slots_[curSlot_]->Caption(), ui::kMbExclamation);
    return;
  }
  ShowPanel(false, slots_[curSlot_]->Caption());
}

void frmImgCont::btnSave_Click() {
  if (panelSlot_ < 0) return;
  // The checks run in this order: the typed name, an existing entry, then the files the name would
  // use, leaving out the old name's own files on a rename.
  const CheckedName checked = CheckPicName(txtPicName_->Text());
  if (!checked.error.empty()) {
    MsgBox(checked.error, ui::kMbExclamation);
    return;
  }
  const std::u16string& name = checked.name;
  if (store_->EntryExists(name)) {
    MsgBox(u"已经存在同名自动图文集，请换一个再试！", ui::kMbExclamation);
    return;
  }
  if (const std::u16string refused = store_->CheckOwnFiles(name, panelAdd_ ? u"" : panelOldName_);
      !refused.empty()) {
    MsgBox(refused, ui::kMbExclamation);
    return;
  }
  if (panelAdd_) {
    // The teacher may have clicked elsewhere in Word since the add: the picture is taken again
    // from the shape whose entry is saved, so that the two always agree.
    int32_t type = 0;
    ResumeNext([&] { type = ctx_.App().Selection()->Type(); });
    if (type != pw::wdSelectionShape) {
      MsgBox(u"请在Word中选定一张浮动式图片", ui::kMbInformation);
      return;
    }
    if (ExportSelectedShape().empty()) return;
    // Saves at the panel's recorded category, page and slot, not the ones shown now.
    const std::u16string error = store_->SaveNew(panelClass_, panelPage_, panelSlot_, name);
    if (!error.empty()) {
      MsgBox(error, ui::kMbExclamation);
      return;
    }
    MsgBox(u"恭喜，保存成功！", ui::kMbInformation);
  } else {
    const std::u16string oldName = panelOldName_;
    // The old entry may have been removed since the panel opened.
    if (!store_->EntryExists(oldName)) {
      MsgBox(u"图文集[ " + oldName + u" ]已经不存在，请检查！", ui::kMbExclamation);
      return;
    }
    const std::u16string error = store_->Rename(panelClass_, oldName, name);
    if (!error.empty()) {
      MsgBox(error, ui::kMbExclamation);
      return;
    }
    MsgBox(u"恭喜，名称修改成功！", ui::kMbInformation);
  }
  // Reached only on success: each failure above leaves the panel open for another try.
  HidePanel();
  store_->ReloadView();
  FillPage();
}

void frmImgCont::btnCancel_Click() {
  // Read before HidePanel, which resets panelSlot_. A cancelled add deletes its work files and
  // refills the page to empty the slot.
  const bool add = panelAdd_ && panelSlot_ >= 0;
  HidePanel();
  if (add) {
    store_->DeleteWorkFiles();
    FillPage();
  }
}

void frmImgCont::menuPicDel_Click() {
  // An empty slot has nothing to delete (its caption names no picture).
  if (slots_[curSlot_]->picPath().empty()) return;
  // Cancel is the default button.
  if (MsgBox(u"确定要删除选定图片？", ui::kMbOkCancel | ui::kMbDefaultButton2) != ui::kMbOk) return;
  const std::u16string name = slots_[curSlot_]->Caption();
  // The picture of this slot, though another of its category may carry the same name.
  const std::u16string error = store_->Delete(curClass_, name, (curPage_ - 1) * kSlotsPerPage + curSlot_);
  if (!error.empty()) {
    MsgBox(error, ui::kMbExclamation);
    // The page shows what the index holds now, whichever step failed.
    FillPage();
    return;
  }
  ResetSlot(curSlot_);
  // Only this slot is emptied, not the whole page, and the item list is read again.
  ResumeNext([&] { picItems_ = store_->ReadClassItems(curClass_); });
}

void frmImgCont::SelectClassNode(int32_t node) {
  // Out-of-range nodes are ignored. Selecting the root keeps the current category but still
  // refills the page.
  if (node < 1 || node > tv_->NodeCount()) return;
  tv_->SetSelectedIndex(node);
  if (node >= 2) curClass_ = node - 2;
  FillPage();
}

void frmImgCont::ClosePanelForClassChange() {
  // The panel knows its category by position, which the change may give to another one.
  if (panelFrame_->Visible()) btnCancel_Click();
}

void frmImgCont::menuTvAdd_Click(bool before) {
  const int32_t s = SelectedNode();
  const bool empty = store_->ClassCount() == 0;
  if (!empty && s < 2) return;
  ClosePanelForClassChange();
  // s − 1 is the category's 1-based position, and with no category the new one goes at 0. The new
  // node then lands at s when added before and s + 1 when added after, and its label edit starts
  // so the user names it.
  if (ClassChangeFailed(store_->AddClass(empty ? 0 : s - 1, before))) return;
  LoadClassTree();
  const int32_t node = empty ? 2 : (before ? s : s + 1);
  SelectClassNode(node);
  tv_->StartLabelEdit();
}

bool frmImgCont::ClassChangeFailed(const std::u16string& error) {
  if (error.empty()) return false;
  MsgBox(error, ui::kMbExclamation);
  // The tree shows what the index holds.
  const int32_t s = SelectedNode();
  LoadClassTree();
  SelectClassNode(std::min(s, tv_->NodeCount()));
  return true;
}

void frmImgCont::menuTvMove_Click(bool up) {
  const int32_t s = SelectedNode();
  // Moving up needs a category above (node 3 or later); moving down needs one below.
  if (up ? s < 3 : (s < 2 || s >= tv_->NodeCount())) return;
  ClosePanelForClassChange();
  if (ClassChangeFailed(store_->MoveClass(s - 1, up))) return;
  LoadClassTree();
  SelectClassNode(up ? s - 1 : s + 1);
}

void frmImgCont::menuTvRename_Click() {
  if (SelectedNode() < 2) return;
  tv_->SetSelectedIndex(SelectedNode());
  tv_->StartLabelEdit();
}

void frmImgCont::tv_AfterLabelEdit(bool& cancel, std::u16string& text) {
  // Uses the actual selection, and cancels the edit when no category is selected.
  const int32_t s = tv_->SelectedIndex();
  if (s < 2) {
    cancel = true;
    return;
  }
  const CheckedName checked = CheckClassName(text);
  if (!checked.error.empty()) {
    cancel = true;
    MsgBox(checked.error, ui::kMbExclamation);
    return;
  }
  // The node shows the checked form of the name, the same text the store receives.
  text = checked.name;
  // The node keeps the name the file keeps.
  if (const std::u16string error = store_->RenameClass(s - 1, text); !error.empty()) {
    cancel = true;
    MsgBox(error, ui::kMbExclamation);
  }
}

void frmImgCont::menuTvDelClass_Click() {
  const int32_t s = SelectedNode();
  if (tv_->NodeCount() < 3 || s < 2) return;
  // Categories nested inside it by hand show as its siblings but go with it: name them.
  if (const auto inner = store_->InnerClassNames(s - 1); !inner.empty()) {
    std::u16string text = kMsgDelNestedClasses;
    for (size_t i = 0; i < inner.size(); ++i) text += (i ? u"、" : u"") + inner[i];
    if (MsgBox(text, ui::kMbYesNo | ui::kMbQuestion | ui::kMbDefaultButton2) != ui::kMbYes) return;
  } else if (MsgBox(kMsgDelClass, ui::kMbOkCancel | ui::kMbInformation | ui::kMbDefaultButton2) !=
             ui::kMbOk) {
    return;
  }
  ClosePanelForClassChange();
  if (ClassChangeFailed(store_->DeleteClass(s - 1))) return;
  LoadClassTree();
  // Keeps the same node number, or the one before it when the last node was removed: with four
  // nodes, deleting node 4 selects node 3.
  SelectClassNode(tv_->NodeCount() >= s ? s : s - 1);
}

void frmImgCont::StartDrag(int32_t i) {
  NewImg& slot = *slots_[i];
  if (slot.picPath().empty()) return;
  std::u16string full = slot.picPath();
  if (const size_t at = full.rfind(u"@S.jpg"); at != std::u16string::npos && at + 6 == full.size())
    full.replace(at, 6, u".jpg");
  platform::Picture picture;
  if (!ResumeNext([&] { picture = ctx_.canvas().LoadPicture(ctx_.files().ReadBytes(full)); })) {
    // Without its picture there is nothing to drag; the gallery stays as it is.
    slot.CapThis(0, 0);
    MsgBox(u"无法加载图片文件：" + full, ui::kMbExclamation);
    return;
  }
  // (0, 0) lies outside the box, so this unlights the slot and releases its mouse capture before
  // the window hides.
  slot.CapThis(0, 0);
  form_->Hide();
  frmShow::Start(ctx_, picture, slot.Caption());
}

}  // namespace tarnwick::gallery
