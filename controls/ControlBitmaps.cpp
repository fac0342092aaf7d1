#include "controls/ControlBitmaps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "base/vbnum.h"

namespace tarnwick::controls {

using platform::Argb;
using platform::Image;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Argb Px(int r, int g, int b) { return platform::MakeArgb(255, r, g, b); }

Argb Lerp(Argb a, Argb b, double t) {
  auto ch = [&](int s) {
    double v = ((a >> s) & 0xFF) + (static_cast<double>((b >> s) & 0xFF) - ((a >> s) & 0xFF)) * t;
    return static_cast<Argb>(std::clamp(static_cast<int>(v + 0.5), 0, 255)) << s;
  };
  return (a & 0xFF000000) | ch(16) | ch(8) | ch(0);
}

void Fill(Image& img, int x0, int y0, int x1, int y1, Argb c) {
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) img.At(x, y) = c;
}

void Frame(Image& img, int x0, int y0, int x1, int y1, Argb c) {
  for (int x = x0; x < x1; ++x) {
    img.At(x, y0) = c;
    img.At(x, y1 - 1) = c;
  }
  for (int y = y0; y < y1; ++y) {
    img.At(x0, y) = c;
    img.At(x1 - 1, y) = c;
  }
}

// A vertical ramp from top to bottom colour inside (x0, y0)-(x1, y1).
void RampV(Image& img, int x0, int y0, int x1, int y1, Argb top, Argb bottom) {
  for (int y = y0; y < y1; ++y) {
    double t = y1 - y0 > 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0;
    Fill(img, x0, y, x1, y + 1, Lerp(top, bottom, t));
  }
}

Image TabBackImage() {
  static constexpr int rows[25][3] = {
      {252, 251, 246}, {252, 251, 245}, {252, 251, 244}, {251, 250, 243}, {251, 250, 242},
      {251, 250, 241}, {250, 249, 240}, {250, 249, 239}, {250, 248, 238}, {249, 247, 237},
      {249, 247, 236}, {248, 246, 235}, {248, 246, 234}, {248, 246, 233}, {248, 245, 233},
      {248, 245, 232}, {248, 245, 231}, {247, 245, 230}, {247, 245, 230}, {247, 245, 229},
      {247, 244, 228}, {247, 244, 228}, {246, 243, 227}, {246, 243, 227}, {246, 243, 227}};
  Image img(2, 25);
  for (int y = 0; y < 25; ++y) Fill(img, 0, y, 2, y + 1, Px(rows[y][0], rows[y][1], rows[y][2]));
  return img;
}

// Drawn by rule at k screen pixels to each pixel of a 96-dpi screen: an edge at v of the 96-dpi
// grid lies at E(v), and frames stay thin lines, so the glyph grows with the screen and stays sharp.
struct Grid {
  double k = 1;
  int E(double v) const { return static_cast<int>(RoundHalfEven(v * k)); }
  int Line() const { return std::max(1, static_cast<int>(k)); }
  // A cell of the 96-dpi grid, filled.
  void Cell(Image& img, int x, int y, int w, int h, Argb c) const {
    Fill(img, E(x), E(y), E(x + w), E(y + h), c);
  }
  // A frame of the line's width around the whole image, and the same inset by `in`.
  void Ring(Image& img, int in, int width, Argb c) const {
    const int x1 = img.width - in, y1 = img.height - in;
    Fill(img, in, in, x1, in + width, c);
    Fill(img, in, y1 - width, x1, y1, c);
    Fill(img, in, in, in + width, y1, c);
    Fill(img, x1 - width, in, x1, y1, c);
  }
  // The 96-dpi place of a pixel's centre, so ramps over the grown glyph run as over the small one.
  double At(int v) const { return (v + 0.5) / k - 0.5; }
};

