// The chemistry figures the canvas builds: shells of every element, the atom diagram's geometry,
// the reaction sign and the valence and isotope samples.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>

#include "commands/clsFunc.h"
#include "drawing/editor/ChemFigures.h"
#include "drawing/editor/ElecGrid.h"
#include "drawing/editor/frmDrawSymbol.h"
#include "drawing/model/AtomShells.h"
#include "platform/ui/ComboBox.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

using Shells = std::vector<int32_t>;

TEST(AtomShells, GroundStateShellsOfElementsTeachersCheck) {
  const struct {
    int32_t z;
    Shells shells;
  } cases[] = {
      {1, {1}},
      {2, {2}},
      {3, {2, 1}},
      {8, {2, 6}},
      {11, {2, 8, 1}},
      {17, {2, 8, 7}},
      {20, {2, 8, 8, 2}},
      {24, {2, 8, 13, 1}},
      {26, {2, 8, 14, 2}},
      {29, {2, 8, 18, 1}},
      {35, {2, 8, 18, 7}},
      {46, {2, 8, 18, 18}},
      {47, {2, 8, 18, 18, 1}},
      {53, {2, 8, 18, 18, 7}},
      {57, {2, 8, 18, 18, 9, 2}},
      {65, {2, 8, 18, 27, 8, 2}},
      {71, {2, 8, 18, 32, 9, 2}},
      {74, {2, 8, 18, 32, 12, 2}},
      {78, {2, 8, 18, 32, 17, 1}},
      {79, {2, 8, 18, 32, 18, 1}},
      {82, {2, 8, 18, 32, 18, 4}},
      {92, {2, 8, 18, 32, 21, 9, 2}},
      {103, {2, 8, 18, 32, 32, 8, 3}},
      {110, {2, 8, 18, 32, 32, 16, 2}},
      {118, {2, 8, 18, 32, 32, 18, 8}},
  };
  for (const auto& c : cases) EXPECT_EQ(AtomShells(c.z), c.shells) << "Z=" << c.z;
}

TEST(AtomShells, EveryElementHasShellsAddingUpToItsNumberAndNothingElseHasAny) {
  // Period ends: the number of shells is the period (palladium, with an empty fifth shell, aside).
  const int32_t periodEnd[] = {2, 10, 18, 36, 54, 86, 118};
  for (int32_t z = 1; z <= 118; ++z) {
    const Shells s = AtomShells(z);
    ASSERT_FALSE(s.empty()) << z;
    EXPECT_EQ(std::accumulate(s.begin(), s.end(), 0), z) << z;
    for (int32_t n : s) EXPECT_GT(n, 0) << z;
    EXPECT_LE(s.back(), z == 46 ? 18 : 8) << z;
    size_t period = 1;
    while (periodEnd[period - 1] < z) ++period;
    if (z != 46) {
      EXPECT_EQ(s.size(), period) << z;
    }
  }
  for (int32_t z : {-5, 0, 119, 1000}) EXPECT_TRUE(AtomShells(z).empty()) << z;
}

struct Figures : ::testing::Test, testing::EditorMachine {
  Figures() { Open(); }
  std::shared_ptr<vbdObject> Obj(int32_t i) { return Canvas().objCol().GetObjByIndex(i); }
};

TEST_F(Figures, SodiumDiagramIsANucleusAndThreeShellsWithTheirCounts) {
  auto last = CreateAtomic(Canvas(), 100, 100, 11, 50);
  ASSERT_EQ(Canvas().objCol().objCount(), 4);
  EXPECT_EQ(last, Obj(3));
  EXPECT_EQ(Obj(0)->TextObjFromIndex(1)->Text, u"+11");
  const char16_t* counts[] = {u"2", u"8", u"1"};
  float prevRight = std::nearbyint(Obj(0)->gX + Obj(0)->mWidth);
  const float centre = std::nearbyint(Obj(0)->gY + Obj(0)->mHeight / 2);
  for (int32_t i = 1; i <= 3; ++i) {
    auto shell = Obj(i);
    EXPECT_EQ(shell->TextObjFromIndex(1)->Text, counts[i - 1]);
    EXPECT_TRUE(shell->TextObjFromIndex(1)->bBackColor);
    EXPECT_EQ(shell->ArcObjFromIndex(1)->mWidth, 40 + 20 * (i - 1));
    EXPECT_EQ(shell->ArcObjFromIndex(1)->AngleSweep(), 100);
    // Each shell's right edge 12 + 2i px beyond the one before, centred on the nucleus.
    EXPECT_NEAR(shell->gX + shell->mWidth, prevRight + 12 + 2 * i, 0.51);
    EXPECT_NEAR(shell->gY + shell->mHeight / 2, centre, 1.01);
    prevRight = std::nearbyint(shell->gX + shell->mWidth);
  }
  // A new diagram replaces the old one.
  CreateAtomic(Canvas(), 100, 100, 118, 50);
  EXPECT_EQ(Canvas().objCol().objCount(), 8);
}

