#pragma once
// The simulated controls of the forms engine.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/ui/SimForm.h"
#include "platform/ui/Form.h"

namespace tarnwick::sim {

class RichText;
struct CharFormat;

class SimTimer final : public platform::ui::Timer {
 public:
  SimTimer(SimWindowSystem& system, std::u16string name, SimNode* owner)
      : system_(system), name_(std::move(name)), owner_(owner) {}
  ~SimTimer() override { system_.RemoveTimer(*this); }
  std::u16string Name() const override { return name_; }
  int32_t Interval() const override { return interval_; }
  void SetInterval(int32_t ms) override { interval_ = ms; system_.TimerChanged(*this); }
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool v) override { enabled_ = v; system_.TimerChanged(*this); }
  bool Running() const { return enabled_ && interval_ > 0; }
  SimNode* owner() const { return owner_; }
  uint64_t due = 0;
  bool firing = false;
  uint64_t order = 0;

 private:
  SimWindowSystem& system_;
  std::u16string name_;
  SimNode* owner_;
  int32_t interval_ = 0;
  bool enabled_ = true;
};

class SimMenu final : public platform::ui::Menu {
 public:
  SimMenu(std::u16string name, std::u16string caption) : name_(std::move(name)), caption_(std::move(caption)) {}
  std::u16string Name() const override { return name_; }
  std::u16string Caption() const override { return caption_; }
  void SetCaption(std::u16string_view text) override { caption_ = text; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool v) override { visible_ = v; }
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool v) override { enabled_ = v; }
  bool Checked() const override { return checked_; }
  void SetChecked(bool v) override { checked_ = v; }
  platform::ui::Menu& AddItem(std::u16string_view name, std::u16string_view caption) override {
    items_.push_back(std::make_unique<SimMenu>(std::u16string(name), std::u16string(caption)));
    return *items_.back();
  }
  std::vector<platform::ui::Menu*> Items() const override {
    std::vector<platform::ui::Menu*> out;
    for (auto& i : items_) out.push_back(i.get());
    return out;
  }
  SimMenu* Find(std::u16string_view name);

 private:
  std::u16string name_;
  std::u16string caption_;
  bool visible_ = true;
  bool enabled_ = true;
  bool checked_ = false;
  std::vector<std::unique_ptr<SimMenu>> items_;
};

class SimImageList final : public platform::ui::ImageList {
 public:
  explicit SimImageList(std::u16string name) : name_(std::move(name)) {}
  std::u16string Name() const override { return name_; }
  int32_t ImageWidth() const override { return w_; }
  int32_t ImageHeight() const override { return h_; }
  void SetImageSize(int32_t width, int32_t height) override { w_ = width; h_ = height; }
  int32_t Add(const platform::Picture& p, std::u16string_view key) override;
  int32_t Count() const override { return static_cast<int32_t>(images_.size()); }
  platform::Picture Item(int32_t number) const override;
  void Clear() override { images_.clear(); }

 private:
  std::u16string name_;
  int32_t w_ = 16;
  int32_t h_ = 16;
  std::vector<std::pair<std::u16string, platform::Picture>> images_;
};

class SimLabel final : public SimWindow<platform::ui::Label> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  SimLabel(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i) : SimWindow(s, u"Label", true, f, std::move(n), i) {
    tabStop_ = false;
  }
  char16_t AccessKey() const override;
  std::u16string Caption() const override { return caption; }
  void SetCaption(std::u16string_view text) override;
  bool AutoSize() const override { return autoSize_; }
  void SetAutoSize(bool v) override { autoSize_ = v; Fit(); }
  bool Transparent() const override { return transparent_; }
  void SetTransparent(bool v) override { transparent_ = v; }
  int16_t Alignment() const override { return align_; }
  void SetAlignment(int16_t v) override { align_ = v; }
  bool WordWrap() const override { return wrap_; }
  void SetWordWrap(bool v) override { wrap_ = v; }

 private:
  void Fit();
  bool autoSize_ = false;
  bool transparent_ = false;
  int16_t align_ = 0;
  bool wrap_ = false;
};

// The kept image of a picture box or a user control.
class KeptImage {
 public:
  explicit KeptImage(SimWindowSystem& system) : system_(system) {}
  platform::Surface& Get(int32_t width, int32_t height, platform::ColorRef back);
  void Resize(int32_t width, int32_t height);
  void Cls(platform::ColorRef back, const platform::Picture& picture);
  platform::Picture Snapshot(int32_t width, int32_t height, platform::ColorRef back);
  bool exists() const { return surface_ != nullptr; }
  const platform::Surface* kept() const { return surface_.get(); }

