// Shapes and composite objects: setters and events, label measures, arc bounds, key points,
// rebasing, hit regions, member lists and names.
#include <gtest/gtest.h>

#include <set>

#include "base/error.h"
#include "drawing/model/vbdObject.h"
#include "tests/drawing/model/EditorControls.h"

namespace tarnwick::drawing {
namespace {

// Each test gets its own dictionary, and NewObject attaches it, so every shape added through such
// an object is entered there; the naming and removal tests count those entries with dict->Count().
struct Fixture : ::testing::Test, testing::EditorControls {
  std::shared_ptr<ShapeDict> dict = NewDict();

  std::shared_ptr<vbdObject> NewObject() {
    auto o = std::make_shared<vbdObject>();
    o->AttachDict(dict);
    return o;
  }
};

using LineShape = Fixture;

TEST_F(LineShape, SettersRaiseTheirEventsBeforeStoring) {
  vbdBaseLine l;
  std::vector<std::pair<int32_t, int32_t>> changes;
  std::u16string seen_old;
  l.LineTypeChange = [&](int32_t a, int32_t b) { changes.push_back({a, b}); };
  l.SetStartText = [&](const std::u16string&) { seen_old = l.StartTxtName() + u"!"; };
  // The event receives (old, new): the first call goes from the default 0 to 22, and setting the
  // same value again still raises it, as the (22, 22) pair shows.
  l.set_LineType(22);
  EXPECT_TRUE(l.mNotDraw);
  l.set_LineType(22);
  l.mNotDraw = true;
  // Type 22 sets mNotDraw and type 25 clears it, even after the flag was set by hand.
  l.set_LineType(25);
  EXPECT_FALSE(l.mNotDraw);
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{0, 22}, {22, 22}, {22, 25}}));
  // The handler reads StartTxtName() from inside the event; with an empty name the result is only
  // the appended mark.
  l.set_StartTxtName(u"");
  EXPECT_EQ(seen_old, u"!");
}

TEST_F(LineShape, EndSettersRememberThePreviousEndUnlessCancelled) {
  vbdBaseLine l;
  l.set_mEndx(5);
  // Setting 9 over 5 stores the earlier 5 in orgEndX.
  l.set_mEndx(9);
  EXPECT_EQ(l.orgEndX, 5);
  // With CancelEndXY set, neither end setter touches orgEndX or orgEndY, so orgEndX keeps 5 and
  // orgEndY its initial 0.
  l.CancelEndXY = true;
  l.set_mEndx(12);
  l.set_mEndY(3);
  EXPECT_EQ(l.orgEndX, 5);
  EXPECT_EQ(l.orgEndY, 0);
}

using TextShape = Fixture;

TEST_F(TextShape, RunsSplitOnOffsetAndHeightAddsForLettersAndOffsets) {
  auto o = NewObject();
  const auto plain = o->AddText(Rtf(u"CH3"), 0, 0);
  ASSERT_EQ(plain->Runs().size(), 1u);
  EXPECT_EQ(plain->mHeight, plain->Runs()[0].runHeight + 3);
  EXPECT_EQ(plain->mWidth, plain->Runs()[0].runWidth + 1 + 2);
  EXPECT_GT(plain->mFirstCharPos, 0);

  // The offsets lower only the third character, so the label splits into a run "CH" and a run "3";
  // the height then gains 2 on top of the 3 the plain label adds.
  const auto lowered = o->AddText(Rtf(u"CH3", {0, 0, -10}), 0, 0);
  ASSERT_EQ(lowered->Runs().size(), 2u);
  EXPECT_EQ(lowered->Runs()[1].runText, u"3");
  const float taller = std::max(lowered->Runs()[0].runHeight, lowered->Runs()[1].runHeight);
  EXPECT_EQ(lowered->mHeight, taller + 3 + 2);

  // Raising the last character instead gives the taller run's height plus 2 alone, without the 3
  // the plain and lowered labels add.
  const auto ion = o->AddText(Rtf(u"Na+", {0, 0, 10}), 0, 0);
  EXPECT_EQ(ion->mHeight, std::max(ion->Runs()[0].runHeight, ion->Runs()[1].runHeight) + 2);
}

