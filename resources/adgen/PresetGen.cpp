#include "resources/adgen/PresetGen.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <random>

#include "core/AddinContext.h"
#include "drawing/editor/ChemFigures.h"
#include "drawing/editor/EditorWindows.h"
#include "drawing/model/PicData.h"
#include "platform/sim/SimMachine.h"

namespace tarnwick::adgen {

namespace {

using drawing::chemDraw;
using drawing::vbdObject;

constexpr float kBond = 28;
constexpr float kPi = 3.14159265f;

// A drawing of the presets: bonds between labels, rings and brackets, all ordinary objects.
class Sketch {
 public:
  explicit Sketch(chemDraw& cd) : cd_(cd) { cd_.objCol().DelAll(); }

  std::shared_ptr<vbdObject> Label(std::u16string_view text, float x, float y, float size = 12) {
    return drawing::AddLabelObject(cd_, text, u"-1", size, x, y);
  }
  // Bonds as one object; kind 1 single, 2 double, 3 triple (parallel strokes 3 px apart).
  void Bond(float x1, float y1, float x2, float y2, int kind = 1) {
    auto o = NewObject();
    const float dx = x2 - x1, dy = y2 - y1, len = std::sqrt(dx * dx + dy * dy);
    const float nx = -dy / len * 3, ny = dx / len * 3;
    if (kind == 1) o->AddLine(x1, y1, x2, y2);
    if (kind == 2) {
      o->AddLine(x1 + nx / 2, y1 + ny / 2, x2 + nx / 2, y2 + ny / 2);
      o->AddLine(x1 - nx / 2, y1 - ny / 2, x2 - nx / 2, y2 - ny / 2);
    }
    if (kind == 3) {
      o->AddLine(x1, y1, x2, y2);
      o->AddLine(x1 + nx, y1 + ny, x2 + nx, y2 + ny);
      o->AddLine(x1 - nx, y1 - ny, x2 - nx, y2 - ny);
    }
    Finish(o);
  }
  // A benzene ring centred at (cx, cy) with its corners up and down; returns the corner points
  // (0 at the top, clockwise).
  std::vector<std::pair<float, float>> Benzene(float cx, float cy) {
    auto o = NewObject();
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < 6; ++i) {
      const float a = -kPi / 2 + i * kPi / 3;
      p.emplace_back(cx + kBond * std::cos(a), cy + kBond * std::sin(a));
    }
    for (int i = 0; i < 6; ++i)
      o->AddLine(p[i].first, p[i].second, p[(i + 1) % 6].first, p[(i + 1) % 6].second);
    const float r = kBond * 0.6f;
    o->addArc(cx - r, cy, 2 * r, 2 * r, 0, 360, cd_.picMs());
    Finish(o);
    return p;
  }
  // A square bracket as tall as h around x, opening to the right (left bracket) or the left.
  void Bracket(float x, float y, float h, bool left) {
    auto o = NewObject();
    const float t = left ? 4 : -4;
    o->AddLine(x, y, x, y + h);
    o->AddLine(x, y, x + t, y);
    o->AddLine(x, y + h, x + t, y + h);
    Finish(o);
  }
  // A chain of groups joined by bonds left to right, each bond from the right of one label to
  // the left of the next; returns the label objects.
  std::vector<std::shared_ptr<vbdObject>> Chain(std::initializer_list<std::u16string_view> groups, float x,
                                                float y, std::vector<int> kinds = {}) {
    std::vector<std::shared_ptr<vbdObject>> out;
    size_t i = 0;
    for (auto g : groups) {
      if (!out.empty()) {
        const auto& prev = out.back();
        const float y0 = prev->gY + prev->mHeight / 2;
        // The label box ends a few pixels past its ink; the bond starts just after the ink.
        const float x0 = prev->gX + prev->mWidth - 1;
        Bond(x0, y0, x0 + 18, y0, i - 1 < kinds.size() ? kinds[i - 1] : 1);
        x = x0 + 21;
      }
      out.push_back(Label(g, x, y));
      ++i;
    }
    return out;
  }
  std::u16string Data() { return cd_.GetDataString(); }
  chemDraw& canvas() { return cd_; }