 private:
  SimWindowSystem& system_;
  std::unique_ptr<platform::Surface> surface_;
};

class SimPictureBox final : public SimWindow<platform::ui::PictureBox> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  platform::ui::PixelRect NonClient() const override;
  SimPictureBox(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i)
      : SimWindow(s, u"PictureBox", false, f, std::move(n), i), image_(s) {}
  bool CanTakeFocus() const override { return true; }
  bool AutoRedraw() const override { return autoRedraw_; }
  void SetAutoRedraw(bool v) override { autoRedraw_ = v; }
  bool AutoSize() const override { return autoSize_; }
  void SetAutoSize(bool v) override;
  platform::ui::BorderStyle GetBorderStyle() const override { return border_; }
  void SetBorderStyle(platform::ui::BorderStyle s) override {
    border_ = s;
    OnResized();
  }
  platform::Picture GetPicture() const override { return picture_; }
  void SetPicture(const platform::Picture& p) override;
  platform::Surface& surface() override;
  platform::Picture Image() override;
  void Cls() override;
  void SetBackColor(platform::ColorRef c) override;
  void OnResized() override;

 private:
  KeptImage image_;
  bool autoRedraw_ = false;
  bool autoSize_ = false;
  platform::ui::BorderStyle border_ = platform::ui::BorderStyle::kFixedSingle;
  platform::Picture picture_;
};

class SimImageBox final : public SimWindow<platform::ui::ImageBox> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  SimImageBox(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i) : SimWindow(s, u"Image", true, f, std::move(n), i) {
    tabStop_ = false;
  }
  platform::Picture GetPicture() const override { return picture_; }
  void SetPicture(const platform::Picture& p) override;
  bool Stretch() const override { return stretch_; }
  void SetStretch(bool v) override { stretch_ = v; }

 private:
  platform::Picture picture_;
  bool stretch_ = false;
};

class SimFrame final : public SimWindow<platform::ui::Frame> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  SimFrame(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i) : SimWindow(s, u"Frame", false, f, std::move(n), i) {
    tabStop_ = false;
  }
  std::u16string Caption() const override { return caption; }
  void SetCaption(std::u16string_view text) override { caption = text; }
};

class SimShape final : public SimWindow<platform::ui::Shape> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  SimShape(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i) : SimWindow(s, u"Shape", true, f, std::move(n), i) {
    tabStop_ = false;
  }
  int16_t Kind() const override { return kind_; }
  void SetKind(int16_t v) override { kind_ = v; }
  platform::ColorRef BorderColor() const override { return borderColor_; }
  void SetBorderColor(platform::ColorRef c) override { borderColor_ = c; }
  int16_t BorderStyleValue() const override { return borderStyle_; }
  void SetBorderStyleValue(int16_t v) override { borderStyle_ = v; }
  int16_t BorderWidth() const override { return borderWidth_; }
  void SetBorderWidth(int16_t v) override { borderWidth_ = v; }
  int16_t FillStyle() const override { return fillStyle_; }
  void SetFillStyle(int16_t v) override { fillStyle_ = v; }
  platform::ColorRef FillColor() const override { return fillColor_; }
  void SetFillColor(platform::ColorRef c) override { fillColor_ = c; }

 private:
  int16_t kind_ = 0;
  platform::ColorRef borderColor_ = 0;
  int16_t borderStyle_ = 1;
  int16_t borderWidth_ = 1;
  int16_t fillStyle_ = 1;
  platform::ColorRef fillColor_ = 0;
};

class SimLine final : public SimWindow<platform::ui::Line> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  SimLine(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i) : SimWindow(s, u"Line", true, f, std::move(n), i) {
    tabStop_ = false;
  }
  double X1() const override { return FromPx(x1_); }
  double Y1() const override { return FromPx(y1_); }
  double X2() const override { return FromPx(x2_); }
  double Y2() const override { return FromPx(y2_); }
  void SetEnds(double x1, double y1, double x2, double y2) override;
  platform::ColorRef BorderColor() const override { return color_; }
  void SetBorderColor(platform::ColorRef c) override { color_ = c; }
  int16_t BorderWidth() const override { return width_; }
  void SetBorderWidth(int16_t v) override { width_ = v; }
  platform::ui::PixelPoint Start() const { return {x1_, y1_}; }
  platform::ui::PixelPoint End() const { return {x2_, y2_}; }

 private:
  int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  platform::ColorRef color_ = 0;
  int16_t width_ = 1;
};

