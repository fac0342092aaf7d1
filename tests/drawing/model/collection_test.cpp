// The collection: order, lookups, hit tests, snap points, painting, and the data string read into
// a live drawing.
#include <gtest/gtest.h>

#include "base/error.h"
#include "drawing/model/PicData.h"
#include "drawing/model/PictureMarker.h"
#include "drawing/model/vbdObjectCol.h"
#include "tests/drawing/model/EditorControls.h"

namespace tarnwick::drawing {
namespace {

struct Collection : ::testing::Test, testing::EditorControls {
  std::shared_ptr<ShapeDict> dict = NewDict();
  vbdObjectCol col{&canvas};

  std::shared_ptr<vbdObject> Box(float x, float y, float w, float h) {
    auto o = std::make_shared<vbdObject>();
    o->AttachDict(dict);
    o->AddLine(x, y, x + w, y);
    o->AddLine(x, y + h, x + w, y + h);
    o->CreateOBJ();
    col.AddObject(o);
    return o;
  }
};

TEST_F(Collection, EmptyCollectionAnswersEverythingWithNothing) {
  EXPECT_EQ(col.objCount(), 0);
  EXPECT_EQ(col.GetAllOBJ().size(), 1u);
  EXPECT_EQ(col.GetObjByPt(1, 1).size(), 1u);
  EXPECT_EQ(col.GetObjByRect(0, 0, 100, 100).size(), 1u);
  EXPECT_EQ(col.GetBaseObjByPt(1, 1), u"");
  EXPECT_EQ(col.GetPicDataString(), u"");
  col.DelAll();
  EXPECT_THROW(col.GetObjByIndex(0), PlatformError);
}

TEST_F(Collection, TopmostObjectWinsAndRectanglesFindAllInOrder) {
  const auto a = Box(0, 0, 40, 40);
  const auto b = Box(20, 20, 40, 40);
  const ObjList hit = col.GetObjByPt(30, 30);
  ASSERT_EQ(hit.size(), 2u);
  EXPECT_EQ(hit[1], b);
  EXPECT_EQ(hit[0], b);
  EXPECT_EQ(col.GetObjByPt(30, 30, b->mName)[1], a);
  for (const auto& r : {std::array<float, 4>{25, 25, 35, 35}, std::array<float, 4>{35, 35, 25, 25}}) {
    const ObjList found = col.GetObjByRect(r[0], r[1], r[2], r[3]);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1], a);
    EXPECT_EQ(found[2], b);
    EXPECT_EQ(found[0], a);
  }
  EXPECT_EQ(col.GetObjByRect(30, 30, 30, 50).size(), 1u);
  EXPECT_EQ(col.GetObjByName(u"Obj 00000000"), nullptr);
  EXPECT_EQ(col.GetObjByIndex(1), b);
  EXPECT_THROW(col.AddObject(a), PlatformError);
  EXPECT_EQ(col.objCount(), 2);
}

TEST_F(Collection, AnObjectShapedAgainIsHitWhereItNowLies) {
  const auto o = Box(0, 0, 20, 20);
  EXPECT_EQ(col.GetObjByPt(60, 10).size(), 1u);
  o->AddLine(20, 0, 80, 0);  // grows to the right
  o->CreateOBJ();
  EXPECT_EQ(col.GetObjByPt(60, 10).size(), 2u);
  o->DelAllBaseObject();
  o->AddLine(0, 0, 10, 0);
  o->CreateOBJ();  // one line: its own thin region, far narrower than the box was
  EXPECT_EQ(col.GetObjByPt(60, 10).size(), 1u);
  EXPECT_EQ(col.GetObjByPt(5, 10).size(), 1u);
  EXPECT_EQ(col.GetObjByPt(5, 1).size(), 2u);
}