TEST_F(Figures, ShellCountsKeepClearOfEachOtherAtEverySize) {
  for (const float size : {10.f, 16.f, 28.f, 72.f}) {
    Canvas().grbFontSize = size;
    CreateAtomic(Canvas(), 100, 100, 17, 50);
    ASSERT_EQ(Canvas().objCol().objCount(), 4);
    // Each count's label lies wholly right of the one before it (and of the nucleus).
    float prevRight = Obj(0)->gX + Obj(0)->mWidth;
    for (int32_t i = 1; i <= 3; ++i) {
      const auto count = Obj(i)->TextObjFromIndex(1);
      const float left = Obj(i)->gX + count->mStartX();
      EXPECT_GT(left, prevRight) << size << " shell " << i;
      prevRight = left + count->mWidth;
    }
  }
}

TEST_F(Figures, AGeneratedFigureIsOneStateThatSurvivesAnEditAndItsUndo) {
  Draw(kShpLine, 10, 200, 60, 200);
  const std::string line = Data();
  CreateAtomic(Canvas(), 100, 100, 11, 50);
  const std::string sodium = Drawing();
  Pointer().PressKey(platform::ui::vk::kDelete);  // nothing selected: no edit
  Draw(kShpLine, 10, 250, 60, 250);
  Canvas().rec2Last();
  EXPECT_EQ(Drawing(), sodium);
  Canvas().rec2Last();
  EXPECT_EQ(Drawing(), line);
  // Each generator keeps its figure as a state.
  for (const auto& generate :
       std::vector<std::function<void()>>{[&] { CreateReaction(Canvas(), u"点燃", u"", u"DY"); },
                                          [&] { CreateHHJ(Canvas()); }, [&] { CreateTWS(Canvas()); }}) {
    Canvas().ClearAll();
    generate();
    const std::string figure = Drawing();
    Draw(kShpLine, 10, 250, 60, 250);
    Canvas().rec2Last();
    EXPECT_EQ(Drawing(), figure);
  }
}

TEST_F(Figures, AGeneratorThatFailsLeavesTheDrawingAndSaysSo) {
  CreateAtomic(Canvas(), 100, 100, 11, 50);
  const std::string sodium = Drawing();
  const int32_t pos = Canvas().UndoPos();
  EXPECT_FALSE(Canvas().Generate([&] {
    Canvas().objCol().DelAll();
    throw PlatformError(kErrInvalidArgument, "half a figure");
  }));
  EXPECT_EQ(Drawing(), sodium);
  EXPECT_EQ(Canvas().UndoPos(), pos);
  EXPECT_EQ(LastMessage(), "图形未能生成，绘图区保持原样。");
  Canvas().rec2Last();
  EXPECT_EQ(Data(), "");  // the state before the diagram, not a lost one
}

