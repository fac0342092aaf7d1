// Reading a window's description: the tree, the values, the errors of a bad line; and making the
// controls of a description on a form.
#include "platform/forms/FormDescription.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/sim/canvas/SimCanvas.h"
#include "platform/sim/ui/SimWindowSystem.h"

namespace tarnwick::forms {
namespace {

namespace ui = platform::ui;

const std::vector<UserControlType> kTypes = {{u"ucKnob", {{u"Turn", PropKind::kInt}}}};

TEST(FormDescription, ReadsTheTreeAndTypedValues) {
  // Saved by an editor that writes a byte-order mark.
  const FormDescription d = LoadFormDescription(
      "\xEF\xBB\xBF"
      R"(# a comment
Form frmTest 3000,2000 Caption="测试 \"q\"" BorderStyle=4

Frame fr 100,100,2000,1500 BackColor=#102030 Font="宋体",9,bold
  Label lbl(2) 60,90 AutoSize=True Caption=""
  Demo.ucKnob knob 60,400,300,300 Turn=-3 Visible=False
    Label inner 0,0
  Line ln 0,10,2000,10 BorderColor=&H80000010
ListBox lst 100,1700,900,200 List="a|b"
)",
      kTypes);
  EXPECT_EQ(d.name, u"frmTest");
  EXPECT_EQ(d.clientWidth, 3000);
  EXPECT_EQ(std::get<std::u16string>(d.props[0].second), u"测试 \"q\"");
  ASSERT_EQ(d.controls.size(), 6u);
  const auto parentOf = [&](const ControlDescription* c) {
    return c->parent < 0 ? std::u16string(u"-") : d.controls[static_cast<size_t>(c->parent)].name;
  };
  EXPECT_EQ(parentOf(d.Find(u"lbl", 2)), u"fr");
  EXPECT_EQ(parentOf(d.Find(u"inner")), u"knob");
  EXPECT_EQ(parentOf(d.Find(u"ln")), u"fr");  // back one level after the knob's child
  EXPECT_EQ(parentOf(d.Find(u"lst")), u"-");
  EXPECT_EQ(d.Find(u"lbl"), nullptr);  // the array element needs its index
  EXPECT_FALSE(d.Find(u"lbl", 2)->sized);
  EXPECT_TRUE(d.Find(u"knob")->IsUserControl());

