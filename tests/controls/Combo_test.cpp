/*
 * Drives the Combo control through its host frame on a simulated form, with its list file in a
 * simulated file system over a temporary folder and text converted through code page 936. The
 * tests cover adding, removing and selecting items, tagged key=value items and the search by key,
 * the drop button and input modes, saved properties, and writing and reading the list file,
 * including saves that fail.
 */
#include "controls/Combo.h"

#include <memory>

#include "ControlFixture.h"
#include "base/error.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::controls::testing {
namespace {

using platform::Rgb;

class ComboTest : public ControlFixture {
 protected:
  // Every box gets C:\Addin as its folder, and Combo.Txt there is the list file that boxes without
  // a file name of their own use.
  ComboTest() : fs(temp.path()) { fs.CreateFolder(u"C:\\Addin"); }
  Combo& Make(int w = 81, int h = 21, const ui::PropertyBag* layout = nullptr) {
    auto& f = AddFrame(u"cb" + FromUtf8(std::to_string(boxes.size())), u"Quillon.Combo", 10,
                       10 + 30 * int(boxes.size()), w, h);
    boxes.push_back(std::make_unique<Combo>(f, env(), ComboFiles{fs, cp, u"C:\\Addin"}));
    frames.push_back(&f);
    // Properties load after the Combo is attached to the frame, and the events raised while
    // loading are dropped so each test sees only those it causes.
    f.LoadProperties(layout);
    TakeEvents();
    return *boxes.back();
  }
  std::vector<std::u16string> Items(Combo& c) {
    std::vector<std::u16string> out;
    for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.GetItem(i));
    return out;
  }
  void WriteFile(std::string_view bytes) { fs.WriteBytes(u"C:\\Addin\\Combo.Txt", bytes); }

  tarnwick::testing::TempFolder temp;
  sim::SimFileSystem fs;
  sim::SimCodePage cp{936};
  std::vector<std::unique_ptr<Combo>> boxes;
  std::vector<ui::UserControl*> frames;
};

TEST_F(ComboTest, LayoutAndFontLift) {
  ui::PropertyBag layout;
  layout.WriteProperty(u"Font", platform::Font{u"宋体", 9});
  Combo& c = Make(13, 40, &layout);                 // 200 x 600 twips asked
  // The control sets its own height: 40 pixels were asked and 21 result, while the width grows
  // from 13 to 27 pixels.
  EXPECT_EQ(frames[0]->ScreenRect().Height(), 21);  // 315 twips
  EXPECT_EQ(frames[0]->ScreenRect().Width(), 27);   // 400 twips, to the pixel
  EXPECT_EQ(c.JTexto().Top(), 45);
  EXPECT_FALSE(c.Enabled());  // the saved default
}

TEST_F(ComboTest, AddItemSelectsAndRaisesChange) {
  Combo& c = Make();
  c.AddItem(u"请选择");
  EXPECT_EQ(c.Text(), u"请选择");
  EXPECT_EQ(c.ListIndex(), 0);
  EXPECT_NE(Names(TakeEvents()).find("Change"), std::string::npos);
  c.AddItem(u"b");
  c.AddItem(u"c");
  // Index 0 inserts at the top and selects it, giving top, 请选择, b, c; an index past the end, 7
  // here, appends, so end lands at 4.
  c.AddItem(u"top", 0);
  EXPECT_EQ(c.ListIndex(), 0);
  EXPECT_EQ(c.Text(), u"top");
  c.AddItem(u"end", 7);
  EXPECT_EQ(c.ListIndex(), 4);
  EXPECT_EQ(Items(c), (std::vector<std::u16string>{u"top", u"请选择", u"b", u"c", u"end"}));
  c.AddItem(u"");  // re-selects the last added
  EXPECT_EQ(c.ListIndex(), 4);
  TakeEvents();
  // Removing raises exactly one Change, and an index past the end throws PlatformError without
  // touching the list.
  c.RemoveItem(1);
  EXPECT_EQ(Names(TakeEvents()), "Change");
  EXPECT_EQ(c.Text(), u"end");  // the text field keeps its text
  EXPECT_THROW(c.RemoveItem(9), PlatformError);
  EXPECT_EQ(c.ListCount(), 4);
  EXPECT_THROW(c.SetListIndex(9), PlatformError);
  TakeEvents();
  c.Clear();
  EXPECT_EQ(c.ListCount(), 0);
  EXPECT_EQ(c.Text(), u"end");
  EXPECT_TRUE(TakeEvents().empty());
  c.SetListIndex(-1);
  EXPECT_EQ(c.ListIndex(), -1);
}