TEST_F(Figures, ElectronMarksReadClearlyOnEachSideOfTheSymbol) {
  // On the figure dialog's canvas, where electron formulas are drawn.
  ctx.windows.drawingDialog = [this](std::u16string_view name) { return editor.Dialog(name); };
  editor.Dialog(u"frmDrawSymbol")->ShowMode(1);
  chemDraw& cd = editor.DrawSymbol()->myDrawer();
  auto o = AddLabelObject(cd, u"O", u"0", 14, 100, 100);
  AddElecMarkTB(cd, *o, u"··", true);
  AddElecMarkTB(cd, *o, u"××", false);
  AddElecMarkLR(cd, *o, u"×", true);
  AddElecMarkLR(cd, *o, u"·", false);
  o->CreateOBJ();
  cd.RedrawAll();
  ASSERT_EQ(o->TextCount(), 7);
  const auto symbol = o->TextObjFromIndex(1);
  const int32_t left = static_cast<int32_t>(o->gX + symbol->mStartX()),
                top = static_cast<int32_t>(o->gY + symbol->mStartY());
  const int32_t right = left + static_cast<int32_t>(symbol->mWidth),
                bottom = top + static_cast<int32_t>(symbol->mHeight);
  const auto dark = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int32_t n = 0;
    for (int32_t y = y1; y < y2; ++y)
      for (int32_t x = x1; x < x2; ++x) {
        const platform::ColorRef c = cd.picDest().surface().GetPixel(x, y);
        if ((c & 0xFF) < 0x80 && ((c >> 8) & 0xFF) < 0x80 && ((c >> 16) & 0xFF) < 0x80) ++n;
      }
    return n;
  };
  // Dark ink in a band 12 px wide on each side: a cross of a few grey pixels is what a teacher
  // cannot read in the picture.
  const struct {
    const char* side;
    int32_t ink, least;
  } sides[] = {
      {"two dots above", dark(left, top - 12, right, top), 4},
      {"two crosses below", dark(left, bottom, right, bottom + 12), 12},
      {"a cross on the left", dark(left - 12, top, left, bottom), 6},
      {"a dot on the right", dark(right, top, right + 12, bottom), 2},
  };
  for (const auto& s : sides) EXPECT_GE(s.ink, s.least) << s.side;
}

TEST_F(Figures, AtomicNumbersOutsideThePeriodicTableChangeNothing) {
  CreateAtomic(Canvas(), 100, 100, 8, 50);
  const std::string before = Data();
  for (int32_t z : {0, -3, 119}) {
    EXPECT_EQ(CreateAtomic(Canvas(), 100, 100, z, 50), nullptr);
    EXPECT_EQ(Data(), before);
  }
}

TEST_F(Figures, ReactionSignFollowsTheWiderConditionAndKindIgnoresCase) {
  for (const char16_t* kind : {u"DY", u"jt", u"Kn"}) {
    CreateReaction(Canvas(), u"MnO2", u"加热", kind);
    ASSERT_EQ(Canvas().objCol().objCount(), 3) << ToUtf8(kind);
    auto up = Obj(0), down = Obj(1), sign = Obj(2);
    const float wider = std::max(std::nearbyint(up->mWidth), std::nearbyint(down->mWidth));
    EXPECT_NEAR(sign->gX + sign->mWidth, 108 + wider, 1) << ToUtf8(kind);
    EXPECT_LT(up->gY + up->mHeight, sign->gY + 3) << ToUtf8(kind);
    EXPECT_GE(down->gY, sign->gY + sign->mHeight - 2 - 0.01) << ToUtf8(kind);
    const float centre = std::nearbyint(sign->mWidth) / 2 + 100;
    EXPECT_NEAR(up->gX + std::nearbyint(up->mWidth) / 2, centre, 0.01);
  }

  EXPECT_EQ(Obj(2)->LineCount(), 6);  // the reversible arrow
  CreateReaction(Canvas(), u"MnO2", u"", u"JT");
  EXPECT_TRUE(Obj(2)->LineObjFromIndex(1)->arrowEnd);
  // The digit of the condition is lowered.
  EXPECT_NE(Obj(0)->TextObjFromIndex(1)->RTF().find("\\dn1 2"), std::string::npos);
  CreateReaction(Canvas(), u"x", u"y", u"?");
  EXPECT_EQ(Canvas().objCol().objCount(), 2);
}

TEST_F(Figures, ValenceAndIsotopeSamplesKeepTheirSizesAndPlaces) {
  Canvas().grbFontSize = 20;
  CreateHHJ(Canvas());
  ASSERT_EQ(Canvas().objCol().objCount(), 2);
  auto mg = Obj(0), v = Obj(1);
  EXPECT_EQ(mg->TextObjFromIndex(1)->gFontSize, 16);
  EXPECT_EQ(v->TextObjFromIndex(1)->gFontSize, 10);
  EXPECT_NEAR(v->gY + v->mHeight, std::nearbyint(mg->gY), 0.01);
  EXPECT_NEAR(v->gX + v->mWidth / 2, std::nearbyint(mg->gX + mg->mWidth / 2), 0.01);

  Canvas().objCol().DelAll();
  CreateTWS(Canvas());
  ASSERT_EQ(Canvas().objCol().objCount(), 3);
  auto c = Obj(0), mass = Obj(1), number = Obj(2);
  EXPECT_EQ(c->TextObjFromIndex(1)->gFontSize, 24);
  EXPECT_NE(mass->mWidth, number->mWidth);
  EXPECT_NEAR(mass->gX + mass->mWidth, std::nearbyint(c->gX) + 3, 0.01);
  EXPECT_NEAR(number->gX + number->mWidth, std::nearbyint(c->gX) + 3, 0.01);
  EXPECT_NEAR(mass->gY, std::nearbyint(c->gY) + 4, 0.01);
  EXPECT_NEAR(number->gY + number->mHeight, std::nearbyint(c->gY) + std::nearbyint(c->mHeight) + 4, 0.01);
}

}  // namespace
}  // namespace tarnwick::drawing

