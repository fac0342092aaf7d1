// drawing_page [FILE]: draws one page of the drawing model (every line type, arrowheads, labels
// of every kind in both drawing fonts, arcs and handles) to a PNG (drawing_page.png by default),
// for a person to look at. test_drawing_model checks the pixels that matter.
#include <cstdio>
#include <fstream>
#include <string>

#include "drawing/model/vbdObjectCol.h"
#include "tests/drawing/model/EditorControls.h"

namespace tarnwick::drawing {
namespace {

struct Page : testing::EditorControls {
  std::shared_ptr<ShapeDict> dict = NewDict();
  vbdObjectCol col{&canvas};

  std::string Render() {
    auto pic = canvas.CreateSurface(600, 400);
    float y = 20;
    int32_t column = 0;
    for (int32_t type : {10, 20, 21, 22, 23, 24, 30, 31, 32}) {
      auto o = std::make_shared<vbdObject>();
      o->AttachDict(dict);
      const float x = 20.0f + 55.0f * column++;
      o->AddLine(x, y, x + 40, y)->set_LineType(type);
      o->AddLine(x, y + 20, x + 30, y + 60)->set_LineType(type);
      o->CreateOBJ();
      col.AddObject(o);
    }
    auto arrows = std::make_shared<vbdObject>();
    arrows->AttachDict(dict);
    auto l = arrows->AddLine(20, 120, 120, 120);
    l->arrowEnd = true;
    l = arrows->AddLine(20, 150, 120, 170);
    l->arrowStart = l->arrowEnd = true;
    arrows->CreateOBJ();
    col.AddObject(arrows);
    // Labels as the editor makes them, in the canvas font and in the chemistry-figure font, at the
    // default size and large; one with a border, one over a filled box, one ending a bond.
    const struct {
      std::u16string text, sub, sup;
      bool border, back;
    } kinds[] = {{u"CH3", u"-1", u"0", false, false}, {u"SO42-", u"3", u"5,6", false, true},
                 {u"Na+", u"0", u"4", true, false},   {u"Fe3+", u"3", u"5", false, false},
                 {u"加热", u"0", u"0", false, false}, {u"高温CO2", u"-1", u"0", true, false}};
    auto tnr = std::make_shared<DrawEnv>(*drawEnv);
    tnr->sDrawFontName = u"Times New Roman";
    auto tnrDict = std::make_shared<ShapeDict>(tnr);
    std::vector<std::shared_ptr<vbdObject>> labelRows;
    float rowTop = 200;
    for (const auto& [d, size] : {std::pair{dict, 10.0f}, std::pair{tnrDict, 10.0f}, std::pair{dict, 20.0f},
                                  std::pair{tnrDict, 20.0f}}) {
      auto labels = std::make_shared<vbdObject>();
      labels->AttachDict(d);
      float x = 20, rowHeight = 0;
      for (const auto& k : kinds) {
        const auto t = labels->AddText(Formula(k.text, k.sub, k.sup, size), x, rowTop, size);
        t->bBorder = k.border;
        t->bBackColor = k.back;
        x += t->mWidth + 14;
        rowHeight = std::max(rowHeight, t->mHeight);
      }
      const auto oh = labels->AddText(Formula(u"OH", u"-1", u"0", size), x + 40, rowTop, size);
      labels->AddLine(x, rowTop + oh->mHeight / 2, x + 40, rowTop + oh->mHeight / 2)->EndTxtName = oh->mName;
      labels->CreateOBJ();
      col.AddObject(labels);
      labelRows.push_back(labels);
      rowTop += rowHeight + 16;
    }
    // A reaction condition of two lines.
    auto condition = std::make_shared<vbdObject>();
    condition->AttachDict(dict);
    condition->AddText(Formula(u"MnO2\r\n加热"), 540, 20)->bBorder = true;
    condition->CreateOBJ();
    col.AddObject(condition);
    auto arcs = std::make_shared<vbdObject>();
    arcs->AttachDict(dict);
    arcs->addArc(360, 140, 60, 60, 0, 360, picMs);
    arcs->addArc(430, 140, 60, 60, 180, 180, picMs);
    arcs->addArc(386, 140, 8, 8, 0, 360, picMs)->bFill = true;
    arcs->CreateOBJ();
    col.AddObject(arcs);
    col.RedrawAll(*pic);
    col.DrawOBJ(*pic, *labelRows[0], true);
    return canvas.EncodePng(pic->GetImage());
  }
};

}  // namespace
}  // namespace tarnwick::drawing

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "drawing_page.png";
  std::ofstream out(path, std::ios::binary);
  out << tarnwick::drawing::Page().Render();
  out.close();
  if (!out) {
    std::fprintf(stderr, "drawing_page: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("drawing_page: %s\n", path.c_str());
  return 0;
}