TEST_F(Collection, RelativePointIsRoundedHalfToEvenAndEdgesFollowGdi) {
  auto o = std::make_shared<vbdObject>();
  o->AttachDict(dict);
  o->AddText(Rtf(u"A"), 0, 0);
  o->CreateOBJ();
  o->MoveTo(0, 0);
  col.AddObject(o);
  const auto w = static_cast<int32_t>(o->mWidth);
  EXPECT_EQ(col.GetObjByPt(0, 0).size(), 2u);
  EXPECT_EQ(col.GetObjByPt(-0.5f, 0).size(), 2u);  // -0.5 -> 0
  EXPECT_EQ(col.GetObjByPt(-1.5f, 0).size(), 1u);  // -1.5 -> -2
  // A label alone reaches its right edge, where its right-middle key point lies.
  EXPECT_EQ(col.GetObjByPt(static_cast<float>(w), 0).size(), 2u);
  EXPECT_EQ(col.GetObjByPt(static_cast<float>(w) + 2, 0).size(), 1u);
}

TEST_F(Collection, BaseShapeUnderThePointPrefersLinesThenTextsThenArcs) {
  auto o = std::make_shared<vbdObject>();
  o->AttachDict(dict);
  const auto first = o->AddLine(0, 10, 60, 10);
  const auto last = o->AddLine(0, 10, 60, 10);
  const auto label = o->AddText(Rtf(u"OH"), 50, 4);
  o->addArc(0, 60, 20, 20, 0, 360, picMs);
  o->CreateOBJ();
  col.AddObject(o);
  (void)first;
  EXPECT_EQ(col.GetBaseObjByPt(o->gX + 55, o->gY + 10), last->mName);
  EXPECT_EQ(col.GetBaseObjByPt(o->gX + label->mStartX() + 2, o->gY + label->mStartY() + label->mHeight + 3),
            label->mName);
  EXPECT_EQ(col.GetBaseObjByPt(o->gX + 10, o->gY + 60).substr(0, 4), u"ArcI");
  EXPECT_EQ(col.GetBaseObjByPt(o->gX + 40, o->gY + 40), u"");
}

TEST_F(Collection, DeletingHalfGoneObjectsKeepsLaterDeletesWorking) {
  const auto a = Box(0, 0, 10, 10);
  const auto b = Box(20, 0, 10, 10);
  dict->Remove(a->LineObjFromIndex(1)->mName);
  col.DelObject(a);
  EXPECT_EQ(col.objCount(), 1);
  EXPECT_THROW(col.DelObject(a), PlatformError);
  dict->Remove(b->LineObjFromIndex(2)->mName);
  col.DelAll();
  EXPECT_EQ(col.objCount(), 0);
  EXPECT_EQ(dict->Count(), 0u);
}

TEST_F(Collection, SnapPointsComeFromOnePassAndLeaveOutListedAndFlaggedObjects) {
  const auto a = Box(0, 0, 10, 10);
  const auto b = Box(50, 50, 10, 10);
  const auto c = Box(100, 100, 10, 10);
  c->bNotDraw = true;
  const ObjList leave{nullptr, b};
  const auto xs = col.AllKeyX(leave, false);
  const auto ys = col.AllKeyY(leave, false);
  EXPECT_EQ(xs, (std::vector<float>{0, 0, 10, 0, 10}));
  EXPECT_EQ(ys, (std::vector<float>{0, 0, 0, 10, 10}));
  EXPECT_FALSE(b->bNotDraw);
  EXPECT_TRUE(c->bNotDraw);
  EXPECT_EQ(col.AllKeyX(leave, true).size(), 9u);
}