namespace tarnwick::drawing {
namespace {

struct Grid : ::testing::Test, testing::EditorMachine {
  Grid() { Open(); }
  std::shared_ptr<vbdObject> DragGrid(float dx, float dy) {
    Canvas().objCol().DelAll();
    Draw(kShpElecGrid, 100, 100, 100 + dx, 100 + dy);
    return Canvas().objCol().objCount() ? Canvas().objCol().GetObjByIndex(0) : nullptr;
  }
};

TEST_F(Grid, DragSizesTheGridInCellsOfThePitch) {
  const struct {
    float dx, dy;
    const char16_t* cells;
    int32_t lines;
  } cases[] = {
      {10, 10, u"··@··@··", 12},
      {4, 4, u"·", 2},
      {1, 10, u"", 0},
      {10, 0, u"", 0},
  };
  for (const auto& c : cases) {
    auto o = DragGrid(c.dx, c.dy);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->shpType, kShpElecGrid);
    EXPECT_EQ(o->sElecString, c.cells) << c.dx << "," << c.dy;
    EXPECT_EQ(o->LineCount(), c.lines) << c.dx << "," << c.dy;
  }
}

TEST_F(Grid, DoubleTogglingACellRestoresItAndResizingKeepsCrosses) {
  auto o = DragGrid(10, 10);
  // Select the grid so the rebuild reaches it.
  Click(o->gX + 1, o->gY + 1);
  ASSERT_EQ(Canvas().selOBJS().size(), 2u);
  const float rowY = o->gY + o->mHeight / 2;
  ChangeElecStr(Canvas(), *o, o->gX, rowY);
  EXPECT_EQ(o->sElecString, u"··@×·@··");
  reSizeElec(Canvas(), 2, 2);
  EXPECT_EQ(o->ArcCount(), 5);   // filled dots
  EXPECT_EQ(o->LineCount(), 2);  // the cross
  EXPECT_TRUE(o->ArcObjFromIndex(1)->bFill);
  ChangeElecStr(Canvas(), *o, o->gX, o->gY + o->mHeight / 2);
  EXPECT_EQ(o->sElecString, u"··@··@··");
  // A grid without cells, or something else, is left alone.
  o->sElecString.clear();
  EXPECT_NO_THROW(ChangeElecStr(Canvas(), *o, o->gX, o->gY));
  EXPECT_NO_THROW(reSizeElec(Canvas(), 1, 2));
}

TEST_F(Grid, DoubleClickOnTheCanvasTogglesTheCellUnderThePointer) {
  auto o = DragGrid(10, 10);
  const float x = o->gX + 1, secondRow = o->gY + o->mHeight / 2;
  // The double-click works at its first press, which also selects the grid.
  const auto dblclick = [&](float px, float py) { Pointer().DoubleClick(px, py); };
  dblclick(x, secondRow);
  EXPECT_EQ(o->sElecString, u"··@×·@··");
  EXPECT_EQ(o->LineCount(), 12);  // a cross's two strokes in place of a dot's two lines
  // On the cross's strokes (lines of a grid, never bonds) it goes back to a dot.
  dblclick(x, secondRow);
  EXPECT_EQ(o->sElecString, u"··@··@··");
  dblclick(o->gX + o->mWidth - 1, o->gY + o->mHeight - 1);
  EXPECT_EQ(o->sElecString, u"··@··@·×");
  // Off the grid nothing changes.
  dblclick(o->gX + 60, o->gY + 60);
  EXPECT_EQ(o->sElecString, u"··@··@·×");
}

TEST_F(Grid, ToggledThreeTimesTheCellUnderThePointerTogglesEachTimeAndTheGridStays) {
  for (const int32_t rad : {1, 3}) {
    Canvas().lElecRad = rad;
    auto o = DragGrid(20, 30);
    ASSERT_EQ(o->sElecString, u"··@··@··") << rad;
    Click(o->gX + 1, o->gY + 1);
    Pointer().Pause();
    // The middle of the second row's first cell.
    const float p = 2.f * rad + 2, x = 100 + rad / 2.f, y = 100 + p;
    const std::string dots = Data();
    std::string crossed;
    const char16_t* expected[] = {u"··@×·@··", u"··@··@··", u"··@×·@··"};
    for (int i = 0; i < 3; ++i) {
      Pointer().DoubleClick(x, y);
      EXPECT_EQ(o->sElecString, expected[i]) << rad;
      // Every cell where it was: toggling back gives the very same shapes.
      if (i == 0) crossed = Data();
      EXPECT_EQ(Data(), i == 1 ? dots : crossed) << rad << " toggle " << i;
    }
    // Resizing there and back keeps the cells where they were.
    reSizeElec(Canvas(), 2, 2);
    reSizeElec(Canvas(), static_cast<float>(rad), 2);
    EXPECT_EQ(Data(), crossed) << rad;
  }
}

}  // namespace
}  // namespace tarnwick::drawing

