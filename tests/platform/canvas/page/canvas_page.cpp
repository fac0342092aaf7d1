// canvas_page [FILE]: renders one page of every canvas operation to a PNG (canvas_page.png by
// default), for a person to look at. The pixels that matter are checked by test_canvas.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/canvas/Region.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "tests/platform/canvas/page/PageIcon.h"

namespace tarnwick::platform {
namespace {

const Font kCaption{u"宋体", 9};

void Caption(Surface& s, int x, int y, std::u16string_view text) {
  s.TextOut(x, y, text, kCaption, Rgb(0, 0, 128));
}

// Sets each pixel of the region's bounding box that Contains accepts, so the paint shows the
// region's own membership test.
void PaintRegion(Surface& s, const Region& r, ColorRef color) {
  const RectI b = r.Bounds();
  for (int y = b.top; y < b.bottom; ++y)
    for (int x = b.left; x < b.right; ++x)
      if (r.Contains(x, y)) s.SetPixel(x, y, color);
}

// Draws a 760 by 560 page on the button-face system colour in four rows and returns it as PNG
// bytes; the JPEG in row 2 copies pixels already drawn, so the order of sections matters.
std::string RenderPage() {
  sim::SimCanvas canvas;
  auto page = canvas.CreateSurface(760, 560, canvas.SysColor(kColorBtnFace));
  page->Cls();

  // Row 1: GDI basics.
  Caption(*page, 10, 6, u"矩形、框、线（终点不画）");
  page->FillRect({10, 24, 60, 64}, Rgb(255, 255, 255));
  page->FrameRect({10, 24, 60, 64}, Rgb(0, 0, 0));
  // These lines run to x 130, whose end pixel the caption says is left undrawn; the third is
  // dotted.
  page->Line(70, 24, 130, 24, Rgb(255, 0, 0));
  page->Line(70, 30, 130, 60, Rgb(0, 128, 0));
  page->Line(70, 64, 130, 64, Rgb(0, 0, 0), PenStyle::kDot);
  for (int i = 0; i < 5; ++i) page->SetPixel(140 + 2 * i, 40, Rgb(0, 0, 0));

  Caption(*page, 170, 6, u"竖向渐变");
  page->GradientFillV({170, 24, 250, 64}, Rgb(211, 224, 247), Rgb(167, 197, 237));
  page->GradientFillV({255, 24, 335, 64}, Rgb(255, 244, 204), Rgb(255, 208, 145));

  Caption(*page, 350, 6, u"三维边框");
  page->DrawEdge({350, 24, 410, 48}, kEdgeRaised, kBfRect | kBfMiddle);
  page->DrawEdge({420, 24, 480, 48}, kEdgeSunken, kBfRect);
  page->DrawEdge({490, 24, 550, 48}, kBdrRaisedInner, kBfRect);
  // The labels start two pixels below the edges' top; the first holds an & mnemonic marker and the
  // second a doubled &&, to show how DrawText handles each.
  page->DrawText(u"确定(&O)", {350, 26, 410, 48}, kCaption, Rgb(0, 0, 0),
                 kDtSingleLine | kDtCenter | kDtVCenter);
  page->DrawText(u"A&&B", {420, 26, 480, 48}, kCaption, Rgb(0, 0, 0), kDtSingleLine | kDtCenter | kDtVCenter);

  Caption(*page, 570, 6, u"窗口区域（圆角 3、18）");
  PaintRegion(
      *page,
      [] {
        // Built at the origin, then offset into place; the lambda returns the finished region for
        // PaintRegion.
        Region r = Region::RoundRect(0, 0, 61, 25, 3, 3);
        r.Offset(570, 24);
        return r;
      }(),
      Rgb(0, 84, 227));
  PaintRegion(
      *page,
      [] {
        Region r = Region::RoundRect(0, 0, 81, 25, 18, 18);
        r.Offset(570, 54);
        return r;
      }(),
      Rgb(61, 149, 255));

  // Row 2: pictures.
  Caption(*page, 10, 96, u"图标（遮罩）、缩放、关键色、灰化");
  const Picture icon = Picture::FromIcon(Icon16());
  // The masked icon at its own 16 by 16, then stretched to 32 by 32; outside its circle Icon16's
  // pixels are 0.
  page->DrawPicture(icon, 10, 114);
  page->DrawPicture(icon, 34, 114, 32, 32);
  Image keyed(16, 16, 0xFFECE9D8);  // the key colour below
  for (int i = 0; i < 16; ++i) keyed.At(i, i) = keyed.At(15 - i, i) = 0xFF000000;
  // The ground 0xFFECE9D8 is Rgb(236, 233, 216), the key passed last, so only the black X drawn
  // over it is meant to show.
  page->DrawBitmapKeyed(Picture::FromBitmap(keyed), 76, 114, 16, 16, 0, 0, Rgb(236, 233, 216));
  page->DrawGreyedPicture(icon, 100, 114);
  // The same pixels greyed as a plain bitmap, beside the icon's greyed form.
  page->DrawGreyedPicture(Picture::FromBitmap(Icon16()), 124, 114);

  Caption(*page, 216, 96, u"区域：斜带、椭圆");
  PaintRegion(*page, Region::Polygon({{{202, 118}, {270, 150}, {264, 162}, {196, 130}}}), Rgb(200, 120, 0));
  PaintRegion(*page, Region::Ellipse(276, 114, 336, 164), Rgb(120, 0, 160));

  Caption(*page, 350, 96, u"图元文件（放大）与 JPEG");
  // A 40 by 20 recording of an antialiased ellipse and a red line; Finish makes it a Picture,
  // drawn at its own size and at three times.
  auto recorder = canvas.RecordMetafile(40, 20);
  recorder->graphics().SetSmoothingMode(SmoothingMode::kAntiAlias);
  recorder->graphics().DrawEllipse({0xFF000000, 1}, {2, 2, 36, 16});
  recorder->graphics().DrawLine({0xFFFF0000, 1}, 2, 10, 38, 10);
  const Picture meta = recorder->Finish();
  page->DrawPicture(meta, 350, 114, 40, 20);
  page->DrawPicture(meta, 400, 114, 120, 60);
  // The page's top-left 160 by 90, already drawn, goes through JPEG at quality 80 and back, then
  // is shown at the same size.
  const Picture jpeg = canvas.LoadPicture(canvas.EncodeJpeg(page->GetPixels({0, 0, 160, 90}), 80));
  page->DrawPicture(jpeg, 540, 114, 160, 90);

  // Row 3: GDI+ drawing as the drawing model does it.
  Caption(*page, 10, 216, u"GDI+：0.6 像素抗锯齿键、双键、箭头、多边形（奇偶）");
  {
    auto g = page->CreateGraphics();
    g->SetSmoothingMode(SmoothingMode::kAntiAlias);
    page->FillRect({10, 234, 740, 380}, Rgb(255, 255, 255));
    const Pen pen{0xFF000000, 0.6f};
    // A benzene-like ring: single and inner double bonds.
    for (int k = 0; k < 6; ++k) {
      // Six edges of a hexagon of radius 40 round (70, 306), from the top; edges 0, 2 and 4 get an
      // inner line at 0.82 of the radius, three double bonds.
      const double a0 = (k * 60 - 90) * 3.14159265 / 180, a1 = ((k + 1) * 60 - 90) * 3.14159265 / 180;
      const float x0 = 70 + 40 * std::cos(a0), y0 = 306 + 40 * std::sin(a0);
      const float x1 = 70 + 40 * std::cos(a1), y1 = 306 + 40 * std::sin(a1);
      g->DrawLine(pen, x0, y0, x1, y1);
      if (k % 2 == 0)
        g->DrawLine(pen, 70 + (x0 - 70) * 0.82f, 306 + (y0 - 306) * 0.82f, 70 + (x1 - 70) * 0.82f,
                    306 + (y1 - 306) * 0.82f);
    }
    // A bond ending in an arrowhead with its tip at (220, 300), filled then outlined.
    g->DrawLineI(pen, 140, 300, 220, 300);
    g->FillPolygon({0xFF000000}, {{212, 298}, {220, 300}, {212, 302}});
    g->DrawPolygon(pen, {{212, 298}, {220, 300}, {212, 302}});
    std::vector<PointF> star;
    for (int k = 0; k < 5; ++k) {
      const double a = (-90 + k * 144) * 3.14159265 / 180;
      star.push_back(
          {static_cast<float>(280 + 36 * std::cos(a)), static_cast<float>(306 + 36 * std::sin(a))});
    }
    g->FillPolygon({0xFF2060E0}, star);
    g->DrawRectangle({0xFF000000, 1}, {340, 270, 60, 70});
    g->FillRectangle({0xFFFFFEFF}, {345, 275, 50, 60});
    g->DrawEllipse(pen, {420, 270, 80, 70});
    g->DrawArc({0xFFC00000, 1.5f}, {520, 270, 90, 70}, 0, 90);
    // Clockwise from 0 through 90 is the lower right; from 180 back by 60 runs to 120, in the
    // lower left.
    g->DrawArc({0xFF0000C0, 1.5f}, {520, 270, 90, 70}, 180, -60);
    g->FillEllipse({0xFF000000}, {640, 300, 6, 6});
    g->DrawArc(pen, {625, 285, 36, 36}, 0, 360);
    // Handles as the collection draws them.
    for (const PointF p : {PointF{340, 270}, PointF{400, 340}}) {
      // Each handle is a 6 by 6 disc centred on a corner of the rectangle drawn at (340, 270).
      g->FillEllipse({0xFFFF0000}, {p.x - 3, p.y - 3, 6, 6});
      g->DrawEllipse(pen, {p.x - 3, p.y - 3, 6, 6});
    }
  }

  // Row 4: text.
  Caption(*page, 10, 392, u"文字：宋体、Times New Roman、Tahoma、Segoe UI、Arial；墨迹边界");
  page->FillRect({10, 410, 740, 550}, Rgb(255, 255, 255));
  int y = 414;
  for (const std::u16string family : {u"宋体", u"Times New Roman", u"Tahoma", u"Segoe UI", u"Arial"}) {
    page->TextOut(14, y, family + u"：化学 CH3COOH Na+ 0123", {family, 10.5f}, Rgb(0, 0, 0));
    y += 20;
  }
  page->TextOut(14, y, u"粗体 Bold", {u"宋体", 10.5f, FontUnit::kPoint, true}, Rgb(0, 0, 0));
  {
    auto g = page->CreateGraphics();
    g->SetTextRenderingHint(TextRenderingHint::kClearTypeGridFit);
    // 21.333 pixels is 16 points at 96 per inch (16 × 96 / 72); 19.2 is 14.4 points.
    const Font big{u"宋体", 21.333f, FontUnit::kPixel};
    const Font small{u"宋体", 19.2f, FontUnit::kPixel};
    // "CH3" as the label draws it: a lowered run 4 pixels down.
    const RectI ink1 = g->MeasureInkBounds(u"CH", big, {420, 430});
    // The layout box is 12 pixels wider than the ink, and the "3" begins at 421 plus the ink's
    // width.
    g->DrawString(u"CH", big, {420, 430, static_cast<float>(ink1.Width() + 12), 100}, {}, {0xFF000000});
    g->DrawString(u"3", small, {static_cast<float>(421 + ink1.Width()), 434, 30, 100}, {}, {0xFF000000});
    page->FrameRect({ink1.left, ink1.top, ink1.right, ink1.bottom}, Rgb(255, 0, 0));
    const RectI ink2 = g->MeasureInkBounds(u"H2SO4 化学", big, {500, 470});
    g->DrawString(u"H2SO4 化学", big, {500, 470, 0, 0}, {}, {0xFF000000});
    page->FrameRect({ink2.left, ink2.top, ink2.right, ink2.bottom}, Rgb(255, 0, 0));
  }

  return canvas.EncodePng(page->GetImage());
}

}  // namespace
}  // namespace tarnwick::platform

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "canvas_page.png";
  std::ofstream out(path, std::ios::binary);
  out << tarnwick::platform::RenderPage();
  // Closing before the check turns a failed open, write or flush into a stream error, which exits
  // with 1.
  out.close();
  if (!out) {
    std::fprintf(stderr, "canvas_page: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("canvas_page: %s\n", path.c_str());
  return 0;
}
