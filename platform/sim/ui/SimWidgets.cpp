/*
 * Implements the simulated controls on top of the window system held in system_, which supplies
 * the canvas and the DPI. Menus are found by name, image lists and tree nodes use 1-based numbers,
 * and labels size themselves to their caption. Picture boxes and user controls draw into a
 * KeptImage, which creates its surface on first use; Resize, Cls and Snapshot then act on that
 * surface. Text fields, combo boxes and tree views update their own state first and then raise
 * their events (Change, ClickEvent, NodeClick, AfterLabelEdit). Without a canvas, label fitting
 * falls back to an estimate, SetPicture returns early and creating a surface throws.
 */
#include "platform/sim/ui/SimWidgets.h"

#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "platform/canvas/AccessText.h"

namespace tarnwick::sim {

using namespace platform::ui;

namespace {
// With a canvas the colour goes through its TranslateColor; without one it is returned unchanged,
// so controls still work headless.
platform::ColorRef Translate(SimWindowSystem& s, platform::ColorRef c) {
  return s.canvas() ? s.canvas()->TranslateColor(c) : c;
}
}  // namespace

// ---------------------------------------------------------------- menus, image lists

SimMenu* SimMenu::Find(std::u16string_view name) {
  // Depth-first and case-insensitive: this menu is checked before its items, and the first match
  // in item order is returned.
  if (EqualsNoCase(name_, name)) return this;
  for (auto& i : items_)
    if (SimMenu* m = i->Find(name)) return m;
  return nullptr;
}

// The returned number is the new item's 1-based position, which equals the count after appending
// (adding to a list of 2 gives 3). Keys are not checked for duplicates.
int32_t SimImageList::Add(const platform::Picture& p, std::u16string_view key) {
  images_.emplace_back(std::u16string(key), p);
  return Count();
}

platform::Picture SimImageList::Item(int32_t number) const {
  // Valid numbers are 1 through Count(), stored at index number - 1.
  if (number < 1 || number > Count()) throw PlatformError(kErrSubscript, "image number out of range");
  return images_[static_cast<size_t>(number - 1)].second;
}

// ---------------------------------------------------------------- label

char16_t SimLabel::AccessKey() const { return platform::ParseAccessText(caption).key; }

void SimLabel::SetCaption(std::u16string_view text) {
  caption = text;
  Fit();
}

void SimLabel::Fit() {
  // The caption is measured without its access-key marker, and only width and height change; the
  // top-left corner stays where it is.
  if (!autoSize_) return;
  platform::AccessText shown = platform::ParseAccessText(caption);
  int32_t w, h;
  if (system_.canvas()) {
    platform::SizeI size = system_.canvas()->TextExtent(shown.text, font_);
    w = size.cx;
    h = size.cy;
  } else {
    // Without a canvas: a cell per character at the font's size.
    h = static_cast<int32_t>(font_.size * system_.Dpi() / 72.0 + 0.5);
    w = static_cast<int32_t>(shown.text.size()) * h;
  }
  SetPixelRect({rect.left, rect.top, rect.left + w, rect.top + h});
}

// ---------------------------------------------------------------- kept images

platform::Surface& KeptImage::Get(int32_t width, int32_t height, platform::ColorRef back) {
  // Size and colour only matter on the first call, which creates the surface at a minimum of 1x1;
  // later calls return the same surface unchanged, and Resize is the only way to change its size.
  if (!surface_) {
    if (system_.canvas() == nullptr) throw PlatformError(kErrObjectNotSet, "no canvas: drawing surfaces are unavailable");
    surface_ = system_.canvas()->CreateSurface(std::max(1, width), std::max(1, height), back);
  }
  return *surface_;
}

void KeptImage::Resize(int32_t width, int32_t height) {
  if (surface_) surface_->Resize(std::max(1, width), std::max(1, height));
}

void KeptImage::Cls(platform::ColorRef back, const platform::Picture& picture) {
  // Does nothing until Get has created the surface. The stored picture is redrawn at the origin
  // after clearing, so Cls never removes it.
  if (!surface_) return;
  surface_->SetBackColor(back);
  surface_->Cls();
  if (!picture.IsEmpty()) surface_->DrawPicture(picture, 0, 0);
}

platform::Picture KeptImage::Snapshot(int32_t width, int32_t height, platform::ColorRef back) {
  // Get creates the surface if needed, so a control that has never drawn still gives a blank image
  // in its back colour.
  return platform::Picture::FromBitmap(Get(width, height, back).GetImage(), system_.Dpi());
}

// ---------------------------------------------------------------- picture box

void SimPictureBox::SetAutoSize(bool v) {
  autoSize_ = v;
  // The box grows to the picture plus the non-client border on each side; a 100x50 picture with a
  // 2-pixel border all round gives 104x54.
  if (v && !picture_.IsEmpty()) {
    platform::SizeI s = picture_.PixelSize(system_.Dpi());
    PixelRect nc = NonClient();
    SetPixelRect({rect.left, rect.top, rect.left + s.cx + nc.left + nc.right, rect.top + s.cy + nc.top + nc.bottom});
  }
}

void SimPictureBox::SetPicture(const platform::Picture& p) {
  picture_ = p;
  // Autosize runs again so the box fits the new picture.
  if (autoSize_) SetAutoSize(true);
  // The surface is touched only if it exists or there is something to draw. Without a canvas the
  // method returns here, so Get never throws.
  if (image_.exists() || !p.IsEmpty()) {
    if (system_.canvas() == nullptr) return;
    PixelRect c = ClientSize();
    // Get ensures the surface exists, and Cls then replaces whatever was drawn with the new
    // picture on the back colour.
    image_.Get(c.Width(), c.Height(), Translate(system_, backColor_));
    image_.Cls(Translate(system_, backColor_), picture_);
  }
}

platform::Surface& SimPictureBox::surface() {
  PixelRect c = ClientSize();
  // The picture is drawn in only when the surface is first created, so later drawing stays on top
  // of it and is not wiped.
  bool fresh = !image_.exists();
  platform::Surface& s = image_.Get(c.Width(), c.Height(), Translate(system_, backColor_));
  if (fresh && !picture_.IsEmpty()) s.DrawPicture(picture_, 0, 0);
  return s;
}

platform::Picture SimPictureBox::Image() {
  // Called for its side effect: the surface and its picture exist before the snapshot is taken.
  surface();
  PixelRect c = ClientSize();
  return image_.Snapshot(c.Width(), c.Height(), Translate(system_, backColor_));
}

void SimPictureBox::Cls() { image_.Cls(Translate(system_, backColor_), picture_); }

void SimPictureBox::SetBackColor(platform::ColorRef c) {
  SimWindow::SetBackColor(c);
  // As in the forms engine, a new background colour clears the drawing.
  image_.Cls(Translate(system_, c), picture_);
}

void SimPictureBox::OnResized() {
  PixelRect c = ClientSize();
  image_.Resize(c.Width(), c.Height());
}

void SimImageBox::SetPicture(const platform::Picture& p) {
  picture_ = p;
  // An unstretched box takes the picture's pixel size, with no non-client border added. A
  // stretched box, or an empty picture, leaves the rectangle as it is.
  if (!stretch_ && !p.IsEmpty()) {
    platform::SizeI s = p.PixelSize(system_.Dpi());
    SetPixelRect({rect.left, rect.top, rect.left + s.cx, rect.top + s.cy});
  }
}

void SimLine::SetEnds(double x1, double y1, double x2, double y2) {
  x1_ = ToPx(x1);
  y1_ = ToPx(y1);
  x2_ = ToPx(x2);
  y2_ = ToPx(y2);
  // The bounding box includes both end pixels, hence the + 1: ends (10,5) and (3,8) give {3, 5,
  // 11, 9}.
  rect = {std::min(x1_, x2_), std::min(y1_, y2_), std::max(x1_, x2_) + 1, std::max(y1_, y2_) + 1};
}

// ---------------------------------------------------------------- text field

void SimTextField::SetText(std::u16string_view text) {
  // Setting the same text fires no Change. New text puts the caret at the end with nothing
  // selected.
  if (text == text_) return;
  text_ = text;
  selStart_ = static_cast<int32_t>(text_.size());
  selLength_ = 0;
  if (Change) Change();
}

void SimTextField::SetSelStart(int32_t v) {
  // Clamped to 0 through the text length; setting the start always collapses the selection.
  selStart_ = std::clamp(v, 0, static_cast<int32_t>(text_.size()));
  selLength_ = 0;
}

void SimTextField::SetSelLength(int32_t v) {
  // Keeps the selection from running past the end: with 10 characters and a start of 7,
  // SetSelLength(5) gives 3.
  selLength_ = std::clamp(v, 0, static_cast<int32_t>(text_.size()) - selStart_);
}

// The selection is replaced, and the caret lands after the inserted text. This relies on the
// setters having kept the start and length within text_.
void SimTextField::Replace(std::u16string_view text) {
  text_.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), text);
  selStart_ += static_cast<int32_t>(text.size());
  selLength_ = 0;
  if (Change) Change();
}