TEST_F(Collection, EveryKindWrittenAndReadBackIsIdentical) {
  // Every line type with and without arrowheads and label links, labels of every kind as the
  // editor makes them (lowered, raised, Chinese, text holding the string's separators and RTF's
  // own specials), arcs whole, partial, reversed and filled, origins off the canvas and fractional.
  auto o = std::make_shared<vbdObject>();
  o->AttachDict(dict);
  const std::pair<std::u16string, std::string> labels[] = {
      {u"CH3", Formula(u"CH3")},
      {u"Fe3+", Formula(u"Fe3+", u"3", u"5", 12)},
      {u"加热", Formula(u"加热", u"0", u"0")},
      {u"高温CO2", Formula(u"高温CO2", u"-1", u"0", 20)},
      {u"C,H|3#@Arc:/Line:Text:", Formula(u"C,H|3#@Arc:/Line:Text:")},
      {u"{\\}\\par", Formula(u"{\\}\\par", u"0", u"0")},
  };
  std::vector<std::shared_ptr<vbdBaseText>> made;
  // Each at the size of its text, as the editor makes them: that is the size read back.
  const float sizes[] = {10.5f, 12, 10.5f, 20, 10.5f, 10.5f};
  for (const auto& [text, rtf] : labels)
    made.push_back(o->AddText(rtf, 40, 12.25f * made.size(), sizes[made.size()]));
  float y = 0;
  for (int32_t type : {10, 20, 21, 22, 23, 24, 30, 31, 32}) {
    auto bond = o->AddLine(0, y, 40, y + 3.5f);
    bond->set_LineType(type);
    bond->arrowStart = type % 20 == 0;
    bond->arrowEnd = type > 22;
    bond->EndTxtName = made[static_cast<size_t>(type) % made.size()]->mName;
    if (type == 31) bond->set_StartTxtName(made[0]->mName);
    y += 7;
  }
  o->addArc(-5, 10, 20, 30, 45, 270, picMs)->bFill = true;
  o->addArc(0, 0, 10, 10, 90, -180, picMs);
  o->addArc(3, 3, 8, 8, 0, 360, picMs);
  o->CreateOBJ();
  o->MoveTo(-20.5f, -3);
  col.AddObject(o);
  Box(10, 10, 30, 5)->MoveTo(1234.125f, 0.1f);
  const std::u16string text = col.GetPicDataString();

  vbdObjectCol other{&canvas};
  auto dict2 = NewDict();
  other.LoadPicDataString(*ExtractPicData(MakeEnvelope(u"", text)), dict2, picMs);
  ASSERT_EQ(other.objCount(), 2);
  // Every member comes back as it was; origins come back at whole pixels, halves to even.
  const float origins[][2] = {{-20, -3}, {1234, 0}};
  for (int32_t i = 0; i < 2; ++i) {
    DrawingValue::Object want = col.GetObjByIndex(i)->Value();
    want.gX = origins[i][0];
    want.gY = origins[i][1];
    const DrawingValue::Object got = other.GetObjByIndex(i)->Value();
    EXPECT_EQ(got, want);
    for (size_t k = 0; k < want.texts.size(); ++k) EXPECT_EQ(got.texts[k].name, want.texts[k].name);
  }
  const auto back = other.GetObjByIndex(0);
  EXPECT_EQ(back->gX, -20.f);
  EXPECT_EQ(back->shpType, 0);
  for (size_t i = 0; i < made.size(); ++i) {
    const auto t = back->TextObjFromIndex(static_cast<int32_t>(i) + 1);
    SCOPED_TRACE(ToUtf8(labels[i].first));
    EXPECT_EQ(t->Text, labels[i].first);
    EXPECT_EQ(t->RTF(), made[i]->RTF());
    EXPECT_EQ(t->mWidth, made[i]->mWidth);
    EXPECT_EQ(t->mHeight, made[i]->mHeight);
    EXPECT_EQ(t->mFirstCharPos, made[i]->mFirstCharPos);
    ASSERT_EQ(t->Runs().size(), made[i]->Runs().size());
    for (size_t r = 0; r < t->Runs().size(); ++r) {
      EXPECT_EQ(t->Runs()[r].runText, made[i]->Runs()[r].runText);
      EXPECT_EQ(t->Runs()[r].charOffset, made[i]->Runs()[r].charOffset);
      EXPECT_EQ(t->Runs()[r].fontSize, made[i]->Runs()[r].fontSize);
    }
    EXPECT_EQ(t->gFontSize, sizes[i]);
  }
  EXPECT_EQ(back->LineObjFromIndex(8)->StartTxtName(), back->TextObjFromIndex(1)->mName);
}