TEST_F(TextShape, EmptyRichTextIsThreeWideAndOneHigh) {
  auto o = NewObject();
  const auto t = o->AddText(Rtf(u""), 0, 0);
  ASSERT_EQ(t->Runs().size(), 1u);
  // 3 is the 1 + 2 the plain label adds to its run width, here with nothing measured, and the
  // first-character position stays 0 where a non-empty label's is positive.
  EXPECT_EQ(t->mWidth, 3);
  EXPECT_EQ(t->mHeight, 1);
  EXPECT_EQ(t->mFirstCharPos, 0);
}

TEST_F(TextShape, RtfChangeReportsTheWidthChangeWhileTheOldSizeStands) {
  auto o = NewObject();
  const auto t = o->AddText(Rtf(u"C"), 0, 0);
  const float old_width = t->mWidth;
  int32_t added = 0, calls = 0;
  float width_during = 0;
  // The handler keeps the width it sees, so the test can check that the event fires before mWidth
  // is updated.
  t->rtfChange = [&](int32_t add) {
    added = add;
    width_during = t->mWidth;
    ++calls;
  };
  t->set_RTF(Rtf(u"CH3"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(width_during, old_width);
  // The reported amount is the new width minus the old one, truncated to an integer.
  EXPECT_EQ(added, static_cast<int32_t>(t->mWidth - old_width));
  // Setting the RTF the label already has raises no event, and orgW then matches the current
  // width.
  t->set_RTF(t->RTF());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t->orgW, t->mWidth);
}

// A copy takes the source's measurement where the font family and resolution agree, and
// measures again where they do not.
TEST_F(TextShape, CopiedLabelsMatchFreshlyMeasuredOnes) {
  auto o = NewObject();
  const auto src = o->AddText(Rtf(u"CH3", {0, 0, -10}), 0, 0);
  // The copied environment differs only in lScreenDpi, so the second target takes the path where
  // the copy measures again.
  auto wide_env = std::make_shared<DrawEnv>(*drawEnv);
  wide_env->lScreenDpi = 192;
  auto wide = std::make_shared<vbdObject>();
  wide->AttachDict(std::make_shared<ShapeDict>(wide_env));
  for (vbdObject* target : {o.get(), wide.get()}) {
    const auto fresh = target->AddText(src->RTF(), 0, 0);
    const auto copy = target->AddTextLike(src->Value(), 0, 0);
    EXPECT_EQ(copy->RTF(), src->RTF());
    EXPECT_EQ(copy->Text, fresh->Text);
    EXPECT_EQ(copy->mWidth, fresh->mWidth);
    EXPECT_EQ(copy->mHeight, fresh->mHeight);
    EXPECT_EQ(copy->mFirstCharPos, fresh->mFirstCharPos);
    ASSERT_EQ(copy->Runs().size(), fresh->Runs().size());
    for (size_t i = 0; i < copy->Runs().size(); ++i)
      EXPECT_EQ(copy->Runs()[i].runWidth, fresh->Runs()[i].runWidth);
  }
  // Index 2 in wide is the copy, after the fresh label at index 1; at 192 dpi it comes out wider
  // than the source.
  EXPECT_GT(wide->TextObjFromIndex(2)->mWidth, src->mWidth);
}

using ArcShape = Fixture;

TEST_F(ArcShape, RealBoundsFollowTheDrawnPartAndSweepZeroKeepsThem) {
  auto o = NewObject();
  const auto whole = o->addArc(10, 50, 20, 30, 0, 360, picMs);
  EXPECT_EQ(whole->mStartY, 35);
  EXPECT_NEAR(whole->realWidth, 20, 1);
  const auto quarter = o->addArc(0, 0, 40, 40, 0, 90, picMs);
  // A 0 to 90 sweep draws one quarter of the 40 by 40 box, so its real bounds start at least 19 in
  // from the box's left and top.
  EXPECT_GE(quarter->realStartX, 19);
  EXPECT_GE(quarter->realStartY - quarter->mStartY, 19);
  // A zero sweep draws nothing and gets a real width of 0.
  const auto none = o->addArc(0, 0, 40, 40, 0, 0, picMs);
  EXPECT_EQ(none->realWidth, 0);
  // Assigning mStartX directly leaves the real bounds as they were when the arc was added.
  quarter->mStartX = 100;
  EXPECT_LT(quarter->realStartX, 100);
}

using Composite = Fixture;

TEST_F(Composite, WorkedExampleOneLine) {
  auto o = NewObject();
  o->MoveTo(100, 50);
  const auto l = o->AddLine(10, 20, 70, 20);
  // CreateOBJ rebases: the origin moves by the members' top-left (10, 20) to (110, 70), and the
  // line is shifted back by the same amount, so its start becomes 0.
  o->CreateOBJ();
  EXPECT_EQ(o->gX, 110);
  EXPECT_EQ(o->gY, 70);
  EXPECT_EQ(o->KeyX(), (std::vector<float>{0, 0, 60}));
  EXPECT_EQ(o->mWidth, 60);
  EXPECT_EQ(l->mStartX(), 0);
  // The line's region reaches 6 past each end and 5 to either side, the object's 2 past its sides
  // and 6 above and below, so (65, 4) hits the line but not the object.
  EXPECT_EQ(l->hRng.Bounds(), (platform::RectI{-6, -5, 66, 5}));
  EXPECT_EQ(o->hRng.Bounds(), (platform::RectI{-2, -6, 62, 6}));
  EXPECT_TRUE(l->hRng.Contains(65, 4));
  EXPECT_FALSE(o->hRng.Contains(65, 4));
}

TEST_F(Composite, WorkedExampleBondWithLabel) {
  auto o = NewObject();
  o->MoveTo(200, 100);
  o->AddLine(0, 0, 40, 0);
  const auto t = o->AddText(Rtf(u"OH"), 40, -8);
  t->mWidth = 12;
  t->mHeight = 16;
  t->mFirstCharPos = 4;
  // The label's top at -8 is the lowest y, so rebasing lifts gY to 92 and moves the line down to y
  // 8; x is unchanged because the line starts at 0.
  o->CreateOBJ();
  // Read KeyX and KeyY pairwise: (0, 8) and (40, 8) are the shifted line's ends, and (46, 0) and
  // (46, 16) are the middles of the 12-wide label's top and bottom edges.
  EXPECT_EQ(o->KeyX(), (std::vector<float>{0, 0, 40, 53, 46, 46}));
  EXPECT_EQ(o->KeyY(), (std::vector<float>{0, 8, 8, 8, 0, 16}));
  EXPECT_EQ(o->gX, 200);
  EXPECT_EQ(o->gY, 92);
  // The label's region is its box at (40, 0) grown by 4 on every side.
  EXPECT_EQ(t->hRng.Bounds(), (platform::RectI{36, -4, 56, 20}));
  EXPECT_EQ(o->hRng.Bounds(), (platform::RectI{-4, -4, 57, 20}));
}

TEST_F(Composite, KeyPointsAndRegionsOfTheSpecialShapes) {
  auto chain = NewObject();
  chain->AddLine(0, 0, 10, 10);
  chain->AddLine(10, 10, 20, 0);
  chain->CreateOBJ();
  EXPECT_EQ(chain->KeyX().size(), 4u);

  auto dot = NewObject();
  // A zero-length line still gets a region, 5 to each side and 6 above and below its point, but
  // only 2 key points.
  const auto l = dot->AddLine(5, 5, 5, 5);
  dot->CreateOBJ();
  EXPECT_EQ(dot->KeyX().size(), 2u);
  EXPECT_EQ(l->hRng.Bounds(), (platform::RectI{-5, -6, 5, 6}));

  auto labels = NewObject();
  labels->AddText(Rtf(u"A"), 0, 0);
  labels->AddText(Rtf(u"A"), 0, 0);
  labels->CreateOBJ();
  // With two labels at one place the object's region starts exactly at the labels' left edge, with
  // no margin.
  EXPECT_EQ(labels->KeyX().size(), 9u);
  EXPECT_TRUE(labels->hRng.Contains(0, 0));
  EXPECT_FALSE(labels->hRng.Contains(-1, 0));

  auto grid = NewObject();
  // Type 16 with no members gets a fixed 16 by 16 region around the origin, and gX stays 0.
  grid->shpType = 16;
  grid->CreateOBJ();
  EXPECT_EQ(grid->hRng.Bounds(), (platform::RectI{-8, -8, 8, 8}));
  EXPECT_EQ(grid->gX, 0);
}

TEST_F(Composite, MembersKeepTheirCanvasPlaceWhenRebased) {
  auto o = NewObject();
  o->MoveTo(30, 40);
  // The arc starts left of the origin, so CreateOBJ must move gX and shift the arc by the opposite
  // amount.
  const auto a = o->addArc(-10, 0, 20, 20, 0, 90, picMs);
  const float canvas_left = o->gX + a->mStartX;
  o->CreateOBJ();
  EXPECT_EQ(o->gX + a->mStartX, canvas_left);
  EXPECT_EQ(o->KeyX()[1], 0);
  // A second CreateOBJ on an object already rebased leaves every member where it is on the canvas.
  o->CreateOBJ();
  EXPECT_EQ(o->gX + a->mStartX, canvas_left);
}

TEST_F(Composite, MemberListsLookupsAndLinePoints) {
  auto o = NewObject();
  const auto a = o->AddLine(0, 0, 1.5f, 2.5f);
  const auto b = o->AddLine(1, 1, 2, 2);
  const auto c = o->AddLine(3, 3, 4, 4);
  // Deleting the middle line closes the gap: indices start at 1, and c moves from 3 to 2.
  o->DelByName(b->mName);
  EXPECT_EQ(o->LineCount(), 2);
  EXPECT_EQ(o->LineObjFromIndex(2), c);
  // An index past the end and a line's name asked for as a label both throw PlatformError.
  EXPECT_THROW(o->LineObjFromIndex(3), PlatformError);
  EXPECT_THROW(o->TextObjFromName(a->mName), PlatformError);
  // A name that no member has is ignored.
  o->DelByName(u"Line 00000000");
  EXPECT_EQ(o->LineCount(), 2);
  // An empty name gives 5 points for the two remaining lines, and a name without a line gives a
  // single point.
  EXPECT_EQ(o->GetLinePoints(u"").size(), 5u);
  // Point 2 is a's end (1.5, 2.5), returned as the integer point (2, 2).
  EXPECT_EQ(o->GetLinePoints(a->mName)[2], (platform::PointI{2, 2}));
  EXPECT_EQ(o->GetLinePoints(u"Text 1").size(), 1u);
  EXPECT_EQ(o->GetTextIndex(u"x"), 0);
}

TEST_F(Composite, GeneratedNamesAreUniqueAndAGivenNameInUseIsReplaced) {
  dict->Seed(7);
  auto o = NewObject();
  std::set<std::u16string> names;
  // Every added line gets a distinct generated name and its own dictionary entry, 3000 of each.
  for (int i = 0; i < 3000; ++i) names.insert(o->AddLine(0, 0, 1, 1)->mName);
  EXPECT_EQ(names.size(), 3000u);
  EXPECT_EQ(dict->Count(), 3000u);
  EXPECT_EQ(o->LineObjFromIndex(1)->mName.substr(0, 5), u"Line ");
  const auto t1 = o->AddText(Rtf(u"A"), 0, 0, 10, u"Text 11112222");
  // The second label asks for a name the first already holds, so it gets another one and the first
  // keeps its entry.
  const auto t2 = o->AddText(Rtf(u"B"), 0, 0, 10, u"Text 11112222");
  EXPECT_EQ(t1->mName, u"Text 11112222");
  EXPECT_NE(t2->mName, t1->mName);

  auto p = NewObject();
  auto q = std::make_shared<vbdObject>();
  // An object whose preset name is taken gets a newly generated "Obj " name when it attaches.
  q->mName = p->mName;
  q->AttachDict(dict);
  EXPECT_NE(q->mName, p->mName);
  EXPECT_EQ(q->mName.substr(0, 4), u"Obj ");
}

TEST_F(Composite, HalfRemovedObjectStillDeletesWhole) {
  auto o = NewObject();
  const auto a = o->AddLine(0, 0, 1, 1);
  o->AddLine(0, 0, 2, 2);
  // Removing one line's entry behind the object's back must not stop DelAllBaseObject from
  // clearing both lines and the other entry.
  dict->Remove(a->mName);
  o->DelAllBaseObject();
  EXPECT_EQ(o->LineCount(), 0);
  EXPECT_EQ(dict->Count(), 0u);
}

}  // namespace
}  // namespace tarnwick::drawing
