// The undo ring on its own: value snapshots taken and restored with a canvas and a measuring
// surface only, no window or control, and independent of the live drawing afterwards.
#include <gtest/gtest.h>

#include "drawing/editor/UndoRing.h"
#include "platform/sim/canvas/SimCanvas.h"

namespace tarnwick::drawing {
namespace {

constexpr char kCh3[] = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CH{\\dn2\\fs18 3}\\par}";

struct Ring : ::testing::Test {
  sim::SimCanvas canvas;
  std::unique_ptr<platform::Surface> pic = canvas.CreateSurface(64, 64);
  std::shared_ptr<ShapeDict> dict = std::make_shared<ShapeDict>([this] {
    auto env = std::make_shared<DrawEnv>();
    env->canvas = &canvas;
    return env;
  }());
  vbdObjectCol col{&canvas};
  UndoRing ring;

  // A bond from a label with an arc: every kind of member and a link.
  std::shared_ptr<vbdObject> Add(float x) {
    auto o = std::make_shared<vbdObject>();
    o->AttachDict(dict);
    const auto t = o->AddText(kCh3, x, 0, 14);
    t->bBorder = true;
    o->AddLine(x, 10, x + 30, 10)->set_StartTxtName(t->mName);
    o->addArc(x, 30, 8, 8, 0, 360, pic.get())->bFill = true;
    o->CreateOBJ();
    col.AddObject(o);
    return o;
  }
  // The drawing's data with its label names left out: copies name their members anew.
  std::u16string Shown() const {
    std::u16string s = col.GetPicDataString();
    for (size_t at = s.find(u"Text "); at != std::u16string::npos; at = s.find(u"Text ", at + 1))
      s.replace(at + 5, 8, u"#");
    return s;
  }
};

TEST_F(Ring, SnapshotsAreValuesTheLiveDrawingNeverChanges) {
  const auto first = Add(10);
  EXPECT_TRUE(ring.Push(col));
  const std::u16string one = Shown();
  EXPECT_FALSE(ring.Push(col));  // nothing changed: nothing kept

  // Changing the live objects in place leaves the kept state as it was.
  first->TextObjFromIndex(1)->set_RTF("{\\rtf1 OH\\par}");
  first->MoveTo(200, 200);
  Add(100);
  EXPECT_TRUE(ring.Push(col));
  const std::u16string two = Shown();

  const Measure m{pic.get()};
  EXPECT_TRUE(ring.Back(col, dict, m));
  EXPECT_EQ(Shown(), one);
  const auto back = col.GetObjByIndex(0);
  const auto label = back->TextObjFromIndex(1);
  EXPECT_EQ(label->Text, u"CH3");
  EXPECT_EQ(label->Runs().size(), 2u);
  EXPECT_EQ(label->gFontSize, 14);
  EXPECT_TRUE(label->bBorder);
  EXPECT_EQ(back->LineObjFromIndex(1)->StartTxtName(), label->mName);
  EXPECT_TRUE(back->ArcObjFromIndex(1)->bFill);
  EXPECT_FALSE(ring.Back(col, dict, m));  // nothing older
  EXPECT_TRUE(ring.Forward(col, dict, m));
  EXPECT_EQ(Shown(), two);
  EXPECT_FALSE(ring.Push(col));  // a restored state is the state shown
}

}  // namespace
}  // namespace tarnwick::drawing
