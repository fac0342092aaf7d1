#include "platform/sim/ui/SimRenderer.h"

#include <algorithm>
#include <fstream>

#include "base/error.h"
#include "platform/canvas/AccessText.h"
#include "platform/canvas/Graphics.h"
#include "platform/sim/ui/SimForm.h"
#include "platform/sim/ui/SimWidgets.h"

namespace tarnwick::sim {

using platform::RectI;
using namespace platform::ui;

namespace {

platform::ColorRef SysColor(int32_t index) { return static_cast<platform::ColorRef>(0x80000000u | index); }

// The width of the drop-down button and of a scroll bar.
constexpr int32_t kScrollWidth = 17;

RectI Inset(const RectI& r, int32_t d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }

RectI Intersect(const RectI& a, const RectI& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace

// ---------------------------------------------------------------- composing

platform::ColorRef SimRenderer::Color(SimNode& node, platform::ColorRef c) {
  platform::Canvas* canvas = node.system().canvas();
  platform::ColorRef t = canvas ? canvas->TranslateColor(c) : c;
  return t == platform::kInvalidColor ? 0 : t;
}

void SimRenderer::SunkenEdge(platform::Surface& s, const RectI& r) { s.DrawEdge(r, platform::kEdgeSunken, platform::kBfRect); }

void SimRenderer::TextLines(platform::Surface& s, std::u16string_view text, const RectI& r, const platform::Font& font,
                            platform::ColorRef color, int16_t align, bool noPrefix) {
  int32_t lineHeight = std::max(1, s.TextExtent(u"Ag", font).cy);
  int32_t flags = platform::kDtSingleLine | (noPrefix ? platform::kDtNoPrefix : 0) |
                  (align == 1 ? platform::kDtRight : align == 2 ? platform::kDtCenter : platform::kDtLeft);
  int32_t y = r.top;
  size_t start = 0;
  while (start <= text.size() && y < r.bottom) {
    size_t end = text.find_first_of(u"\r\n", start);
    std::u16string_view line = text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
    if (!line.empty()) s.DrawText(line, {r.left, y, r.right, std::min(r.bottom, y + lineHeight)}, font, color, flags);
    y += lineHeight;
    if (end == std::u16string_view::npos) break;
    start = end + (text.substr(end, 2) == u"\r\n" ? 2 : 1);
  }
}

std::unique_ptr<platform::Surface> SimRenderer::RenderWindowed(SimNode& node) {
  int32_t w = std::max(1, node.rect.Width());
  int32_t h = std::max(1, node.rect.Height());
  Window* win = node.AsWindow();
  auto surface = canvas_.CreateSurface(w, h, win ? Color(node, win->BackColor()) : 0xFFFFFF);
  node.Paint(*surface, 0, 0);
  PixelRect nc = node.NonClient();
  RectI client{nc.left, nc.top, w - nc.right, h - nc.bottom};
  // Windowless controls lie on their container's face, under every child window.
  for (auto it = node.children.rbegin(); it != node.children.rend(); ++it)
    if ((*it)->windowless() && (*it)->visible) (*it)->Paint(*surface, client.left + (*it)->rect.left, client.top + (*it)->rect.top);
  for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
    SimNode* c = *it;
    if (c->windowless() || !c->visible) continue;
    RectI place{client.left + c->rect.left, client.top + c->rect.top, client.left + c->rect.right,
                client.top + c->rect.bottom};
    RectI shown = Intersect(place, client);
    if (shown.IsEmpty()) continue;
    auto child = RenderWindowed(*c);
    surface->BitBlt(shown.left, shown.top, shown.Width(), shown.Height(), *child, shown.left - place.left,
                    shown.top - place.top);
  }
  return surface;
}

platform::Image SimRenderer::Render(SimNode& node) { return RenderWindowed(node)->GetImage(); }

void SimRenderer::SavePng(SimNode& node, const std::filesystem::path& file) {
  std::string png = canvas_.EncodePng(Render(node));
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) throw PlatformError(kErrPathAccess, "cannot write " + file.string());
}

// ---------------------------------------------------------------- forms

void SimForm::Paint(platform::Surface& s, int32_t x, int32_t y) {
  int32_t w = rect.Width(), h = rect.Height();
  PixelRect nc = NonClient();
  s.FillRect({x, y, x + w, y + h}, SimRenderer::Color(*this, backColor_));
  if (!picture_.IsEmpty()) s.DrawPicture(picture_, x + nc.left, y + nc.top);
  if (border_ == BorderStyle::kNone) return;
  s.FillRect({x, y, x + w, y + nc.top}, SimRenderer::Color(*this, SysColor(platform::kColorBtnFace)));
  s.DrawEdge({x, y, x + w, y + h}, platform::kEdgeRaised, platform::kBfRect);
  bool active = system_.GetForegroundWindow() == hwnd_ && hwnd_ != 0;
  RectI bar{x + 3, y + 3, x + w - 3, y + nc.top - 1};
  s.GradientFillV(bar,
                  SimRenderer::Color(*this, SysColor(active ? platform::kColorActiveCaption : platform::kColorInactiveCaption)),
                  SimRenderer::Color(*this, SysColor(active ? platform::kColorGradientActiveCaption
                                                            : platform::kColorGradientInactiveCaption)));
  int32_t textLeft = bar.left + 4;
  int32_t barHeight = bar.Height();
  if (smallIcon && !smallIcon->IsEmpty()) {
    s.DrawPicture(*smallIcon, bar.left + 2, bar.top + (barHeight - 16) / 2, 16, 16);
    textLeft += 18;
  }
  // The close box, the only caption button of these windows.
  int32_t box = std::max(8, barHeight - 6);
  RectI close{bar.right - 2 - box - 2, bar.top + (barHeight - box) / 2, bar.right - 2, bar.top + (barHeight - box) / 2 + box};
  s.DrawEdge(close, platform::kEdgeRaised, platform::kBfRect | platform::kBfMiddle);
  platform::ColorRef ink = SimRenderer::Color(*this, SysColor(platform::kColorBtnText));
  int32_t d = box / 4 + 1;
  for (int32_t t = 0; t < 2; ++t) {
    s.Line(close.left + d + t, close.top + d, close.right - d + t, close.bottom - d, ink);
    s.Line(close.right - d - 1 + t, close.top + d, close.left + d - 1 + t, close.bottom - d, ink);
  }
  platform::Font captionFont = font_;
  captionFont.bold = true;
  s.DrawText(caption, {textLeft, bar.top, close.left - 2, bar.bottom}, captionFont,
             SimRenderer::Color(*this, SysColor(active ? platform::kColorCaptionText : platform::kColorInactiveCaptionText)),
             platform::kDtSingleLine | platform::kDtVCenter | platform::kDtNoPrefix);
}

// ---------------------------------------------------------------- windowless controls

void SimLabel::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  if (!transparent_) s.FillRect(r, SimRenderer::Color(*this, backColor_));
  platform::ColorRef ink = SimRenderer::Color(*this, enabled ? foreColor_ : SysColor(platform::kColorGrayText));
  SimRenderer::TextLines(s, caption, r, font_, ink, align_, false);
}

void SimImageBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  if (stretch_) s.DrawPicture(picture_, x, y, rect.Width(), rect.Height());
  else s.DrawPicture(picture_, x, y);
}

void SimShape::Paint(platform::Surface& s, int32_t x, int32_t y) {
  int32_t w = rect.Width(), h = rect.Height();
  // Kinds 1, 3 and 5 (square, circle, rounded square) keep equal sides, centred.
  if (kind_ == 1 || kind_ == 3 || kind_ == 5) {
    int32_t side = std::min(w, h);
    x += (w - side) / 2;
    y += (h - side) / 2;
    w = h = side;
  }
  RectI box{x, y, x + w, y + h};
  bool fill = fillStyle_ == 0;
  bool border = borderStyle_ != 0;
  int32_t bw = std::max<int32_t>(1, borderWidth_);
  platform::ColorRef fillColor = SimRenderer::Color(*this, fillColor_);
  platform::ColorRef line = SimRenderer::Color(*this, borderColor_);
  if (kind_ == 2 || kind_ == 3) {
    auto g = s.CreateGraphics();
    if (fill) g->FillEllipse({platform::ArgbOf(fillColor)}, {float(x), float(y), float(w - 1), float(h - 1)});
    if (border) {
      float inset = (bw - 1) / 2.0f;
      g->DrawEllipse({platform::ArgbOf(line), float(bw)},
                     {x + inset, y + inset, w - 1 - 2 * inset, h - 1 - 2 * inset});
    }
    return;
  }
  if (fill) s.FillRect(box, fillColor);
  if (border)
    for (int32_t i = 0; i < bw && !Inset(box, i).IsEmpty(); ++i) s.FrameRect(Inset(box, i), line);
}