namespace tarnwick::drawing {
namespace {

// On the electron-formula dialog, where grids are drawn beside symbols.
struct FigureGrid : ::testing::Test, testing::EditorMachine {
  FigureGrid() {
    ctx.windows.drawingDialog = [this](std::u16string_view name) { return editor.Dialog(name); };
    EXPECT_TRUE(clsFunc::Run(ctx, u"drawElec"));
  }
  chemDraw& Drawer() { return editor.DrawSymbol()->myDrawer(); }
  forms::EventGenerator Pen() { return On(Drawer()); }
  std::string Drawn() { return ToUtf8(Drawer().GetDataString()); }
};

TEST_F(FigureGrid, NoCellToggledBackAndForthMovesTheGridAtAnyDotSize) {
  const struct { int32_t row, col; } cells[] = {{0, 0}, {0, 1}, {2, 0}, {2, 1}, {1, 0}, {1, 1}};
  for (int32_t rad = 1; rad <= 8; ++rad) {
    chemDraw& cd = Drawer();
    cd.objCol().DelAll();
    cd.lElecRad = rad;
    const int32_t p = 2 * rad + cd.lElecDiff;
    cd.ArmTool(kShpElecGrid);
    Pen().Click(100, 100);
    Pen().MoveTo(100 + 2 * p, 100 + 3 * p);
    Pen().Click(100 + 2 * p, 100 + 3 * p);
    Pen().Pause();
    ASSERT_EQ(cd.objCol().objCount(), 1);
    const auto grid = cd.objCol().GetObjByIndex(0);
    ASSERT_EQ(grid->sElecString, u"··@··@··") << rad;
    const std::string dots = Drawn();
    for (const auto& c : cells) {
      // The middle of the cell, as a teacher aims at it.
      const int32_t x = 100 + c.col * p + rad / 2, y = 100 + c.row * p;
      std::u16string crossed = u"··@··@··";
      crossed[static_cast<size_t>(c.row * 3 + c.col)] = u'×';
      std::string firstCross;
      for (int turn = 0; turn < 4; ++turn) {
        Pen().DoubleClick(x, y);
        Pen().Pause();
        const bool cross = turn % 2 == 0;
        ASSERT_EQ(grid->sElecString, cross ? crossed : u"··@··@··")
            << "dot size " << rad << ", cell " << c.row << "," << c.col << ", turn " << turn;
        if (turn == 0) firstCross = Drawn();
        // Back to dots the very drawing it was; crossed again the same cross.
        EXPECT_EQ(Drawn(), cross ? firstCross : dots)
            << "dot size " << rad << ", cell " << c.row << "," << c.col << ", turn " << turn;
      }
    }
  }
}

}  // namespace
}  // namespace tarnwick::drawing