TEST_F(ComboTest, TaggedItems) {
  Combo& c = Make();
  c.SetTagCode(true);
  // With tag codes on, spaces around key and value are trimmed, and C=salt inserted at 1 pushes
  // B=base down.
  c.AddItem(u" A = acid ");
  c.AddItem(u"B=base");
  c.AddItem(u"C=salt", 1);
  EXPECT_EQ(Items(c), (std::vector<std::u16string>{u"A=acid", u"C=salt", u"B=base"}));
  EXPECT_EQ(c.GetItem(1), u"C=salt");
  c.RemoveItem(0);
  EXPECT_EQ(c.tagCode(0), u"C");
  EXPECT_EQ(c.tagCode(1), u"B");
  c.UpdateItem(u"D=water", 1);
  EXPECT_EQ(c.GetItem(1), u"D=water");

  // An empty side takes the other side's text, and only the first = splits, so a=b=c stays whole.
  const std::pair<std::u16string, std::u16string> splits[] = {
      {u"=x", u"x=x"}, {u"k=", u"k=k"}, {u"a=b=c", u"a=b=c"}};
  for (const auto& [item, got] : splits) {
    c.AddItem(item);
    EXPECT_EQ(c.GetItem(), got) << ToUtf8(item);
  }
}

TEST_F(ComboTest, SetTagCodeStepsAndWraps) {
  Combo& c = Make();
  c.SetTagCode(true);
  for (auto item : {u"A=acid", u"B=base", u"C=salt", u"b=lye"}) c.AddItem(item);
  int32_t start = 0;
  // The key is trimmed and matched without regard to case: b finds B=base at place 1, the text
  // shows its value, and start moves to 2, one past the match.
  EXPECT_TRUE(c.SetTagCode(u" b ", start));
  EXPECT_EQ(c.Text(), u"base");
  EXPECT_EQ(start, 2);
  EXPECT_TRUE(c.SetTagCode(u"b", start));
  EXPECT_EQ(c.Text(), u"lye");
  EXPECT_EQ(start, 0);  // found at the last place: wraps
  start = -3;           // a start before the table searches from the first place
  // From -3 the search starts at place 0, finds A=acid there and leaves start at 1; the failed
  // search for z then leaves start alone, clears the selection and text, and still raises Change.
  EXPECT_TRUE(c.SetTagCode(u"a", start));
  TakeEvents();
  EXPECT_FALSE(c.SetTagCode(u"z", start));
  EXPECT_EQ(c.Text(), u"");
  EXPECT_EQ(c.ListIndex(), -1);
  EXPECT_EQ(start, 1);
  EXPECT_NE(Names(TakeEvents()).find("Change"), std::string::npos);
  EXPECT_EQ(c.GetTagCode(), u"");
}

TEST_F(ComboTest, DropButtonAndInputModes) {
  Combo& c = Make();
  c.SetEnabled(true);
  c.AddItem(u"one");
  ws.MoveMouse(At(c.JImgCbo(), 5, 5));
  // Hovering over the drop image shows face 1; once a click drops the list, the face is back at 0.
  EXPECT_EQ(c.Face(), 1);
  ws.Click(At(c.JImgCbo(), 5, 5));
  EXPECT_TRUE(DroppedDown(c.JCombo()));
  EXPECT_EQ(c.Face(), 0);
  // The clock moves a second before each later click, so no two clicks land close together in
  // time.
  ws.Advance(1000);
  ws.Click(At(c.JImgCbo(), 5, 5));
  EXPECT_FALSE(DroppedDown(c.JCombo()));

  c.SetEnabled(false);
  // Disabled, the button shows face 3 with a grey border, and clicks on it raise nothing to the
  // host.
  EXPECT_EQ(c.Face(), 3);
  EXPECT_EQ(BorderColorOf(c.ShapeBorder()), Rgb(192, 192, 192));
  TakeEvents();
  ws.Advance(1000);
  ws.Click(At(c.JImgCbo(), 5, 5));
  EXPECT_TRUE(TakeEvents().empty());
  c.SetEnabled(true);
  EXPECT_EQ(c.Face(), 0);

  // Input mode 1 makes a click on the text field drop the list and focus it, mode 2 raises
  // ClickWithNoDown, and mode 0 passes MouseDown on.
  c.SetInputMode(1);
  ws.Advance(1000);
  ws.Click(At(c.JTexto(), 5, 5));
  EXPECT_TRUE(DroppedDown(c.JCombo()));
  EXPECT_TRUE(HasFocus(ws, c.JCombo()));
  c.SetInputMode(2);
  TakeEvents();
  ws.Advance(1000);
  ws.Click(At(c.JTexto(), 5, 5));
  EXPECT_NE(Names(TakeEvents()).find("ClickWithNoDown"), std::string::npos);
  c.SetInputMode(0);
  ws.Advance(1000);
  ws.Click(At(c.JTexto(), 5, 5));
  EXPECT_NE(Names(TakeEvents()).find("MouseDown"), std::string::npos);
}