void SimLine::Paint(platform::Surface& s, int32_t x, int32_t y) {
  int32_t ox = x - rect.left, oy = y - rect.top;
  platform::ColorRef c = SimRenderer::Color(*this, color_);
  if (width_ <= 1) {
    s.Line(ox + x1_, oy + y1_, ox + x2_, oy + y2_, c);
    s.SetPixel(ox + x2_, oy + y2_, c);  // the forms engine draws a line's last point too
    return;
  }
  auto g = s.CreateGraphics();
  g->DrawLine({platform::ArgbOf(c), float(width_)}, float(ox + x1_), float(oy + y1_), float(ox + x2_), float(oy + y2_));
}

// ---------------------------------------------------------------- windows

PixelRect SimPictureBox::NonClient() const {
  return border_ == BorderStyle::kNone ? PixelRect{} : PixelRect{2, 2, 2, 2};
}

void SimPictureBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, SimRenderer::Color(*this, backColor_));
  PixelRect nc = NonClient();
  if (const platform::Surface* kept = image_.kept()) {
    PixelRect c = ClientSize();
    s.BitBlt(x + nc.left, y + nc.top, c.Width(), c.Height(), *kept, 0, 0);
  } else if (!picture_.IsEmpty()) {
    s.DrawPicture(picture_, x + nc.left, y + nc.top);
  }
  if (border_ != BorderStyle::kNone) SimRenderer::SunkenEdge(s, r);
}

void SimUserControl::Paint(platform::Surface& s, int32_t x, int32_t y) {
  s.FillRect({x, y, x + rect.Width(), y + rect.Height()}, SimRenderer::Color(*this, backColor_));
  if (const platform::Surface* kept = image_.kept()) {
    PixelRect c = ClientSize();
    s.BitBlt(x, y, c.Width(), c.Height(), *kept, 0, 0);
  }
}

void SimFrame::Paint(platform::Surface& s, int32_t x, int32_t y) {
  int32_t w = rect.Width(), h = rect.Height();
  platform::ColorRef back = SimRenderer::Color(*this, backColor_);
  s.FillRect({x, y, x + w, y + h}, back);
  int32_t th = s.TextExtent(u"Ag", font_).cy;
  s.DrawEdge({x, y + th / 2, x + w, y + h}, platform::kEdgeEtched, platform::kBfRect);
  if (caption.empty()) return;
  platform::AccessText shown = platform::ParseAccessText(caption);
  int32_t tw = s.TextExtent(shown.text, font_).cx;
  RectI label{x + 6, y, std::min(x + w - 2, x + 6 + tw + 4), y + th};
  s.FillRect(label, back);
  s.DrawText(caption, {label.left + 2, y, label.right, y + th}, font_,
             SimRenderer::Color(*this, enabled ? foreColor_ : SysColor(platform::kColorGrayText)), platform::kDtSingleLine);
}

PixelRect SimTextField::NonClient() const { return border_ ? PixelRect{2, 2, 2, 2} : PixelRect{}; }

void SimTextField::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, SimRenderer::Color(*this, backColor_));
  PixelRect nc = NonClient();
  RectI text{x + nc.left + 1, y + nc.top + 1, r.right - nc.right - 1, r.bottom - nc.bottom};
  platform::ColorRef ink = SimRenderer::Color(*this, enabled ? foreColor_ : SysColor(platform::kColorGrayText));
  SimRenderer::TextLines(s, text_, text, font_, ink);
  // The selection of a focused single-line field shows highlighted.
  if (!multiLine_ && selLength_ > 0 && HasFocus()) {
    int32_t left = text.left + s.TextExtent(std::u16string_view(text_).substr(0, selStart_), font_).cx;
    std::u16string_view sel = std::u16string_view(text_).substr(selStart_, selLength_);
    platform::SizeI size = s.TextExtent(sel, font_);
    RectI band{left, text.top, std::min(text.right, left + size.cx), std::min(text.bottom, text.top + size.cy)};
    s.FillRect(band, SimRenderer::Color(*this, SysColor(platform::kColorHighlight)));
    s.DrawText(sel, band, font_, SimRenderer::Color(*this, SysColor(platform::kColorHighlightText)),
               platform::kDtSingleLine | platform::kDtNoPrefix);
  }
  if (border_) SimRenderer::SunkenEdge(s, r);
}