 private:
  std::shared_ptr<vbdObject> NewObject() {
    auto o = std::make_shared<vbdObject>();
    o->AttachDict(cd_.objDict());
    return o;
  }
  void Finish(const std::shared_ptr<vbdObject>& o) {
    o->CreateOBJ();
    cd_.objCol().AddObject(o);
  }
  chemDraw& cd_;
};

// Benzene with a substituent on its top corner.
void Substituted(Sketch& s, std::u16string_view group) {
  auto p = s.Benzene(120, 130);
  s.Bond(p[0].first, p[0].second, p[0].first, p[0].second - 20);
  auto g = s.Label(group, 0, 0);
  g->gX = p[0].first - g->mWidth / 2;
  g->gY = p[0].second - 20 - g->mHeight;
}

// An atom of an electron formula: the symbol with its marks on each side ("" for none).
std::shared_ptr<vbdObject> Atom(Sketch& s, std::u16string_view symbol, float x, float y,
                                std::u16string_view top, std::u16string_view bottom, std::u16string_view left,
                                std::u16string_view right) {
  auto o = s.Label(symbol, x, y, 14);
  auto& cd = s.canvas();
  if (!top.empty()) drawing::AddElecMarkTB(cd, *o, top, true);
  if (!bottom.empty()) drawing::AddElecMarkTB(cd, *o, bottom, false);
  if (!left.empty()) drawing::AddElecMarkLR(cd, *o, left, true);
  if (!right.empty()) drawing::AddElecMarkLR(cd, *o, right, false);
  o->CreateOBJ();
  return o;
}

// Ion charges: large enough that a "-" is more than a grey speck.
constexpr float kChargeSize = 12;

// An ion in brackets with its charge at the upper right.
void Bracketed(Sketch& s, std::u16string_view symbol, float x, std::u16string_view charge,
               std::u16string_view top, std::u16string_view bottom, std::u16string_view left,
               std::u16string_view right) {
  auto a = Atom(s, symbol, x + 14, 100, top, bottom, left, right);
  s.Bracket(x, a->gY - 2, a->mHeight + 4, true);
  s.Bracket(a->gX + a->mWidth + 4, a->gY - 2, a->mHeight + 4, false);
  s.Label(charge, a->gX + a->mWidth + 6, a->gY - 10, kChargeSize);
}

struct Recipe {
  std::u16string_view name;
  std::function<void(Sketch&)> draw;
};

std::vector<Recipe> Organic() {
  return {
      {u"苯", [](Sketch& s) { s.Benzene(120, 120); }},
      {u"甲苯", [](Sketch& s) { Substituted(s, u"CH3"); }},
      {u"苯酚", [](Sketch& s) { Substituted(s, u"OH"); }},
      {u"硝基苯", [](Sketch& s) { Substituted(s, u"NO2"); }},
      {u"乙醇",
       [](Sketch& s) {
         s.Chain({u"CH3", u"CH2", u"OH"}, 60, 100);
       }},
      {u"乙酸",
       [](Sketch& s) {
         auto c = s.Chain({u"CH3", u"C", u"OH"}, 60, 100);
         const float x = c[1]->gX + c[1]->mWidth / 2;
         s.Bond(x, c[1]->gY, x, c[1]->gY - 18, 2);
         auto o = s.Label(u"O", 0, 0);
         o->gX = x - o->mWidth / 2;
         o->gY = c[1]->gY - 18 - o->mHeight;
       }},
      {u"乙酸乙酯",
       [](Sketch& s) {
         auto c = s.Chain({u"CH3", u"C", u"O", u"CH2", u"CH3"}, 40, 100);
         const float x = c[1]->gX + c[1]->mWidth / 2;
         s.Bond(x, c[1]->gY, x, c[1]->gY - 18, 2);
         auto o = s.Label(u"O", 0, 0);
         o->gX = x - o->mWidth / 2;
         o->gY = c[1]->gY - 18 - o->mHeight;
       }},
      {u"乙烯",
       [](Sketch& s) {
         s.Chain({u"CH2", u"CH2"}, 80, 100, {2});
       }},
      {u"乙炔",
       [](Sketch& s) {
         s.Chain({u"CH", u"CH"}, 80, 100, {3});
       }},
      {u"聚乙烯",
       [](Sketch& s) {
         auto c = s.Chain({u"CH2", u"CH2"}, 90, 100);
         const float y = c[0]->gY + c[0]->mHeight / 2;
         s.Bond(c[0]->gX - 20, y, c[0]->gX - 2, y);
         const float r = c[1]->gX + c[1]->mWidth;
         s.Bond(r + 2, y, r + 20, y);
         s.Bracket(c[0]->gX - 12, y - 14, 28, true);
         s.Bracket(r + 12, y - 14, 28, false);
         s.Label(u"n", r + 14, y + 6, 9);
       }},
      {u"葡萄糖（链状）",
       [](Sketch& s) {
         // The chain stands upright: CHO at the top, CH2OH at the foot.
         const std::u16string_view groups[] = {u"CHO", u"CHOH", u"CHOH", u"CHOH", u"CHOH", u"CH2OH"};
         float y = 30;
         std::shared_ptr<vbdObject> prev;
         for (auto g : groups) {
           auto l = s.Label(g, 100, y);
           if (prev) s.Bond(110, prev->gY + prev->mHeight + 1, 110, l->gY - 1);
           prev = l;
           y += 36;
         }
       }},
  };
}

// Where the next atom of a row stands: its symbol this far right of the previous symbol, so the
// marks of a shared pair keep apart.
constexpr float kPairGap = 18;
// The rows of atoms above and below a symbol at y 100, as far from it as kPairGap.
constexpr float kAbove = 64, kBelow = 136;
float After(const std::shared_ptr<vbdObject>& atom) {
  auto label = atom->TextObjFromIndex(1);
  return atom->gX + label->mStartX() + label->mWidth + kPairGap;
}

// In an ion each atom shows eight electrons: its own as dots, the one it gained as a cross beside
// one of them.
std::vector<Recipe> Electron() {
  return {
      {u"H2O",
       [](Sketch& s) {
         auto h = Atom(s, u"H", 60, 100, u"", u"", u"", u"×");
         auto o = Atom(s, u"O", After(h), 100, u"··", u"··", u"·", u"·");
         Atom(s, u"H", After(o), 100, u"", u"", u"×", u"");
       }},
      {u"NH3",
       [](Sketch& s) {
         auto h = Atom(s, u"H", 60, 100, u"", u"", u"", u"×");
         auto n = Atom(s, u"N", After(h), 100, u"··", u"·", u"·", u"·");
         Atom(s, u"H", After(n), 100, u"", u"", u"×", u"");
         Atom(s, u"H", After(h) + 1, kBelow, u"×", u"", u"", u"");
       }},
      {u"CH4",
       [](Sketch& s) {
         auto h = Atom(s, u"H", 60, 100, u"", u"", u"", u"×");
         auto c = Atom(s, u"C", After(h), 100, u"·", u"·", u"·", u"·");
         Atom(s, u"H", After(c), 100, u"", u"", u"×", u"");
         Atom(s, u"H", After(h) + 1, kAbove, u"", u"×", u"", u"");
         Atom(s, u"H", After(h) + 1, kBelow, u"×", u"", u"", u"");
       }},
      {u"CO2",
       [](Sketch& s) {
         auto o = Atom(s, u"O", 50, 100, u"××", u"××", u"", u"××");
         auto c = Atom(s, u"C", After(o), 100, u"", u"", u"··", u"··");
         Atom(s, u"O", After(c), 100, u"××", u"××", u"××", u"");
       }},
      {u"N2",
       [](Sketch& s) {
         auto n = Atom(s, u"N", 70, 100, u"", u"", u"··", u"·×·");
         // Two columns of three marks need more room than a pair.
         Atom(s, u"N", After(n) + 4, 100, u"", u"", u"×·×", u"××");
       }},
      {u"HCl",
       [](Sketch& s) {
         auto h = Atom(s, u"H", 60, 100, u"", u"", u"", u"·");
         Atom(s, u"Cl", After(h), 100, u"××", u"××", u"×", u"××");
       }},
      {u"NaCl",
       [](Sketch& s) {
         s.Label(u"Na", 40, 100, 14);
         s.Label(u"+", 62, 92, kChargeSize);
         Bracketed(s, u"Cl", 80, u"-", u"··", u"··", u"×·", u"··");
       }},
      {u"MgCl2",
       [](Sketch& s) {
         Bracketed(s, u"Cl", 20, u"-", u"··", u"··", u"··", u"·×");
         auto mg = s.Label(u"Mg", 84, 100, 14);
         auto charge = s.Label(u"2+", mg->gX + mg->mWidth - 3, 92, kChargeSize);
         Bracketed(s, u"Cl", charge->gX + charge->mWidth + 8, u"-", u"··", u"··", u"×·", u"··");
       }},
      {u"Na2O2",
       [](Sketch& s) {
         s.Label(u"Na", 10, 100, 14);
         s.Label(u"+", 32, 92, kChargeSize);
         auto o1 = Atom(s, u"O", 64, 100, u"··", u"··", u"×·", u"·");
         auto o2 = Atom(s, u"O", After(o1), 100, u"··", u"··", u"·", u"·×");
         s.Bracket(50, o1->gY - 2, o1->mHeight + 4, true);
         s.Bracket(o2->gX + o2->mWidth + 6, o2->gY - 2, o2->mHeight + 4, false);
         s.Label(u"2-", o2->gX + o2->mWidth + 8, o2->gY - 10, kChargeSize);
         s.Label(u"Na", o2->gX + o2->mWidth + 26, 100, 14);
         s.Label(u"+", o2->gX + o2->mWidth + 48, 92, kChargeSize);
       }},
      {u"NH4Cl",
       [](Sketch& s) {
         auto h = Atom(s, u"H", 20, 100, u"", u"", u"", u"×");
         auto n = Atom(s, u"N", After(h), 100, u"·", u"·", u"·", u"·");
         auto right = Atom(s, u"H", After(n), 100, u"", u"", u"×", u"");
         Atom(s, u"H", After(h) + 1, kAbove, u"", u"×", u"", u"");
         Atom(s, u"H", After(h) + 1, kBelow, u"×", u"", u"", u"");
         const float end = After(right) - 6;
         s.Bracket(8, kAbove - 4, kBelow - kAbove + 28, true);
         s.Bracket(end, kAbove - 4, kBelow - kAbove + 28, false);
         s.Label(u"+", end + 4, kAbove - 10, kChargeSize);
         Bracketed(s, u"Cl", end + 20, u"-", u"··", u"··", u"×·", u"··");
       }},
  };
}

}  // namespace

