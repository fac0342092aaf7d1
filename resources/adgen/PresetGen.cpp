#include "resources/adgen/PresetGen.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <random>

#include "core/AddinContext.h"
#include "drawing/editor/ChemFigures.h"
#include "drawing/editor/EditorWindows.h"
#include "drawing/editor/LabelText.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "drawing/model/mGdip.h"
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
  // A square bracket as tall as h around x, opening to the right (left bracket) or the left.
  void Bracket(float x, float y, float h, bool left) {
    auto o = NewObject();
    const float t = left ? 4 : -4;
    o->AddLine(x, y, x, y + h);
    o->AddLine(x, y, x + t, y);
    o->AddLine(x, y + h, x + t, y + h);
    Finish(o);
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

// An organic molecule as one object, drawn as the editor's tools draw it: its labels and bonds
// are members of one object and each bond at a label names it as its start or end, so the
// molecule moves, copies and cycles its bonds as a whole. Coordinates are canvas pixels until the
// object is finished.
class Molecule {
 public:
  using Label = std::shared_ptr<drawing::vbdBaseText>;

  explicit Molecule(chemDraw& cd) : cd_(cd), mol_(std::make_shared<vbdObject>()) {
    cd_.objCol().DelAll();
    mol_->AttachDict(cd_.objDict());
  }
  Label Text(std::u16string_view text, float x, float y, float size = 12) {
    const std::string rtf = drawing::FormulaToRTF(*cd_.rBase(), cd_.regx(), text, u"-1", u"0", size);
    return mol_->AddText(rtf, x, y, size);
  }
  // kind 1 single, 2 double, 3 triple, in the forms a double-click gives a bond at a label.
  void Bond(float x1, float y1, float x2, float y2, int kind = 1, const Label& from = nullptr,
            const Label& to = nullptr) {
    auto l = mol_->AddLine(x1, y1, x2, y2);
    l->set_LineType(kind == 3 ? 31 : kind == 2 ? 22 : 10);
    if (from) l->set_StartTxtName(from->mName);
    if (to) l->EndTxtName = to->mName;
  }
  // A benzene ring centred at (cx, cy) with its corners up and down; returns the corner points
  // (0 at the top, clockwise).
  std::vector<std::pair<float, float>> Benzene(float cx, float cy) {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < 6; ++i) {
      const float a = -kPi / 2 + i * kPi / 3;
      p.emplace_back(cx + kBond * std::cos(a), cy + kBond * std::sin(a));
    }
    for (int i = 0; i < 6; ++i)
      mol_->AddLine(p[i].first, p[i].second, p[(i + 1) % 6].first, p[(i + 1) % 6].second);
    const float r = kBond * 0.6f;
    mol_->addArc(cx - r, cy, 2 * r, 2 * r, 0, 360, cd_.picMs());
    return p;
  }
  // A square bracket as tall as h at x, opening to the right (left bracket) or the left.
  void Bracket(float x, float y, float h, bool left) {
    const float t = left ? 4 : -4;
    mol_->AddLine(x, y, x, y + h);
    mol_->AddLine(x, y, x + t, y);
    mol_->AddLine(x, y + h, x + t, y + h);
  }
  // Groups joined by bonds left to right, each bond from the right-middle key point of one label
  // to the left-middle of the next; returns the labels.
  std::vector<Label> Chain(std::initializer_list<std::u16string_view> groups, float x, float y,
                           std::vector<int> kinds = {}) {
    std::vector<Label> out;
    for (auto g : groups) {
      if (out.empty()) {
        out.push_back(Text(g, x, y));
        continue;
      }
      const Label& prev = out.back();
      const float y0 = prev->mStartY() + prev->mHeight / 2;
      const float x0 = prev->mStartX() + prev->mWidth + 1;
      const Label next = Text(g, x0 + 18, y);
      const size_t k = out.size() - 1;
      Bond(x0, y0, x0 + 18, y0, k < kinds.size() ? kinds[k] : 1, prev, next);
      out.push_back(next);
    }
    return out;
  }
  std::u16string Data() {
    mol_->CreateOBJ();
    cd_.objCol().AddObject(mol_);
    return cd_.GetDataString();
  }

 private:
  chemDraw& cd_;
  std::shared_ptr<vbdObject> mol_;
};