TEST_F(ComboTest, PersistedKeysRoundTrip) {
  Combo& c = Make();
  c.SetText(u"硫酸");
  c.SetBackColor(Rgb(255, 255, 200));
  c.SetLocked(true);
  c.SetMaxLength(12);
  c.SetToolTipText(u"预置结构");
  c.SetFieldName(u"preset");
  c.SetTagCode(true);
  c.SetFileName(u"C:\\Addin\\list.txt");
  c.SetInputMode(1);
  c.SetEnabled(true);
  ui::PropertyBag bag = frames[0]->SaveProperties();
  std::string keys;
  for (const auto& e : bag.Entries()) keys += ToUtf8(e.first) + " ";
  // The caret after the set text is saved too, though never read back.
  EXPECT_EQ(
      keys,
      "text backcolor locked maxlength tooltiptext fieldname enabled tagcode selstart filename inputmode ");
  Combo& r = Make(81, 21, &bag);
  EXPECT_EQ(r.Text(), u"硫酸");
  EXPECT_EQ(r.BackColor(), Rgb(255, 255, 200));
  EXPECT_TRUE(r.Locked());
  EXPECT_EQ(r.MaxLength(), 12);
  EXPECT_EQ(r.ToolTipText(), u"预置结构");
  EXPECT_EQ(r.FieldName(), u"preset");
  EXPECT_TRUE(r.TagCode());
  EXPECT_EQ(r.FileName(), u"C:\\Addin\\list.txt");
  EXPECT_EQ(r.InputMode(), 1);
  EXPECT_EQ(r.JTexto().GetMousePointer(), ui::MousePointer::kArrow);
  EXPECT_TRUE(r.Enabled());
  EXPECT_EQ(r.Face(), 0);  // the saved flag only: the button keeps the face it had
}

TEST_F(ComboTest, ItemEdges) {
  Combo& c = Make();
  EXPECT_EQ(c.GetItem(), u"");
  c.RemoveItem();  // an empty list: nothing, no event
  EXPECT_TRUE(TakeEvents().empty());
  c.AddItem(u"a");
  c.AddItem(u"b");
  // A negative index reads the first item, one past the end reads empty, and a fractional index
  // rounds half to even: 0.5 to 0, and 1.5 to 2, which is past the end.
  EXPECT_EQ(c.GetItem(-4), u"a");
  EXPECT_EQ(c.GetItem(9), u"");
  EXPECT_EQ(c.GetItem(0.5), u"a");  // halves to the even index
  EXPECT_EQ(c.GetItem(1.5), u"");
  TakeEvents();
  c.UpdateItem(u"x", 5);  // beyond the last item: nothing
  EXPECT_TRUE(TakeEvents().empty());
  c.UpdateItem(u"B", 1);
  EXPECT_EQ(c.GetItem(1), u"B");
  EXPECT_EQ(c.Text(), u"B");  // the selected item's new text
  EXPECT_NE(Names(TakeEvents()).find("Change"), std::string::npos);
  c.RemoveItem();
  EXPECT_EQ(c.ListCount(), 1);
}

TEST_F(ComboTest, ListFileRoundTrips) {
  Combo& a = Make();
  Combo& b = Make();
  a.SetTagCode(true);
  a.AddItem(u"A=acid");
  a.AddItem(u"B=硫酸");
  a.SaveToFile();
  // Each item is written as its code page 936 bytes followed by CR LF.
  EXPECT_EQ(fs.ReadBytes(u"C:\\Addin\\Combo.Txt"), "A=acid\r\nB=" + cp.ToAnsi(u"硫酸") + "\r\n");
  TakeEvents();
  // Loading takes the tag mode from the file, selects nothing and raises no event.
  ASSERT_TRUE(b.LoadedFromFile());  // two boxes without a file name share the file
  EXPECT_TRUE(b.TagCode());
  EXPECT_EQ(Items(b), (std::vector<std::u16string>{u"A=acid", u"B=硫酸"}));
  EXPECT_EQ(b.ListIndex(), -1);
  EXPECT_TRUE(TakeEvents().empty());

  // A plain list whose first item has "=" in its middle comes back tagged.
  a.SetTagCode(false);
  a.Clear();
  a.AddItem(u"x=y");
  a.AddItem(u"plain");
  a.SaveToFile();
  ASSERT_TRUE(b.LoadedFromFile());
  EXPECT_TRUE(b.TagCode());
  // Once the list is loaded as tagged, an item with no = becomes its own key and value.
  EXPECT_EQ(b.GetItem(1), u"plain=plain");
}