TEST_F(Collection, ReadingIntoTheSameDrawingKeepsLabelLinksAndNamesUnique) {
  auto o = std::make_shared<vbdObject>();
  o->AttachDict(dict);
  // A name longer than the ones the editor draws, as a string from elsewhere may hold.
  const std::u16string stored = u"Text of an older drawing 12";
  const auto label = o->AddText(Rtf(u"OH"), 40, 0, 10, stored);
  o->AddLine(0, 8, 40, 8)->EndTxtName = label->mName;
  o->CreateOBJ();
  col.AddObject(o);
  const std::u16string text = col.GetPicDataString();
  const auto keep_alive = o;  // an editor's selection may still hold it
  col.LoadPicDataString(text + u"#@" + text.substr(text.find(u"Line:") - 3), dict, picMs);
  ASSERT_EQ(col.objCount(), 2);
  const auto a = col.GetObjByIndex(0), b = col.GetObjByIndex(1);
  EXPECT_NE(a->mName, b->mName);
  EXPECT_EQ(a->TextObjFromIndex(1)->mName, stored);
  EXPECT_EQ(a->TextObjFromIndex(1)->mPC, a->mName);
  EXPECT_NE(b->TextObjFromIndex(1)->mName, stored);
  EXPECT_EQ(b->LineObjFromIndex(1)->EndTxtName, b->TextObjFromIndex(1)->mName);
  EXPECT_EQ(dict->Count(), 4u);
  EXPECT_EQ(col.GetPicDataString().substr(0, text.size() + 2), text + u"#@");
}

// A bond drawn from a label of another object names that label: reading the string back keeps
// the link, while a restored copy (new label names) drops it, as copies of one object always have.
TEST_F(Collection, ABondFromAnotherObjectsLabelKeepsItsLinkWhenReadBack) {
  auto first = std::make_shared<vbdObject>();
  first->AttachDict(dict);
  const auto label = first->AddText(Rtf(u"C"), 0, 0);
  first->CreateOBJ();
  col.AddObject(first);
  auto bond = std::make_shared<vbdObject>();
  bond->AttachDict(dict);
  bond->AddLine(0, 0, 30, 0)->set_StartTxtName(label->mName);
  bond->CreateOBJ();
  col.AddObject(bond);

  const DrawingValue value = col.Value();
  EXPECT_EQ(value.objects[1].lines[0].startText, -1);
  EXPECT_EQ(value.objects[1].lines[0].startName, label->mName);

  vbdObjectCol other{&canvas};
  auto dict2 = NewDict();
  other.LoadPicDataString(col.GetPicDataString(), dict2, picMs);
  EXPECT_EQ(other.GetObjByIndex(1)->LineObjFromIndex(1)->StartTxtName(),
            other.GetObjByIndex(0)->TextObjFromIndex(1)->mName);
  EXPECT_EQ(other.GetPicDataString(), col.GetPicDataString());

  // Copies under new names, as an undo step makes them: the bond names the label's copy.
  other.Restore(value, dict2, picMs);
  EXPECT_NE(other.GetObjByIndex(0)->TextObjFromIndex(1)->mName.str(), label->mName.str());
  EXPECT_EQ(other.GetObjByIndex(1)->LineObjFromIndex(1)->StartTxtName(),
            other.GetObjByIndex(0)->TextObjFromIndex(1)->mName);
  EXPECT_TRUE(other.Shows(value));
}

TEST_F(Collection, ABadStringLeavesTheDrawingAsItWas) {
  Box(0, 0, 10, 10);
  const std::u16string before = col.GetPicDataString();
  const size_t shapes = dict->Count();
  EXPECT_THROW(col.LoadPicDataString(u"0,0Line:Text:Arc:#@0,0Line:0,0,x,0,10,0,0,,Text:Arc:", dict, picMs),
               PlatformError);
  EXPECT_EQ(col.GetPicDataString(), before);
  EXPECT_EQ(dict->Count(), shapes);
  col.LoadPicDataString(u"", dict, picMs);
  EXPECT_EQ(col.objCount(), 0);
}

// ---- Painting

bool Dark(const platform::Surface& s, int x, int y) {
  const platform::ColorRef c = s.GetPixel(x, y);
  return platform::RedOf(c) + platform::GreenOf(c) + platform::BlueOf(c) < 3 * 160;
}

TEST_F(Collection, RedrawAllPaintsWhiteWithEveryObjectAndSkipsFlaggedOnce) {
  auto pic = canvas.CreateSurface(120, 80);
  pic->FillRect({0, 0, 120, 80}, 0x0000FF);
  const auto a = Box(10, 10, 50, 20);
  col.RedrawAll(*pic);
  EXPECT_TRUE(Dark(*pic, 30, 10));
  EXPECT_EQ(pic->GetPixel(100, 70), 0xFFFFFF);
  a->bNotDraw = true;
  col.RedrawAll(*pic);
  EXPECT_FALSE(Dark(*pic, 30, 10));
  EXPECT_FALSE(a->bNotDraw);
}