// Benzene with a substituent on its top corner, bonded to the label.
void Substituted(Molecule& m, std::u16string_view group) {
  auto p = m.Benzene(120, 130);
  auto g = m.Text(group, 0, 0);
  g->set_mStartX(p[0].first - g->mWidth / 2);
  g->set_mStartY(p[0].second - 20 - g->mHeight);
  m.Bond(p[0].first, p[0].second, p[0].first, p[0].second - 20, 1, nullptr, g);
}

// A carbonyl oxygen above a chain's carbon, joined to it by a double bond.
void CarbonylAbove(Molecule& m, const Molecule::Label& c) {
  const float x = c->mStartX() + c->mWidth / 2;
  auto o = m.Text(u"O", 0, 0);
  o->set_mStartX(x - o->mWidth / 2);
  o->set_mStartY(c->mStartY() - 18 - o->mHeight);
  m.Bond(x, c->mStartY(), x, c->mStartY() - 18, 2, c, o);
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

template <class Drawing>
struct Recipe {
  std::u16string_view name;
  std::function<void(Drawing&)> draw;
};

std::vector<Recipe<Molecule>> Organic() {
  return {
      {u"苯", [](Molecule& m) { m.Benzene(120, 120); }},
      {u"甲苯", [](Molecule& m) { Substituted(m, u"CH3"); }},
      {u"苯酚", [](Molecule& m) { Substituted(m, u"OH"); }},
      {u"硝基苯", [](Molecule& m) { Substituted(m, u"NO2"); }},
      {u"乙醇",
       [](Molecule& m) {
         m.Chain({u"CH3", u"CH2", u"OH"}, 60, 100);
       }},
      {u"乙酸",
       [](Molecule& m) {
         CarbonylAbove(m, m.Chain({u"CH3", u"C", u"OH"}, 60, 100)[1]);
       }},
      {u"乙酸乙酯",
       [](Molecule& m) {
         CarbonylAbove(m, m.Chain({u"CH3", u"C", u"O", u"CH2", u"CH3"}, 40, 100)[1]);
       }},
      {u"乙烯",
       [](Molecule& m) {
         m.Chain({u"CH2", u"CH2"}, 80, 100, {2});
       }},
      {u"乙炔",
       [](Molecule& m) {
         m.Chain({u"CH", u"CH"}, 80, 100, {3});
       }},
      {u"聚乙烯",
       [](Molecule& m) {
         auto c = m.Chain({u"CH2", u"CH2"}, 90, 100);
         const float y = c[0]->mStartY() + c[0]->mHeight / 2;
         m.Bond(c[0]->mStartX() - 20, y, c[0]->mStartX(), y, 1, nullptr, c[0]);
         const float r = c[1]->mStartX() + c[1]->mWidth + 1;
         m.Bond(r, y, r + 20, y, 1, c[1], nullptr);
         m.Bracket(c[0]->mStartX() - 12, y - 14, 28, true);
         m.Bracket(r + 12, y - 14, 28, false);
         m.Text(u"n", r + 14, y + 6, 9);
       }},
      {u"葡萄糖（链状）",
       [](Molecule& m) {
         // The chain stands upright: CHO at the top, CH2OH at the foot.
         const std::u16string_view groups[] = {u"CHO", u"CHOH", u"CHOH", u"CHOH", u"CHOH", u"CH2OH"};
         float y = 30;
         Molecule::Label prev;
         for (auto g : groups) {
           auto l = m.Text(g, 100, y);
           if (prev) m.Bond(110, prev->mStartY() + prev->mHeight + 1, 110, l->mStartY() - 1, 1, prev, l);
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
std::vector<Recipe<Sketch>> Electron() {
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
    const auto run = [&]<class Drawing>(chemDraw& cd, const std::vector<Recipe<Drawing>>& recipes) {
      cd.SeedNames(20);
      for (const Recipe<Drawing>& r : recipes) {
        Drawing d(cd);
        r.draw(d);
        out.entries.push_back({std::u16string(r.name), d.Data()});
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