Image ComboFaceImage(int face, const Grid& g) {
  const int n = g.E(17), t = g.Line();
  Image img(n, n, Px(255, 255, 255));
  Argb chevron = Px(80, 104, 128);
  switch (face) {
    case 0:
      for (int y = t; y < n - t; ++y)
        for (int x = t; x < n - t; ++x) {
          double u = (g.At(x) + g.At(y) * 1.6) / 40.0;
          img.At(x, y) = u < 0.5 ? Lerp(Px(226, 234, 255), Px(192, 211, 252), u * 2)
                                 : Lerp(Px(192, 211, 252), Px(176, 191, 246), (u - 0.5) * 2);
        }
      g.Ring(img, 0, t, Px(169, 190, 238));
      break;
    case 1:
      RampV(img, t, t, n - t, n - t, Px(232, 244, 255), Px(200, 228, 252));
      g.Ring(img, 0, t, Px(151, 175, 225));
      break;
    case 2:
      for (int y = t; y < n - t; ++y)
        for (int x = t; x < n - t; ++x) {
          double u = (g.At(x) + g.At(y)) / 30.0;
          img.At(x, y) = u < 0.5 ? Lerp(Px(110, 143, 240), Px(149, 172, 240), u * 2)
                                 : Lerp(Px(149, 172, 240), Px(190, 205, 234), (u - 0.5) * 2);
        }
      g.Ring(img, 0, t, Px(102, 132, 222));
      break;
    default:
      Fill(img, t, t, n - t, n - t, Px(237, 238, 231));
      g.Ring(img, 0, t, Px(229, 230, 222));
      chevron = Px(192, 168, 136);
      break;
  }
  static constexpr int spans[6][4] = {{5, 5, 11, 11},  {4, 6, 10, 12}, {5, 7, 9, 11},
                                      {6, 10, -1, -1}, {7, 9, -1, -1}, {8, 8, -1, -1}};
  for (int r = 0; r < 6; ++r) {
    g.Cell(img, spans[r][0], 5 + r, spans[r][1] + 1 - spans[r][0], 1, chevron);
    if (spans[r][2] >= 0) g.Cell(img, spans[r][2], 5 + r, spans[r][3] + 1 - spans[r][2], 1, chevron);
  }
  return img;
}

// A 15 x 9 arrow button: a one-pixel frame, a face, and a 5-3-1 triangle in the middle rows.
Image SpinArrowImage(bool up, int look, const Grid& g) {
  const int w = g.E(15), h = g.E(9), t = g.Line();
  Image img(w, h);
  Argb frame = Px(156, 178, 210), glyph = Px(63, 61, 61);
  switch (look) {
    case 0:  // hot: white upper half over light blue
      Fill(img, t, t, w - t, g.E(4), Px(255, 255, 255));
      Fill(img, t, g.E(4), w - t, h - t, Px(196, 222, 252));
      frame = Px(120, 160, 220);
      break;
    case 1:  // normal
      RampV(img, t, t, w - t, h - t, Px(228, 238, 252), Px(206, 222, 246));
      break;
    case 2:  // pressed
      RampV(img, t, t, w - t, h - t, Px(150, 180, 236), Px(176, 200, 242));
      frame = Px(98, 130, 200);
      break;
    default:  // disabled
      Fill(img, t, t, w - t, h - t, Px(244, 244, 240));
      frame = Px(208, 208, 202);
      glyph = Px(201, 201, 194);
      break;
  }
  g.Ring(img, 0, t, frame);
  // An odd base, so the triangle has a middle column; each row a pixel narrower at each end.
  const int base = 2 * static_cast<int>(2.5 * g.k) + 1, rows = (base + 1) / 2;
  const int x0 = (w - base) / 2, y0 = (h - rows) / 2;
  for (int r = 0; r < rows; ++r) {
    // The widest row is the base: at the bottom for the up arrow, at the top for the down one.
    const int y = up ? y0 + rows - 1 - r : y0 + r;
    Fill(img, x0 + r, y, x0 + base - r, y + 1, glyph);
  }
  return img;
}