// Paints compose on a frame kept between them: nothing of one paint may show in the next, on a
// canvas of another size or on another surface.
TEST_F(Collection, PaintsLeaveNothingBehindForTheNext) {
  const auto a = Box(10, 10, 50, 20);
  auto small = canvas.CreateSurface(120, 80);
  col.RedrawAll(*small);
  ASSERT_TRUE(Dark(*small, 30, 10));
  a->MoveTo(100, 60);
  auto large = canvas.CreateSurface(200, 120);
  col.RedrawAll(*large);
  EXPECT_EQ(large->GetPixel(30, 10), 0xFFFFFF);
  EXPECT_TRUE(Dark(*large, 120, 60));
  // Drawing one object over a surface keeps that surface's own pixels, not the last frame's.
  auto marked = canvas.CreateSurface(120, 80);
  marked->FillRect({0, 0, 120, 80}, 0x0000FF);
  col.DrawOBJ(*marked, *a, false);
  EXPECT_EQ(marked->GetPixel(30, 10), 0x0000FF);
  EXPECT_EQ(marked->GetPixel(5, 70), 0x0000FF);
  col.RedrawAll(*small);
  EXPECT_EQ(small->GetPixel(5, 70), 0xFFFFFF);
  EXPECT_FALSE(Dark(*small, 30, 10));
}

TEST_F(Collection, HandlesAndSnapMarksHaveTheirColours) {
  auto pic = canvas.CreateSurface(120, 80);
  const auto a = Box(20, 20, 60, 30);
  col.DrawOBJ(*pic, *a, true);
  const platform::ColorRef corner = pic->GetPixel(20, 20);
  EXPECT_EQ(platform::RedOf(corner), 255);
  EXPECT_LT(platform::GreenOf(corner), 60);
  a->shpType = 1;
  auto pic2 = canvas.CreateSurface(120, 80);
  col.DrawOBJ(*pic2, *a, true);
  EXPECT_NE(platform::GreenOf(pic2->GetPixel(20, 50)),
            0);  // line objects: handles on key points 1 and 2 only
  auto pic3 = canvas.CreateSurface(120, 80);
  col.DrawCircle(*pic3, {0, 50, 90}, {0, 40, 40}, {54}, {40});
  EXPECT_EQ(platform::GreenOf(pic3->GetPixel(50, 40)), 240);
  EXPECT_EQ(platform::RedOf(pic3->GetPixel(50, 40)), 0);
  EXPECT_EQ(pic3->GetPixel(90, 40), 0xFFFFFF);
  auto empty = canvas.CreateSurface(10, 10);
  empty->SetPixel(5, 5, 0x00FF00);
  col.DrawOBJS(*empty, ObjList(1), true);
  EXPECT_EQ(empty->GetPixel(5, 5), 0x00FF00);
}

// A single bond, an arrowhead, a filled electron dot and an outline shell, as the page of the
// drawing_page tool shows them among the rest.
TEST_F(Collection, BondsArrowheadsAndDotsDrawTheirInk) {
  auto pic = canvas.CreateSurface(200, 120);
  auto bond = std::make_shared<vbdObject>();
  bond->AttachDict(dict);
  bond->AddLine(20, 20, 60, 20);
  bond->AddLine(20, 60, 120, 60)->arrowEnd = true;
  bond->CreateOBJ();
  col.AddObject(bond);
  auto atom = std::make_shared<vbdObject>();
  atom->AttachDict(dict);
  atom->addArc(130, 30, 60, 60, 0, 360, picMs);
  atom->addArc(156, 30, 8, 8, 0, 360, picMs)->bFill = true;
  atom->CreateOBJ();
  col.AddObject(atom);
  col.RedrawAll(*pic);

  EXPECT_TRUE(Dark(*pic, 40, 20));    // the bond
  EXPECT_TRUE(Dark(*pic, 113, 58));   // the arrowhead stands out of the line
  EXPECT_FALSE(Dark(*pic, 100, 58));  // the line alone does not
  EXPECT_TRUE(Dark(*pic, 160, 30));   // the electron dot is filled
  EXPECT_FALSE(Dark(*pic, 150, 30));  // the shell is an outline
}

}  // namespace
}  // namespace tarnwick::drawing