void SimTextField::SetSelText(std::u16string_view text) {
  // With nothing selected and nothing to insert, there is no edit and no Change.
  if (text.empty() && selLength_ == 0) return;
  Replace(text);
}

void SimTextField::OnKeyDown(int32_t vkCode, int16_t /*shift*/) {
  int32_t len = static_cast<int32_t>(text_.size());
  switch (vkCode) {
    // With a selection, Left collapses it to its start and Right to its end. Otherwise each steps
    // one character, and SetSelStart clamps at both ends. Shift is ignored, so shifted arrows
    // never extend the selection.
    case vk::kLeft: SetSelStart(selLength_ > 0 ? selStart_ : selStart_ - 1); break;
    case vk::kRight: SetSelStart(selLength_ > 0 ? selStart_ + selLength_ : selStart_ + 1); break;
    case vk::kHome: SetSelStart(0); break;
    case vk::kEnd: SetSelStart(len); break;
    case vk::kDelete:
      if (locked_) break;
      // With no selection, Delete takes the character after the caret; at the end of the text
      // nothing happens.
      if (selLength_ == 0 && selStart_ < len) selLength_ = 1;
      if (selLength_ > 0) Replace(u"");
      break;
    default: break;
  }
}

void SimTextField::OnChar(char16_t ch) {
  if (locked_) return;
  if (ch == u'\b') {
    // Backspace with no selection takes the character before the caret; at position 0 it does
    // nothing.
    if (selLength_ == 0 && selStart_ > 0) {
      --selStart_;
      selLength_ = 1;
    }
    if (selLength_ > 0) Replace(u"");
    return;
  }
  std::u16string insert;
  // Enter inserts CR LF only in multi-line fields; other control characters below 32 are dropped.
  if (ch == u'\r') {
    if (!multiLine_) return;
    insert = u"\r\n";
  } else if (ch >= 32) {
    insert = std::u16string(1, ch);
  } else {
    return;
  }
  // A maxLength_ of 0 means no limit. The check uses the length after replacement: with a limit of
  // 5, 5 characters and 2 selected, one typed character gives 4 and is allowed, but with nothing
  // selected it gives 6 and is refused. CR LF counts as 2.
  if (maxLength_ > 0 &&
      static_cast<int32_t>(text_.size()) - selLength_ + static_cast<int32_t>(insert.size()) > maxLength_)
    return;
  Replace(insert);
}