// The scroll skin: three look columns of arrow cells and thumb pieces, a light band on the right.
Image ScrollSkinImage() {
  Image img(86, 62, Px(255, 255, 255));
  const Argb faces[3][2] = {{Px(236, 242, 252), Px(204, 218, 242)},
                            {Px(246, 250, 255), Px(180, 208, 248)},
                            {Px(168, 196, 240), Px(132, 166, 226)}};
  const Argb rims[3] = {Px(150, 170, 204), Px(100, 140, 210), Px(70, 104, 170)};
  const Argb glyph = Px(77, 97, 133);
  for (int look = 0; look < 3; ++look) {
    int x0 = 16 * look;
    // Arrow cells.
    for (int cell = 0; cell < 2; ++cell) {
      int y0 = cell == 0 ? 0 : 46;
      RampV(img, x0 + 1, y0 + 1, x0 + 15, y0 + 15, faces[look][0], faces[look][1]);
      Frame(img, x0, y0, x0 + 16, y0 + 16, rims[look]);
      for (int r = 0; r < 4; ++r) {
        int y = cell == 0 ? y0 + 6 + r : y0 + 9 - r;
        for (int x = x0 + 7 - r; x <= x0 + 8 + r; ++x) img.At(x, y) = glyph;
      }
    }
    // Thumb: caps, body and the grip with three lines.
    RampV(img, x0, 16, x0 + 16, 42, faces[look][0], faces[look][0]);
    for (int y = 16; y < 42; ++y) {
      img.At(x0, y) = rims[look];
      img.At(x0 + 15, y) = rims[look];
      for (int x = x0 + 1; x < x0 + 15; ++x)
        img.At(x, y) = Lerp(faces[look][0], faces[look][1], (x - x0) / 15.0);
    }
    Frame(img, x0, 16, x0 + 16, 20, rims[look]);
    Fill(img, x0 + 1, 17, x0 + 15, 20, faces[look][0]);
    Fill(img, x0 + 1, 16, x0 + 15, 17, rims[look]);
    for (int y : {26, 29, 32}) Fill(img, x0 + 4, y, x0 + 12, y + 1, rims[look]);
    Frame(img, x0, 42, x0 + 16, 46, rims[look]);
    Fill(img, x0 + 1, 42, x0 + 15, 45, faces[look][1]);
  }
  Fill(img, 48, 0, 86, 40, Px(243, 246, 251));
  for (int x = 68; x < 84; ++x)
    for (int y = 0; y < 10; ++y) img.At(x, y) = (x == 68 || x == 83) ? Px(228, 234, 244) : Px(243, 246, 251);
  return img;
}

void Tick(Image& img, Argb c, const Grid& g) {
  static constexpr int pts[][2] = {{3, 6}, {4, 7}, {5, 8}, {6, 7}, {7, 6}, {8, 5}, {9, 4}};
  for (auto [x, y] : pts) g.Cell(img, x, y, 1, 3, c);
}

Image CheckGlyphImage(int value, int look, const Grid& g) {
  const int n = g.E(13), t = g.Line();
  Image img(n, n);
  Argb frame = Px(28, 81, 128);
  if (look == 3) {
    frame = Px(202, 200, 187);
    Fill(img, t, t, n - t, n - t, Px(255, 255, 255));
  } else if (look == 2) {
    RampV(img, t, t, n - t, n - t, Px(176, 176, 167), Px(238, 237, 229));
  } else {
    RampV(img, t, t, n - t, n - t, Px(220, 220, 215), Px(255, 255, 255));
  }
  g.Ring(img, 0, t, frame);
  if (look == 1 || (look == 2 && value == 2)) {
    g.Ring(img, t, g.E(2) - t, Px(255, 240, 207));
    g.Ring(img, g.E(2), g.E(3) - g.E(2), Px(248, 179, 48));
  }
  Argb mark = look == 3 ? Px(202, 200, 187) : Px(33, 161, 33);
  if (value == 1) Tick(img, mark, g);
  if (value == 2) {
    Argb sq = look == 3 ? mark : look == 2 ? Px(40, 140, 40) : Px(115, 200, 115);
    Fill(img, g.E(3), g.E(3), n - g.E(3), n - g.E(3), sq);
  }
  return img;
}

Image OptionGlyphImage(bool set, int look, const Grid& g) {
  const int n = g.E(13);
  Image img(n, n, 0x00000000);
  const double c = (n - 1) / 2.0, k = g.k;
  Argb rim = look == 3 ? Px(202, 200, 187) : Px(28, 81, 128);
  Argb face = look == 2 ? Px(214, 214, 206) : Px(255, 255, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      double d = std::hypot(x - c, y - c) / k;
      if (d > 6.4) continue;
      img.At(x, y) = d > 5.3 ? rim : (look == 1 && d > 4.3 ? Px(248, 179, 48) : face);
      if (set && d < 2.6) img.At(x, y) = look == 3 ? Px(170, 170, 160) : Px(33, 161, 33);
    }
  return img;
}