class SimTextField final : public SimWindow<platform::ui::TextField> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  platform::ui::PixelRect NonClient() const override;
  SimTextField(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i, bool multiLine)
      : SimWindow(s, u"TextBox", false, f, std::move(n), i), multiLine_(multiLine) {
    backColor_ = 0xFFFFFF;
    foreColor_ = 0;
  }
  bool CanTakeFocus() const override { return true; }
  void OnKeyDown(int32_t vk, int16_t shift) override;
  void OnChar(char16_t ch) override;

  bool MultiLine() const override { return multiLine_; }
  std::u16string Text() const override { return text_; }
  void SetText(std::u16string_view text) override;
  int32_t SelStart() const override { return selStart_; }
  void SetSelStart(int32_t v) override;
  int32_t SelLength() const override { return selLength_; }
  void SetSelLength(int32_t v) override;
  std::u16string SelText() const override { return text_.substr(selStart_, selLength_); }
  void SetSelText(std::u16string_view text) override;
  bool Locked() const override { return locked_; }
  void SetLocked(bool v) override { locked_ = v; }
  int32_t MaxLength() const override { return maxLength_; }
  void SetMaxLength(int32_t v) override { maxLength_ = v; }
  bool HasBorder() const override { return border_; }
  void SetHasBorder(bool v) override { border_ = v; }

 private:
  void Replace(std::u16string_view text);
  bool multiLine_;
  std::u16string text_;
  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
  bool locked_ = false;
  int32_t maxLength_ = 0;
  bool border_ = true;
};

class SimComboBox final : public SimWindow<platform::ui::ComboBox> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  SimComboBox(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i)
      : SimWindow(s, u"ComboBox", false, f, std::move(n), i) {
    backColor_ = 0xFFFFFF;
  }
  bool CanTakeFocus() const override { return true; }
  intptr_t DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void OnKeyDown(int32_t vk, int16_t shift) override;

  void AddItem(std::u16string_view item, std::optional<int32_t> index) override;
  void RemoveItem(int32_t index) override;
  void Clear() override;
  int32_t ListCount() const override { return static_cast<int32_t>(items_.size()); }
  std::u16string List(int32_t index) const override;
  int32_t ItemData(int32_t index) const override;
  void SetItemData(int32_t index, int32_t value) override;
  int32_t ListIndex() const override { return listIndex_; }
  void SetListIndex(int32_t index) override;
  std::u16string Text() const override { return listIndex_ >= 0 ? items_[listIndex_].first : std::u16string(); }
  bool DroppedDown() const override { return dropped_; }

 private:
  void CheckIndex(int32_t index) const;
  std::vector<std::pair<std::u16string, int32_t>> items_;
  int32_t listIndex_ = -1;
  bool dropped_ = false;
};

class SimTreeView final : public SimWindow<platform::ui::TreeView> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  platform::ui::PixelRect NonClient() const override;
  SimTreeView(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i)
      : SimWindow(s, u"TreeView", false, f, std::move(n), i) {
    backColor_ = 0xFFFFFF;
  }
  bool CanTakeFocus() const override { return true; }
  int32_t AddNode(int32_t parentIndex, std::u16string_view key, std::u16string_view text, int32_t image,
                  int32_t selectedImage) override;
  void RemoveNode(int32_t index) override;
  void Clear() override;
  int32_t NodeCount() const override { return static_cast<int32_t>(nodes_.size()); }
  std::u16string NodeText(int32_t index) const override { return At(index).text; }
  void SetNodeText(int32_t index, std::u16string_view text) override { At(index).text = text; }
  std::u16string NodeKey(int32_t index) const override { return At(index).key; }
  int32_t NodeParent(int32_t index) const override;
  bool NodeExpanded(int32_t index) const override { return At(index).expanded; }
  void SetNodeExpanded(int32_t index, bool v) override { At(index).expanded = v; }
  int32_t NodeImage(int32_t index) const override { return At(index).image; }
  int32_t SelectedIndex() const override;
  void SetSelectedIndex(int32_t index) override;
  void StartLabelEdit() override;
  bool Editing() const override { return editing_; }
  void SetImageList(platform::ui::ImageList* list) override { images_ = list; }
  platform::ui::ImageList* GetImageList() const override { return images_; }
  bool HasBorder() const override { return border_; }
  void SetHasBorder(bool v) override { border_ = v; }

  // The user clicks a node: it becomes selected and NodeClick is raised.
  void UserClickNode(int32_t index);
  // The user ends the label edit that StartLabelEdit began (nullopt: Esc).
  void UserEndLabelEdit(std::optional<std::u16string> text);

 private:
  struct TreeNode {
    uint64_t id;
    uint64_t parent;  // 0 for a root node
    std::u16string key;
    std::u16string text;
    int32_t image;
    int32_t selectedImage;
    bool expanded = false;
  };
  TreeNode& At(int32_t index);
  const TreeNode& At(int32_t index) const;
  std::vector<TreeNode> nodes_;
  uint64_t nextId_ = 1;
  uint64_t selected_ = 0;
  bool editing_ = false;
  platform::ui::ImageList* images_ = nullptr;
  bool border_ = true;
};