// ---------------------------------------------------------------- combo box

void SimComboBox::CheckIndex(int32_t index) const {
  // List indices are 0-based here, unlike the image list and tree view.
  if (index < 0 || index >= ListCount()) throw PlatformError(kErrInvalidArgument, "Invalid property value");
}

void SimComboBox::AddItem(std::u16string_view item, std::optional<int32_t> index) {
  // By default the item is appended, and inserting at ListCount() is allowed. New items carry data
  // 0.
  int32_t at = index.value_or(ListCount());
  if (at < 0 || at > ListCount()) throw PlatformError(kErrInvalidArgument, "Invalid procedure call");
  items_.insert(items_.begin() + at, {std::u16string(item), 0});
  // Shifts the selection so the same item stays selected; -1 never shifts because at is at least
  // 0. With item 2 selected, inserting at 1 selects 3.
  if (listIndex_ >= at) ++listIndex_;
}

void SimComboBox::RemoveItem(int32_t index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  // Removing the selected item clears the selection without a ClickEvent, and later items move
  // down by one.
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
}

void SimComboBox::Clear() {
  items_.clear();
  listIndex_ = -1;
}

std::u16string SimComboBox::List(int32_t index) const {
  // Out-of-range indices give an empty string instead of the error that ItemData raises.
  if (index < 0 || index >= ListCount()) return {};
  return items_[static_cast<size_t>(index)].first;
}