// A save that cannot be completed keeps the old list file whole and says so to its host.
TEST_F(ComboTest, AListFileSaveUnderAFaultKeepsTheOldFile) {
  constexpr char16_t kFile[] = u"C:\\Addin\\Combo.Txt";
  Combo& c = Make();
  c.AddItem(u"硫酸");
  ASSERT_TRUE(c.SaveToFile());
  const std::string before = fs.ReadBytes(kFile);
  c.AddItem(u"盐酸");
  struct Fault {
    const char* name;
    std::function<void(bool)> set;
  };
  // Each fault is switched on for one save only; the save must report failure, keep the old bytes
  // and leave no temporary file beside the list file.
  const Fault faults[] = {
      {"read-only", [&](bool on) { fs.SetAttributes(kFile, on ? uint32_t{platform::kAttrReadOnly} : 0u); }},
      {"temporary file blocked", [&](bool on) { fs.SetTemporaryFilesBlocked(on); }},
      {"disk full", [&](bool on) { fs.SetFreeSpace(on ? std::optional<uintmax_t>(3) : std::nullopt); }},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    f.set(true);
    EXPECT_FALSE(c.SaveToFile());
    f.set(false);
    EXPECT_EQ(fs.ReadBytes(kFile), before);
    EXPECT_FALSE(fs.FileExists(platform::TemporaryPathOf(kFile)));
  }
  // A character the code page lacks is never written as "?".
  c.AddItem(u"可逆⇌");
  EXPECT_FALSE(c.SaveToFile());
  EXPECT_EQ(fs.ReadBytes(kFile), before);
  // Removing the item the code page cannot hold lets the save go through, writing the first two
  // items.
  c.RemoveItem(2);
  ASSERT_TRUE(c.SaveToFile());
  EXPECT_EQ(fs.ReadBytes(kFile), cp.ToAnsi(u"硫酸\r\n盐酸\r\n"));
}

TEST_F(ComboTest, ListFileReading) {
  Combo& c = Make();
  struct Case {
    std::string bytes;
    bool loaded;
    std::vector<std::u16string> items;
  };
  // 81 a's, then =b and cc: lines are cut to 80 characters, which also cuts off the =, so the item
  // does not load as tagged.
  const std::string longLine = std::string(81, 'a') + "=b" + std::string(2, 'c');
  // Empty files, blank lines and lines starting with ; load nothing and keep the old list. LF
  // alone does not end a line while CR does. A line of spaces is skipped, but one with a space
  // before ; is kept.
  const Case cases[] = {
      {"", false, {}},
      {"\n\n", false, {}},
      {"x\r\n;comment\r\n", false, {}},
      {"one\ntwo\nthree", true, {u"onetwothree"}},
      {";c\r\n\r\nfirst\r\n ;kept\r\n  \r\n;skip\rlast", true, {u"first", u" ;kept", u"last"}},
      {longLine, true, {FromUtf8(std::string(80, 'a'))}},
      // A line that is no text of the code page is left out, the rest loads.
      {"good\r\n\x81\x20\x81\r\nalso\r\n", true, {u"good", u"also"}},
  };
  for (const Case& k : cases) {
    // Tag mode is reset each time because a load can switch it on.
    c.SetTagCode(false);
    c.Clear();
    c.AddItem(u"old");
    WriteFile(k.bytes);
    EXPECT_EQ(c.LoadedFromFile(), k.loaded) << k.bytes;
    EXPECT_EQ(Items(c), k.loaded ? k.items : std::vector<std::u16string>{u"old"}) << k.bytes;
  }
  fs.DeleteFile(u"C:\\Addin\\Combo.Txt");
  EXPECT_FALSE(c.LoadedFromFile());
  // The file name is trimmed of spaces before use.
  c.SetFileName(u"  C:\\Addin\\other.txt ");
  EXPECT_EQ(c.ListFilePath(), u"C:\\Addin\\other.txt");
}

}  // namespace
}  // namespace tarnwick::controls::testing