void SimComboBox::Paint(platform::Surface& s, int32_t x, int32_t y) {
  int32_t w = rect.Width(), h = rect.Height();
  RectI r{x, y, x + w, y + h};
  s.FillRect(r, SimRenderer::Color(*this, backColor_));
  SimRenderer::SunkenEdge(s, r);
  int32_t bw = std::min(kScrollWidth - 1, std::max(0, w - 4));
  RectI button{r.right - 2 - bw, r.top + 2, r.right - 2, r.bottom - 2};
  s.DrawEdge(button, platform::kEdgeRaised, platform::kBfRect | platform::kBfMiddle);
  platform::ColorRef ink = SimRenderer::Color(*this, SysColor(enabled ? platform::kColorBtnText : platform::kColorGrayText));
  int32_t cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
  for (int32_t i = 0; i < 4; ++i) s.Line(cx - 3 + i, cy + i, cx + 4 - i, cy + i, ink);
  SimRenderer::TextLines(s, Text(), {r.left + 4, r.top + 2 + std::max(0, (h - 4 - s.TextExtent(u"Ag", font_).cy) / 2),
                                     button.left - 1, r.bottom - 2},
                         font_, SimRenderer::Color(*this, enabled ? foreColor_ : SysColor(platform::kColorGrayText)));
}

PixelRect SimTreeView::NonClient() const { return border_ ? PixelRect{2, 2, 2, 2} : PixelRect{}; }

void SimTreeView::Paint(platform::Surface& s, int32_t x, int32_t y) {
  RectI r{x, y, x + rect.Width(), y + rect.Height()};
  s.FillRect(r, SimRenderer::Color(*this, backColor_));
  PixelRect nc = NonClient();
  int32_t lineHeight = s.TextExtent(u"Ag", font_).cy;
  int32_t rowHeight = std::max(lineHeight, images_ ? images_->ImageHeight() : 0) + 2;
  int32_t top = y + nc.top + 1;
  // Rows in tree order, children of collapsed nodes hidden.
  std::function<void(uint64_t, int32_t)> rows = [&](uint64_t parent, int32_t depth) {
    for (size_t i = 0; i < nodes_.size() && top < r.bottom - nc.bottom; ++i) {
      const TreeNode& n = nodes_[i];
      if (n.parent != parent) continue;
      int32_t left = x + nc.left + 4 + depth * 19;
      if (images_ && n.image >= 1 && n.image <= images_->Count()) {
        int32_t iw = images_->ImageWidth(), ih = images_->ImageHeight();
        s.DrawPicture(images_->Item(n.id == selected_ && n.selectedImage >= 1 && n.selectedImage <= images_->Count()
                                        ? n.selectedImage
                                        : n.image),
                      left, top + (rowHeight - ih) / 2, iw, ih);
        left += iw + 3;
      }
      int32_t tw = s.TextExtent(n.text, font_).cx;
      RectI label{left, top, left + tw + 4, top + rowHeight};
      bool selected = n.id == selected_;
      if (selected) s.FillRect(label, SimRenderer::Color(*this, SysColor(platform::kColorHighlight)));
      s.DrawText(n.text, {label.left + 2, top, label.right, label.bottom}, font_,
                 SimRenderer::Color(*this, selected ? SysColor(platform::kColorHighlightText) : foreColor_),
                 platform::kDtSingleLine | platform::kDtVCenter | platform::kDtNoPrefix);
      top += rowHeight;
      if (n.expanded) rows(n.id, depth + 1);
    }
  };
  rows(0, 0);
  if (border_) SimRenderer::SunkenEdge(s, r);
}

PixelRect SimRichTextBox::NonClient() const { return border_ ? PixelRect{2, 2, 2, 2} : PixelRect{}; }

}  // namespace tarnwick::sim