  const auto& fr = d.Find(u"fr")->props;
  EXPECT_EQ(std::get<int32_t>(fr[0].second), platform::Rgb(0x10, 0x20, 0x30));
  const platform::Font font = std::get<platform::Font>(fr[1].second);
  EXPECT_EQ(font.family, u"宋体");
  EXPECT_EQ(font.size, 9.0f);
  EXPECT_TRUE(font.bold);
  EXPECT_EQ(std::get<int32_t>(d.Find(u"knob")->props[0].second), -3);
  EXPECT_EQ(std::get<int32_t>(d.Find(u"ln")->props[0].second), static_cast<int32_t>(0x80000010u));
}

TEST(FormDescription, ABadLineIsNamedWithWhatIsWrong) {
  struct Case {
    const char* text;
    int32_t line;
    const char* says;
  };
  const Case cases[] = {
      {"Form f\nSpinner s 0,0", 2, "unknown control \"Spinner\""},
      {"Form f\nDemo.ucDial d 0,0", 2, "unknown control \"Demo.ucDial\""},
      {"Form f\nLabel l 0,0 Colour=#000000", 2, "unknown property \"Colour\""},
      {"Form f\nLabel l 0,0 @Caption=\"x\"", 2, "no saved property"},
      {"Form f\nDemo.ucKnob k 0,0 Caption=\"x\"", 2, "unknown property \"Caption\""},
      {"Form f\nLabel l 0,0,12x,5", 2, "bad number"},
      {"Form f\nLabel l 0,0 TabIndex=1.5", 2, "whole number"},
      {"Form f\nLabel l 0,0 AutoSize=yes", 2, "True or False"},
      {"Form f\nLabel l 0,0 BackColor=#12345", 2, "colour"},
      {"Form f\nLabel l 0,0 BackColor=&", 2, "colour"},
      {"Form f\nLabel l 0,0 BackColor=#0x1234", 2, "colour"},
      {"Form f\nLabel l 0,0 Caption=\"open", 2, "closing quote"},
      {"Form f\nLabel l 0,0 Font=\"宋体\"", 2, "font size"},
      {"Form f\n  Label l 0,0", 2, "no control above"},
      {"Form f\nFrame a 0,0,9,9\n    Label l 0,0", 3, "no control above"},
      {"Form f\n Label l 0,0", 2, "two spaces"},
      {"Form f\nLabel a 0,0\n  Label l 0,0", 3, "a Label holds no controls"},
      {"Form f\nLine ln 0,0", 2, "two ends"},
      {"Form f\nLabel l(x) 0,0", 2, "bad number"},
      {"Label l 0,0", 1, "first line is the form"},
      {"# nothing\n", 2, "names no form"},
      {"Form f Units=Points", 1, "Units=Twips, Units=Pixels or Units=ScaledPixels"},
      {"Form f\nLabel l 0,0 Overhang=1", 2, "True or False"},
      {"Form f Overhang=True", 1, "unknown property \"Overhang\""},
      {"Form f\nLabel l 0,0 Units=Pixels", 2, "unknown property \"Units\""},
      {"Form f\n...", 2, "a name is missing"},
      {"Form f\n...slots 0,0", 2, "only a name"},
      {"Form f\n...a\n...A", 3, "a second \"...A\""},
      {"Form f\n  ...slots", 2, "no control above"},
      {"Form f\nLabel l 0,0\n  ...slots", 3, "a Label holds no controls"},
      {"...slots", 1, "first line is the form"},
      {"UserControl u 100,100 BackColor=#FFFFFF", 1, "set by its code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      LoadFormDescription(c.text, kTypes);
      ADD_FAILURE() << "read without complaint";
    } catch (const FormDescriptionError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(FormDescription, PlacesControlsInTheirContainersScale) {
  sim::SimCanvas canvas;
  sim::SimWindowSystem ws(&canvas);
  ui::Form& form = ws.GetForm(u"frmTest");
  form.LoadForm();
  const FormDescription d = LoadFormDescription(R"(Form frmTest 3000,2000 Caption="测试" BackColor=#FFFFFF
Frame fr 150,150,2250,1500 Caption="框"
  Label lbl(0) 60,90 AutoSize=True Caption="标签"
PictureBox pic 0,1800,1500,150 ScaleMode=3
  Demo.ucKnob knob 15,30,300,150 Turn=4 Visible=False
  Line ln 0,15,1500,15
)",
                                                kTypes);
  SetUpForm(form, d);
  EXPECT_EQ(form.Caption(), u"测试");
  EXPECT_EQ(form.ScaleWidth(), 3000);
  std::vector<std::u16string> made;
  const PlacedControls placed =
      PlaceControls(form, d, ws, [&](ui::UserControl& frame, const ControlDescription& c) {
        made.push_back(c.name);
        // Placed before it is made; the window's own properties are the maker's to set.
        EXPECT_EQ(frame.Width(), 20);
        for (const auto& [key, value] : c.props)
          if (key == u"Visible") SetWindowProperty(frame, key, value);
      });
  EXPECT_EQ(made, std::vector<std::u16string>{u"knob"});
  auto& label = placed.Get<ui::Label>(u"lbl", 0);
  EXPECT_EQ(label.Container(), &placed.Get(u"fr"));
  EXPECT_EQ(label.Left(), 60);
  EXPECT_EQ(label.Caption(), u"标签");
  EXPECT_GT(label.Width(), 0);  // sized by its caption, not by the description
  auto& knob = placed.Get(u"knob");
  EXPECT_EQ(knob.Container(), &placed.Get(u"pic"));
  EXPECT_EQ(knob.Left(), 1);  // the picture box counts in pixels
  EXPECT_EQ(knob.Top(), 2);
  EXPECT_FALSE(knob.Visible());
  EXPECT_EQ(placed.Get<ui::Line>(u"ln").Top(), 1);
  EXPECT_THROW(placed.Get(u"lbl"), tarnwick::PlatformError);
}

// A layout in pixels stays in pixels on a screen that is not 96 dpi: a pixel-scaled container
// takes the numbers as they are, a twip-scaled one (the form here) gets them in twips.
TEST(FormDescription, ALayoutInPixelsKeepsItsPixelsAtAnyDpi) {
  sim::SimCanvas canvas;
  sim::SimWindowSystem ws(&canvas, 120);
  ui::Form& form = ws.GetForm(u"frmTest");
  form.LoadForm();
  const FormDescription d = LoadFormDescription(R"(Form frmTest 200,100 Units=Pixels
Label lbl 10,20,40,14
PictureBox pic 60,5,100,80 ScaleMode=3
  Line ln 0,25,90,25
)",
                                                kTypes);
  EXPECT_EQ(d.units, Units::kPixels);
  EXPECT_THROW(SetUpForm(form, d), tarnwick::PlatformError);  // no scale to turn pixels into twips
  SetUpForm(form, d, &ws);
  EXPECT_EQ(form.ScaleWidth(), 200 * 12);
  EXPECT_EQ(form.ScaleHeight(), 100 * 12);
  const PlacedControls placed = PlaceControls(form, d, ws, {});
  auto& label = placed.Get(u"lbl");
  EXPECT_EQ(label.Left(), 10 * 12);
  EXPECT_EQ(label.Height(), 14 * 12);
  EXPECT_EQ(placed.Get(u"pic").Width(), 100 * 12);
  auto& line = placed.Get<ui::Line>(u"ln");
  EXPECT_EQ(line.Top(), 25);
  EXPECT_EQ(line.Left(), 0);
  EXPECT_EQ(LoadFormDescription("Form f Units=Twips").units, Units::kTwips);
}

// A layout in pixels of a 96-dpi screen grows with the screen, each edge rounded on its own, so
// controls that touch at 96 dpi still touch (and do not overlap) at 120 and 144 dpi.
TEST(FormDescription, ALayoutInScaledPixelsGrowsWithTheScreen) {
  struct Case {
    int32_t dpi;
    int32_t formWidth, left, width, secondLeft, lineTop;
  };
  for (const Case& c :
       {Case{96, 200, 10, 41, 51, 25}, Case{120, 250, 12, 52, 64, 31}, Case{144, 300, 15, 61, 76, 38}}) {
    SCOPED_TRACE(c.dpi);
    sim::SimCanvas canvas;
    sim::SimWindowSystem ws(&canvas, c.dpi);
    ui::Form& form = ws.GetForm(u"frmTest");
    form.LoadForm();
    form.SetScaleMode(ui::ScaleMode::kPixels);
    const FormDescription d = LoadFormDescription(R"(Form frmTest 200,100 Units=ScaledPixels
Label a 10,20,41,14
Label b 51,20,40,14
PictureBox pic 60,40,100,50 ScaleMode=3
  Line ln 0,25,90,25
)",
                                                  kTypes);
    EXPECT_EQ(d.units, Units::kScaledPixels);
    SetUpForm(form, d, &ws);
    EXPECT_EQ(form.ScaleWidth(), c.formWidth);
    const PlacedControls placed = PlaceControls(form, d, ws, {});
    EXPECT_EQ(placed.Get(u"a").Left(), c.left);
    EXPECT_EQ(placed.Get(u"a").Width(), c.width);
    EXPECT_EQ(placed.Get(u"b").Left(), c.secondLeft);
    EXPECT_EQ(placed.Get(u"a").Left() + placed.Get(u"a").Width(), placed.Get(u"b").Left());
    EXPECT_EQ(placed.Get<ui::Line>(u"ln").Top(), c.lineTop);
  }
}

TEST(FormDescription, AnOverhangIsMarkedNotSetOnTheWindow) {
  const FormDescription d = LoadFormDescription(R"(Form f 100,100
Frame fr 0,0,200,50 Overhang=True Caption="宽"
  Label l 0,0 Caption="x"
)",
                                                kTypes);
  EXPECT_TRUE(d.Find(u"fr")->overhang);
  EXPECT_EQ(d.Find(u"fr")->props.size(), 1u);  // only the caption reaches the frame
  EXPECT_FALSE(d.Find(u"l")->overhang);
}