Presets BuildPresets() {
  const auto root =
      std::filesystem::temp_directory_path() / ("tarnwick-adgen-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(root);
  Presets out;
  {
    sim::SimMachine m(root);
    AddinContext ctx(m.machine);
    ctx.wdApp = &m.word;
    drawing::EditorWindows editor(ctx);
    // Each kind is drawn on the canvas of the dialog that lists it, so its labels are measured
    // in the font that dialog draws them in.
    const auto run = [&](chemDraw& cd, const std::vector<Recipe>& recipes) {
      cd.SeedNames(20);
      for (const Recipe& r : recipes) {
        Sketch s(cd);
        r.draw(s);
        out.entries.push_back({std::u16string(r.name), s.Data()});
      }
    };
    editor.Dialog(u"frmChemDrawer")->Show();
    run(editor.ChemDrawer()->myDraw(), Organic());
    out.organicCount = out.entries.size();
    editor.Dialog(u"frmDrawSymbol")->ShowMode(1);
    run(editor.DrawSymbol()->myDrawer(), Electron());
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return out;
}

std::u16string PresetFileText(const Presets& presets) {
  std::u16string text;
  for (size_t i = 0; i < presets.entries.size(); ++i) {
    if (i == presets.organicCount) text += std::u16string(drawing::kPresetSeparator) + u"\r\n";
    text += drawing::MakeEnvelope(presets.entries[i].name, presets.entries[i].envelope) + u"\r\n";
  }
  return text;
}

}  // namespace tarnwick::adgen