int32_t SimComboBox::ItemData(int32_t index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].second;
}

void SimComboBox::SetItemData(int32_t index, int32_t value) {
  CheckIndex(index);
  items_[static_cast<size_t>(index)].second = value;
}

void SimComboBox::SetListIndex(int32_t index) {
  // -1 clears the selection. ClickEvent fires only on a real change, after listIndex_ is updated.
  if (index != -1) CheckIndex(index);
  if (index == listIndex_) return;
  listIndex_ = index;
  if (ClickEvent) ClickEvent();
}

intptr_t SimComboBox::DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Dropdown queries are answered from dropped_, and DropDown is raised only when the list goes
  // from closed to open.
  if (message == msg::kCbGetDroppedState) return dropped_ ? 1 : 0;
  if (message == msg::kCbShowDropDown) {
    bool open = wParam != 0;
    if (open && !dropped_ && DropDown) DropDown();
    dropped_ = open;
    return 1;
  }
  if (message == msg::kLButtonDown) {
    // Default processing runs first; then each click toggles the list, raising DropDown before it
    // opens.
    intptr_t r = SimNode::DefaultProc(message, wParam, lParam);
    if (!dropped_ && DropDown) DropDown();
    dropped_ = !dropped_;
    return r;
  }
  return SimNode::DefaultProc(message, wParam, lParam);
}

void SimComboBox::OnKeyDown(int32_t vkCode, int16_t /*shift*/) {
  if (items_.empty()) return;
  // Moves are clamped to the list, so from no selection (-1) both Down and Up select item 0.
  // Return and Escape close the list and leave the selection as it is.
  if (vkCode == vk::kDown) SetListIndex(std::min(listIndex_ + 1, ListCount() - 1));
  if (vkCode == vk::kUp) SetListIndex(std::max(listIndex_ - 1, 0));
  if (vkCode == vk::kReturn || vkCode == vk::kEscape) dropped_ = false;
}

// ---------------------------------------------------------------- tree view

SimTreeView::TreeNode& SimTreeView::At(int32_t index) {
  // Public indices are 1-based positions in nodes_. Nodes are linked by id, which stays valid when
  // earlier nodes are removed.
  if (index < 1 || index > NodeCount()) throw PlatformError(kErrSubscript, "Index out of bounds");
  return nodes_[static_cast<size_t>(index - 1)];
}

const SimTreeView::TreeNode& SimTreeView::At(int32_t index) const {
  if (index < 1 || index > NodeCount()) throw PlatformError(kErrSubscript, "Index out of bounds");
  return nodes_[static_cast<size_t>(index - 1)];
}

int32_t SimTreeView::AddNode(int32_t parentIndex, std::u16string_view key, std::u16string_view text, int32_t image,
                             int32_t selectedImage) {
  // A parentIndex of 0 makes a root node, stored with parent id 0. A non-empty key must be unique
  // (compared case-sensitively), while empty keys may repeat. The new node is always last, so its
  // index is NodeCount().
  uint64_t parent = 0;
  if (parentIndex != 0) {
    if (parentIndex < 1 || parentIndex > NodeCount()) throw PlatformError(kErrInvalidArgument, "Element not found");
    parent = nodes_[static_cast<size_t>(parentIndex - 1)].id;
  }
  if (!key.empty())
    for (const auto& n : nodes_)
      if (n.key == key) throw PlatformError(kErrInvalidArgument, "Key is not unique in collection");
  nodes_.push_back({nextId_++, parent, std::u16string(key), std::u16string(text), image, selectedImage});
  return NodeCount();
}

void SimTreeView::RemoveNode(int32_t index) {
  uint64_t id = At(index).id;
  // Collects the node and all its descendants breadth-first. The loop uses indices because gone
  // grows while it is scanned. Everything is then erased in one pass, and the selection is dropped
  // if it was among them.
  std::vector<uint64_t> gone{id};
  for (size_t i = 0; i < gone.size(); ++i)
    for (const auto& n : nodes_)
      if (n.parent == gone[i]) gone.push_back(n.id);
  std::erase_if(nodes_, [&](const TreeNode& n) { return std::find(gone.begin(), gone.end(), n.id) != gone.end(); });
  if (std::find(gone.begin(), gone.end(), selected_) != gone.end()) selected_ = 0;
}

