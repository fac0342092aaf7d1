#include <algorithm>

#include "base/error.h"
#include "base/text.h"
#include "platform/sim/ui/SimRenderer.h"
#include "platform/sim/ui/SimWidgets.h"

namespace tarnwick::sim {

using namespace platform::ui;

// Text with a format per character; RTF goes through the rich-text codec once it is wired in.
struct SimRichTextBox::Model {
  struct Fmt {
    std::u16string font = u"宋体";
    double size = 9;
    int32_t offset = 0;
    bool bold = false;
    platform::ColorRef color = 0;
    bool operator==(const Fmt&) const = default;
  };
  std::u16string text;
  std::vector<Fmt> fmts;
  Fmt typing;  // what the caret types with
};

SimRichTextBox::SimRichTextBox(SimWindowSystem& s, SimForm* f, std::u16string n, int32_t i)
    : SimWindow(s, u"RichTextWndClass", false, f, std::move(n), i), model_(std::make_unique<Model>()) {
  backColor_ = 0xFFFFFF;
  foreColor_ = 0;
}

SimRichTextBox::~SimRichTextBox() = default;

void SimRichTextBox::Changed() {
  if (Change) Change();
}

std::u16string SimRichTextBox::Text() const { return model_->text; }

void SimRichTextBox::SetText(std::u16string_view text) {
  model_->text = text;
  model_->fmts.assign(text.size(), model_->typing);
  selStart_ = 0;
  selLength_ = 0;
  Changed();
}

std::string SimRichTextBox::TextRTF() const {
  throw PlatformError(kErrObjectNotSet, "rich text: the RTF codec is not wired in");
}
void SimRichTextBox::SetTextRTF(std::string_view) {
  throw PlatformError(kErrObjectNotSet, "rich text: the RTF codec is not wired in");
}
std::string SimRichTextBox::SelRTF() const {
  throw PlatformError(kErrObjectNotSet, "rich text: the RTF codec is not wired in");
}
void SimRichTextBox::SetSelRTF(std::string_view) {
  throw PlatformError(kErrObjectNotSet, "rich text: the RTF codec is not wired in");
}

void SimRichTextBox::SetSelStart(int32_t v) {
  selStart_ = std::clamp(v, 0, static_cast<int32_t>(model_->text.size()));
  selLength_ = 0;
  if (selStart_ > 0) model_->typing = model_->fmts[static_cast<size_t>(selStart_ - 1)];
}

void SimRichTextBox::SetSelLength(int32_t v) {
  selLength_ = std::clamp(v, 0, static_cast<int32_t>(model_->text.size()) - selStart_);
}

std::u16string SimRichTextBox::SelText() const { return model_->text.substr(selStart_, selLength_); }

void SimRichTextBox::SetSelText(std::u16string_view text) {
  auto at = static_cast<size_t>(selStart_);
  model_->text.replace(at, static_cast<size_t>(selLength_), text);
  model_->fmts.erase(model_->fmts.begin() + selStart_, model_->fmts.begin() + selStart_ + selLength_);
  model_->fmts.insert(model_->fmts.begin() + selStart_, text.size(), model_->typing);
  selStart_ += static_cast<int32_t>(text.size());
  selLength_ = 0;
  Changed();
}

namespace {
template <class T, class Get>
std::optional<T> Common(const std::vector<SimRichTextBox::Model::Fmt>& fmts, const SimRichTextBox::Model::Fmt& typing,
                        int32_t start, int32_t length, Get get) {
  if (length == 0) return get(start > 0 ? fmts[static_cast<size_t>(start - 1)] : typing);
  T first = get(fmts[static_cast<size_t>(start)]);
  for (int32_t i = start + 1; i < start + length; ++i)
    if (!(get(fmts[static_cast<size_t>(i)]) == first)) return std::nullopt;
  return first;
}
}  // namespace

#define RICH_SEL_PROPERTY(Type, Getter, Setter, Member, ArgType)                                                 \
  std::optional<Type> SimRichTextBox::Getter() const {                                                          \
    return Common<Type>(model_->fmts, model_->typing, selStart_, selLength_,                                    \
                        [](const Model::Fmt& f) { return static_cast<Type>(f.Member); });                       \
  }                                                                                                             \
  void SimRichTextBox::Setter(ArgType v) {                                                                      \
    if (selLength_ == 0) model_->typing.Member = v;                                                             \
    for (int32_t i = selStart_; i < selStart_ + selLength_; ++i) model_->fmts[static_cast<size_t>(i)].Member = v; \
  }

RICH_SEL_PROPERTY(int32_t, SelCharOffset, SetSelCharOffset, offset, int32_t)
RICH_SEL_PROPERTY(double, SelFontSize, SetSelFontSize, size, double)
RICH_SEL_PROPERTY(std::u16string, SelFontName, SetSelFontName, font, std::u16string_view)
RICH_SEL_PROPERTY(bool, SelBold, SetSelBold, bold, bool)
RICH_SEL_PROPERTY(platform::ColorRef, SelColor, SetSelColor, color, platform::ColorRef)
#undef RICH_SEL_PROPERTY

intptr_t SimRichTextBox::DefaultProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == msg::kCopy) {
    auto& clip = system_.clipboard();
    clip.Clear();
    clip.SetText(SelText());
    return 0;
  }
  if (message == msg::kPaste) {
    if (locked_) return 0;
    auto text = system_.clipboard().GetText();
    if (text) SetSelText(*text);
    return 0;
  }
  return SimNode::DefaultProc(message, wParam, lParam);
}

void SimRichTextBox::OnKeyDown(int32_t vkCode, int16_t /*shift*/) {
  int32_t len = static_cast<int32_t>(model_->text.size());
  switch (vkCode) {
    case vk::kLeft: SetSelStart(selStart_ - 1); break;
    case vk::kRight: SetSelStart(selStart_ + selLength_ + (selLength_ > 0 ? 0 : 1)); break;
    case vk::kHome: SetSelStart(0); break;
    case vk::kEnd: SetSelStart(len); break;
    case vk::kDelete:
      if (locked_) break;
      if (selLength_ == 0 && selStart_ < len) selLength_ = 1;
      if (selLength_ > 0) SetSelText(u"");
      break;
    default: break;
  }
}

void SimRichTextBox::OnChar(char16_t ch) {
  if (locked_) return;
  if (ch == u'\b') {
    if (selLength_ == 0 && selStart_ > 0) {
      --selStart_;
      selLength_ = 1;
    }
    if (selLength_ > 0) SetSelText(u"");
  } else if (ch == u'\r' || ch >= 32) {
    SetSelText(std::u16string(1, ch));
  }
}

void SimRichTextBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  platform::RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, SimRenderer::Color(*this, backColor_));
  platform::ui::PixelRect nc = NonClient();
  SimRenderer::TextLines(s, model_->text, {r.left + nc.left + 1, r.top + nc.top + 1, r.right - nc.right, r.bottom - nc.bottom},
                         font_, SimRenderer::Color(*this, foreColor_));
  if (border_) SimRenderer::SunkenEdge(s, r);
}

}  // namespace tarnwick::sim