namespace tarnwick::drawing {
namespace {

// An electron formula made bigger with the size list: picked together, the symbols, the dots and
// the charge grow as one figure; a label picked alone grows where it stands.
TEST_F(FigureGrid, ASizePickedForSeveralObjectsScalesThemAsOneFigure) {
  chemDraw& cd = Drawer();
  const auto type = [&](int32_t x, int32_t y, const char16_t* text) {
    cd.ArmTool(kShpText);
    Pen().Click(x, y);
    cd.rShow()->SetSelText(text);
    Pen().PressKey(platform::ui::vk::kReturn);
    Pen().Pause();
    return cd.objCol().GetObjByIndex(cd.objCol().objCount() - 1);
  };
  const auto mg = type(100, 100, u"Mg");
  const auto charge = type(static_cast<int32_t>(mg->gX + mg->mWidth), 85, u"2+");
  const int32_t gx = static_cast<int32_t>(mg->gX + mg->mWidth + 4), gy = static_cast<int32_t>(mg->gY + 2);
  cd.ArmTool(kShpElecGrid);
  Pen().Click(gx, gy);
  Pen().MoveTo(gx + 4, gy + 10);
  Pen().Click(gx + 4, gy + 10);
  Pen().Pause();
  const auto grid = cd.objCol().GetObjByIndex(2);
  ASSERT_EQ(grid->sElecString, u"·@·@·");
  auto& sizes =
      *dynamic_cast<platform::ui::ComboBox*>(editor.DrawSymbol()->form().FindControl(u"cbFontSize"));

  // One label picked: it grows where it stands and nothing else moves.
  Pen().Click(static_cast<int32_t>(mg->gX + 3), static_cast<int32_t>(mg->gY + mg->mHeight / 2));
  ASSERT_EQ(cd.selOBJS().size(), 2u);
  const float mgX = mg->gX, mgY = mg->gY, gridX = grid->gX, chargeX = charge->gX;
  sizes.SetListIndex(1);  // "12"
  EXPECT_EQ(mg->TextObjFromIndex(1)->gFontSize, 12);
  EXPECT_EQ(mg->gX, mgX);
  EXPECT_EQ(mg->gY, mgY);
  EXPECT_EQ(grid->gX, gridX);
  EXPECT_EQ(charge->gX, chargeX);

  // All picked (the symbol at 12, the charge still at 10): the figure scales by 24 / 12 about its
  // top left, the charge keeping its proportion to the symbol and the dots growing with them.
  Pen().Drag(90, 60, 200, 160);
  ASSERT_EQ(cd.selOBJS().size(), 4u);
  const float left = std::min({mg->gX, grid->gX, charge->gX}), top = std::min({mg->gY, grid->gY, charge->gY});
  const struct {
    std::shared_ptr<vbdObject> o;
    float x, y;
  } before[] = {{mg, mg->gX, mg->gY}, {grid, grid->gX, grid->gY}, {charge, charge->gX, charge->gY}};
  const float gridHeight = grid->mHeight;
  sizes.SetListIndex(5);  // "24"
  EXPECT_EQ(mg->TextObjFromIndex(1)->gFontSize, 24);
  EXPECT_EQ(charge->TextObjFromIndex(1)->gFontSize, 20);
  EXPECT_FLOAT_EQ(grid->mHeight, 2 * gridHeight);
  for (const auto& b : before) {
    EXPECT_FLOAT_EQ(b.o->gX, left + (b.x - left) * 2);
    EXPECT_FLOAT_EQ(b.o->gY, top + (b.y - top) * 2);
  }
  // The dots still stand clear of the grown symbol.
  EXPECT_GT(grid->gX, mg->gX + mg->mWidth);

  // A cell of the grown grid turned to a cross and back: the grid keeps its grown size and place.
  const float grownX = grid->gX, grownY = grid->gY, grownHeight = grid->mHeight;
  for (const char16_t* cells : {u"·@·@×", u"·@·@·"}) {
    Pen().Pause();
    Pen().DoubleClick(static_cast<int32_t>(grid->gX + 1), static_cast<int32_t>(grid->gY + grid->mHeight - 1));
    ASSERT_EQ(grid->sElecString, cells);
    EXPECT_NEAR(grid->mHeight, grownHeight, 1);
  }
  // Its grown one-pixel dots are drawn round now, which may move its top a pixel.
  EXPECT_EQ(grid->gX, grownX);
  EXPECT_NEAR(grid->gY, grownY, 1);
}

}  // namespace
}  // namespace tarnwick::drawing