// Controls the window's code makes stand where their "..." line does, in the container its
// indentation gives, among the described ones; a control left out takes what it holds with it.
TEST(FormDescription, CodeMadeControlsKeepTheirPlaceInTheOrder) {
  sim::SimCanvas canvas;
  sim::SimWindowSystem ws(&canvas);
  ui::Form& form = ws.GetForm(u"frmTest");
  form.LoadForm();
  const FormDescription d = LoadFormDescription(R"(Form frmTest 3000,2000
Label first 0,0
PictureBox pic 0,300,3000,1500
  Label inPic 0,0
...frames
  ...slots
  Label afterSlots 0,600
Frame skipped 0,1800,100,100
  Label inSkipped 0,0
  ...skippedSlots
Label last 0,0
)",
                                                kTypes);
  ASSERT_EQ(d.computed.size(), 3u);
  EXPECT_EQ(d.computed[0].parent, -1);
  EXPECT_EQ(d.computed[1].parent, 1);  // in pic: the dots hold nothing
  EXPECT_EQ(d.controls[3].parent, 1);  // afterSlots too
  EXPECT_EQ(d.computed[1].before, 3u);

  EXPECT_THROW(PlaceControls(form, d, ws, {}), tarnwick::PlatformError);  // no code for the dots
  form.UnloadForm();
  form.LoadForm();
  std::vector<std::u16string> order;
  PlaceOptions options;
  options.computed = [&](std::u16string_view name, ui::Window* in) {
    order.push_back(std::u16string(name) + u"@" + (in ? in->Name() : u"form"));
    form.AddLabel(std::u16string(name), in);
  };
  options.wanted = [](const ControlDescription& c) { return c.name != u"skipped"; };
  const PlacedControls placed = PlaceControls(form, d, ws, {}, options);
  EXPECT_EQ(order, (std::vector<std::u16string>{u"frames@form", u"slots@pic"}));
  // Made in the order of the lines: the tab order follows it.
  EXPECT_LT(placed.Get(u"inPic").TabIndex(), form.FindControl(u"frames")->TabIndex());
  EXPECT_LT(form.FindControl(u"slots")->TabIndex(), placed.Get(u"afterSlots").TabIndex());
  EXPECT_EQ(form.FindControl(u"skipped"), nullptr);
  EXPECT_EQ(form.FindControl(u"inSkipped"), nullptr);
  EXPECT_THROW(placed.Get(u"skipped"), tarnwick::PlatformError);
  EXPECT_NO_THROW(placed.Get(u"last"));
}