void SimTreeView::Clear() {
  nodes_.clear();
  selected_ = 0;
  editing_ = false;
}

int32_t SimTreeView::NodeParent(int32_t index) const {
  // Gives 0 for a root node.
  uint64_t parent = At(index).parent;
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].id == parent) return static_cast<int32_t>(i + 1);
  return 0;
}

int32_t SimTreeView::SelectedIndex() const {
  for (size_t i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].id == selected_) return static_cast<int32_t>(i + 1);
  return 0;
}

// 0 clears the selection; any other index goes through At, which throws when it is out of range.
void SimTreeView::SetSelectedIndex(int32_t index) { selected_ = index == 0 ? 0 : At(index).id; }

void SimTreeView::StartLabelEdit() {
  if (SelectedIndex() == 0) return;
  editing_ = true;
  // A scripted answer ends the edit at once, as the user typing and pressing Enter would.
  if (auto answer = system_.NextLabelEdit()) UserEndLabelEdit(*answer);
}

void SimTreeView::UserClickNode(int32_t index) {
  SetSelectedIndex(index);
  if (NodeClick) NodeClick(index);
}

void SimTreeView::UserEndLabelEdit(std::optional<std::u16string> text) {
  // editing_ is cleared first, so a nested call from the handler returns here. A null text means
  // the edit was cancelled. The handler may cancel or rewrite newText, and the text is applied
  // only if the same node is still selected.
  if (!editing_) return;
  editing_ = false;
  int32_t index = SelectedIndex();
  if (!text || index == 0) return;
  bool cancel = false;
  std::u16string newText = *text;
  if (AfterLabelEdit) AfterLabelEdit(cancel, newText);
  if (!cancel && SelectedIndex() == index) SetNodeText(index, newText);
}

// ---------------------------------------------------------------- user control

void SimUserControl::LoadProperties(const PropertyBag* layout) {
  // Reads the saved layout if there is one, or initialises a new control. Either way changed_ is
  // reset, so properties set while loading do not count as changed.
  if (layout != nullptr) {
    if (ReadProperties) ReadProperties(*layout);
  } else if (InitProperties) {
    InitProperties();
  }
  changed_.clear();
}

PropertyBag SimUserControl::SaveProperties() {
  PropertyBag bag;
  if (WriteProperties) WriteProperties(bag);
  changed_.clear();
  return bag;
}

void SimUserControl::PropertyChanged(std::u16string_view propertyName) {
  // Each name is recorded once, compared case-insensitively, but the host is told on every call.
  if (std::none_of(changed_.begin(), changed_.end(), [&](const auto& p) { return EqualsNoCase(p, propertyName); }))
    changed_.emplace_back(propertyName);
  if (HostPropertyChanged) HostPropertyChanged(propertyName);
}

void SimUserControl::RaiseEvent(std::u16string_view eventName, std::vector<PropValue>& args) {
  if (HostEvent) HostEvent(eventName, args);
}

AmbientProperties SimUserControl::Ambient() const {
  AmbientProperties a;
  Window* host = Container();
  // The container supplies the ambient values, or the form when there is no container.
  if (host == nullptr) host = form_;
  a.backColor = host->BackColor();
  a.foreColor = host->ForeColor();
  a.font = host->GetFont();
  // A non-negative index_ is shown in brackets: name "Meter" with index 2 gives "Meter(2)".
  a.displayName = index_ >= 0 ? name_ + u"(" + FromUtf8(std::to_string(index_)) + u")" : name_;
  a.displayAsDefault = form_->DefaultControl() == this;
  return a;
}

platform::Surface& SimUserControl::surface() {
  PixelRect c = ClientSize();
  // Unlike the picture box, no picture is drawn into a new surface, and Cls clears to the back
  // colour only.
  return image_.Get(c.Width(), c.Height(), Translate(system_, backColor_));
}

platform::Picture SimUserControl::Image() {
  PixelRect c = ClientSize();
  return image_.Snapshot(c.Width(), c.Height(), Translate(system_, backColor_));
}

void SimUserControl::Cls() { image_.Cls(Translate(system_, backColor_), {}); }

void SimUserControl::OnResized() {
  PixelRect c = ClientSize();
  image_.Resize(c.Width(), c.Height());
}

}  // namespace tarnwick::sim