Image BannerImage() {
  Image img(405, 75);
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 405; ++x)
      img.At(x, y) = Lerp(Px(32, 96, 176), Px(150, 200, 240), (x + y * 2) / 555.0);
  // A benzene ring drawn as a plain hexagon outline at the left.
  const double cx = 40, cy = 37, r = 24;
  for (int k = 0; k < 6; ++k) {
    double a0 = (k * 60 + 30) * kPi / 180, a1 = ((k + 1) * 60 + 30) * kPi / 180;
    for (int s = 0; s <= 60; ++s) {
      double t = s / 60.0;
      int x = static_cast<int>(cx + r * ((1 - t) * std::cos(a0) + t * std::cos(a1)) + 0.5);
      int y = static_cast<int>(cy + r * ((1 - t) * std::sin(a0) + t * std::sin(a1)) + 0.5);
      Fill(img, x - 1, y - 1, x + 1, y + 1, Px(255, 255, 255));
    }
  }
  for (int s = 0; s <= 100; ++s) {
    double a = s * 2 * kPi / 100;
    int x = static_cast<int>(cx + 13 * std::cos(a) + 0.5), y = static_cast<int>(cy + 13 * std::sin(a) + 0.5);
    img.At(x, y) = Px(255, 255, 255);
  }
  return img;
}

}  // namespace

const ControlBitmaps& ControlBitmaps::Get(int32_t dpi) {
  // One set for each screen scale met, kept while the thread that draws the windows lives.
  thread_local std::map<int32_t, std::unique_ptr<const ControlBitmaps>> sets;
  if (dpi <= 0) dpi = 96;
  std::unique_ptr<const ControlBitmaps>& set = sets[dpi];
  if (!set) set.reset(new ControlBitmaps(dpi));
  return *set;
}

ControlBitmaps::ControlBitmaps(int32_t dpi)
    : tabBack_(TabBackImage()), scrollSkin_(ScrollSkinImage()), banner_(BannerImage()) {
  const Grid g{dpi / 96.0};
  for (int i = 0; i < 4; ++i) comboFaces_[i] = ComboFaceImage(i, g);
  // Spin numbering: 0 down hot, 1 down, 2 up, 3 down pressed, 4 up pressed, 5 up hot, 6/7 disabled.
  const std::array<std::pair<bool, int>, 8> spin = {
      {{false, 0}, {false, 1}, {true, 1}, {false, 2}, {true, 2}, {true, 0}, {true, 3}, {false, 3}}};
  for (int i = 0; i < 8; ++i) spinArrows_[i] = SpinArrowImage(spin[i].first, spin[i].second, g);
  for (int i = 0; i < 12; ++i) checkGlyphs_[i] = CheckGlyphImage(i / 4, i % 4, g);
  // The hot mixed glyph is the normal one.
  checkGlyphs_[9] = checkGlyphs_[8];
  for (int i = 0; i < 8; ++i) optionGlyphs_[i] = OptionGlyphImage(i >= 4, i % 4, g);
}

std::vector<std::pair<std::string, const Image*>> ControlBitmaps::Files() const {
  std::vector<std::pair<std::string, const Image*>> out;
  out.emplace_back("tab_back.png", &tabBack_);
  for (int i = 0; i < 4; ++i) out.emplace_back("combo_face" + std::to_string(i) + ".png", &comboFaces_[i]);
  for (int i = 0; i < 8; ++i) out.emplace_back("spin_arrow" + std::to_string(i) + ".png", &spinArrows_[i]);
  out.emplace_back("scroll_skin.png", &scrollSkin_);
  for (int i = 0; i < 12; ++i) out.emplace_back("check" + std::to_string(i) + ".png", &checkGlyphs_[i]);
  for (int i = 0; i < 8; ++i) out.emplace_back("option" + std::to_string(i) + ".png", &optionGlyphs_[i]);
  out.emplace_back("banner.png", &banner_);
  return out;
}

}  // namespace tarnwick::controls