// A user control's children are described as a window's are and go into its frame.
TEST(FormDescription, AUserControlsChildrenGoIntoItsFrame) {
  sim::SimCanvas canvas;
  sim::SimWindowSystem ws(&canvas);
  ui::Form& form = ws.GetForm(u"frmTest");
  form.LoadForm();
  const FormDescription d = LoadFormDescription(R"(UserControl ucKnob 600,300
Shape border 0,0,600,300
Label caption 60,30 Caption="旋钮"
)",
                                                kTypes);
  EXPECT_TRUE(d.userControl);
  EXPECT_EQ(d.clientWidth, 600);
  ui::UserControl& frame = form.AddUserControl(u"knob", u"Demo.ucKnob");
  frame.SetScaleMode(ui::ScaleMode::kTwips);
  EXPECT_THROW(PlaceControls(form, d, ws, {}), tarnwick::PlatformError);  // no frame to go into
  PlaceOptions options;
  options.container = &frame;
  const PlacedControls placed = PlaceControls(form, d, ws, {}, options);
  EXPECT_EQ(placed.Get(u"border").Container(), &frame);
  EXPECT_EQ(placed.Get(u"caption").Left(), 60);
  // A window's description needs no frame.
  options.container = nullptr;
  EXPECT_THROW(PlaceControls(form, d, ws, {}, options), tarnwick::PlatformError);
}

// A user control's own parts are named in its scope; what a window's description places inside
// the user control is named in the window's, as the window's other controls are.
TEST(FormDescription, AWindowsControlsInsideAUserControlShareTheWindowsNames) {
  sim::SimCanvas canvas;
  sim::SimWindowSystem ws(&canvas);
  ui::Form& form = ws.GetForm(u"frmTest");
  form.LoadForm();
  const FormDescription parts = LoadFormDescription(R"(UserControl ucKnob 600,300
Label Label1 60,30 Caption="旋钮"
)",
                                                    kTypes);
  const auto makeKnob = [&](ui::UserControl& frame, const ControlDescription&) {
    PlaceChildren(frame, parts, ws);
  };
  const FormDescription window = LoadFormDescription(R"(Form frmTest 3000,2000
Demo.ucKnob knob 0,0,1500,1500
  Label Label1 60,600 Caption="提示"
)",
                                                     kTypes);
  const PlacedControls placed = PlaceControls(form, window, ws, makeKnob);
  EXPECT_EQ(placed.Get<ui::Label>(u"Label1").Caption(), u"提示");
  // A second Label1 of the window's, beside the knob, is one name twice.
  const FormDescription twice = LoadFormDescription(R"(Form frmTest 3000,2000
Label Label1 60,60
)",
                                                    kTypes);
  EXPECT_THROW(PlaceControls(form, twice, ws, makeKnob), tarnwick::PlatformError);
}

}  // namespace
}  // namespace tarnwick::forms