class SimUserControl final : public SimWindow<platform::ui::UserControl> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  SimUserControl(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i, std::u16string className)
      : SimWindow(s, std::move(className), false, f, std::move(n), i), image_(s) {}
  bool CanTakeFocus() const override { return canFocus_; }
  char16_t AccessKey() const override { return accessKeys_.empty() ? 0 : accessKeys_[0]; }
  void SetCanGetFocus(bool v) { canFocus_ = v; }

  void LoadProperties(const platform::ui::PropertyBag* layout) override;
  platform::ui::PropertyBag SaveProperties() override;
  void PropertyChanged(std::u16string_view propertyName) override;
  void RaiseEvent(std::u16string_view eventName, std::vector<platform::ui::PropValue>& args) override;
  using platform::ui::UserControl::RaiseEvent;
  platform::ui::AmbientProperties Ambient() const override;
  std::u16string AccessKeys() const override { return accessKeys_; }
  void SetAccessKeys(std::u16string_view keys) override { accessKeys_ = keys; }
  bool AutoRedraw() const override { return autoRedraw_; }
  void SetAutoRedraw(bool v) override { autoRedraw_ = v; }
  platform::Surface& surface() override;
  platform::Picture Image() override;
  void Cls() override;
  void OnResized() override;

  // Properties reported changed since the layout was last saved.
  const std::vector<std::u16string>& ChangedProperties() const { return changed_; }

 private:
  KeptImage image_;
  bool canFocus_ = true;
  bool autoRedraw_ = true;
  std::u16string accessKeys_;
  std::vector<std::u16string> changed_;
};

class SimRichTextBox final : public SimWindow<platform::ui::RichTextBox> {
 public:
  void Paint(platform::Surface& target, int32_t x, int32_t y) override;
  platform::ui::PixelRect NonClient() const override;
  SimRichTextBox(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i);
  ~SimRichTextBox() override;
  bool CanTakeFocus() const override { return true; }
  intptr_t DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void OnKeyDown(int32_t vk, int16_t shift) override;
  void OnChar(char16_t ch) override;

  std::u16string Text() const override;
  void SetText(std::u16string_view text) override;
  std::string TextRTF() const override;
  void SetTextRTF(std::string_view rtf) override;
  int32_t SelStart() const override { return selStart_; }
  void SetSelStart(int32_t v) override;
  int32_t SelLength() const override { return selLength_; }
  void SetSelLength(int32_t v) override;
  std::u16string SelText() const override;
  void SetSelText(std::u16string_view text) override;
  std::string SelRTF() const override;
  void SetSelRTF(std::string_view rtf) override;
  std::optional<int32_t> SelCharOffset() const override;
  void SetSelCharOffset(int32_t twips) override;
  std::optional<double> SelFontSize() const override;
  void SetSelFontSize(double points) override;
  std::optional<std::u16string> SelFontName() const override;
  void SetSelFontName(std::u16string_view name) override;
  std::optional<bool> SelBold() const override;
  void SetSelBold(bool v) override;
  std::optional<platform::ColorRef> SelColor() const override;
  void SetSelColor(platform::ColorRef c) override;
  bool Locked() const override { return locked_; }
  void SetLocked(bool v) override { locked_ = v; }
  bool HasBorder() const override { return border_; }
  void SetHasBorder(bool v) override { border_ = v; }
  bool ScrollBars() const override { return scrollBars_; }
  void SetScrollBars(bool v) override { scrollBars_ = v; }

  void SetFont(const platform::Font& f) override;

  struct Model;

 private:
  void Changed();
  void Replace(int32_t start, int32_t length, const RichText& part);
  void ApplyFormat(const std::function<void(CharFormat&)>& change);
  std::unique_ptr<Model> model_;
  int32_t selStart_ = 0;
  int32_t selLength_ = 0;
  bool locked_ = false;
  bool border_ = true;
  bool scrollBars_ = false;
};

}  // namespace tarnwick::sim
