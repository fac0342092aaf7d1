// Renders one page per control into the build folder's out/controls/, every style and state, and
// every stored bitmap zoomed, for a person to look at. The unit tests check the pixels that matter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../ControlFixture.h"
#include "controls/Combo.h"
#include "controls/ControlBitmaps.h"
#include "controls/OptionButton.h"
#include "controls/VScroll.h"
#include "controls/ucContainer.h"
#include "controls/ucLOGO.h"
#include "controls/ucTabs.h"
#include "controls/ucText.h"
#include "controls/ucXPBtn.h"
#include "controls/ucXPCheck.h"
#include "controls/ucXPSpin.h"
#include "platform/forms/FormsRenderer.h"

namespace tarnwick::controls::testing {
namespace {

using platform::Rgb;
namespace fs = std::filesystem;

// Every page is written under the folder given by the TARNWICK_GALLERY_DIR build definition.
const fs::path kOut = TARNWICK_GALLERY_DIR;
const platform::Font kLabelFont{u"宋体", 9};

class Gallery : public ControlFixture {
 protected:
  Gallery() {
    // create_directories does nothing if the folder already exists; the form is made 16000 by
    // 11000 twips so every frame fits when SaveForm renders the whole form.
    fs::create_directories(kOut);
    form.Move(0, 0, 16000, 11000);
  }
  void Save(const platform::Surface& page, const std::string& name) {
    // The PNG bytes go through a temporary stream opened in binary mode, which closes at the end
    // of the statement.
    std::ofstream(kOut / name, std::ios::binary) << canvas.EncodePng(page.GetImage());
  }
  void SaveForm(const std::string& name) {
    // Renders the whole form with its controls, unlike Save, which writes a surface built by hand.
    forms::FormsRenderer renderer(canvas);
    renderer.SavePng(form, kOut / name);
  }
};

// Every face style in every state, each button copied onto the page through its window region.
TEST_F(Gallery, PushButtons) {
  // Eight column labels, one for each case of the switch below, indexed by c.
  const char* states[] = {"normal",      "hot",      "pressed", "latched",
                          "latched+hot", "disabled", "focused", "picture"};
  const int kW = 84, kH = 25, kCols = 8;
  // 130 pixels on the left hold the row labels, then eight columns of 94 pixels: 882 wide; 40 + 16
  // × 35 = 600 high for the sixteen styles.
  auto page = canvas.CreateSurface(130 + kCols * (kW + 10), 40 + 16 * (kH + 10), Rgb(236, 233, 216));
  page->Cls();
  for (int c = 0; c < kCols; ++c) page->TextOut(130 + c * (kW + 10), 10, FromUtf8(states[c]), kLabelFont, 0);
  // One icon is shared by all the picture-column buttons.
  auto icon = std::make_shared<const platform::Picture>(
      platform::Picture::FromIcon(ControlBitmaps::Get().OptionGlyph(5)));
  // n gives each frame its own name, counting on across styles and columns.
  int n = 0;
  for (int style = 0; style < 16; ++style) {
    int y = 35 + style * (kH + 10);
    page->TextOut(10, y + 6, u"ButtonStyle " + FromUtf8(std::to_string(style)), kLabelFont, 0);
    for (int c = 0; c < kCols; ++c) {
      ui::UserControl& f = AddFrame(u"b" + FromUtf8(std::to_string(n++)), u"Quillon.ucXPBtn", 10, 10, kW, kH);
      auto btn = std::make_unique<ucXPBtn>(f, env());
      f.LoadProperties(nullptr);
      btn->SetButtonStyle(style);
      btn->SetCaption(style == 5 ? u"保存(&S)" : u"确定");
      // Moves the pointer off the button and lets 40 ms pass, so each cell starts from the
      // unhovered look.
      ws.MoveMouse({1800, 1000});
      ws.Advance(40);
      switch (c) {
        case 1:
          ws.MoveMouse(At(f, 40, 12));
          ws.Advance(40);
          break;
        case 2:
          ws.MoveMouse(At(f, 40, 12));
          ws.PressButton(ui::kLeftButton);
          // The button is left held while its pixels are copied and is released only after the
          // copy.
          break;
        case 3:
          btn->SetCheckBoxMode(true);
          btn->SetValue(true);
          break;
        case 4:
          btn->SetCheckBoxMode(true);
          btn->SetValue(true);
          ws.MoveMouse(At(f, 40, 12));
          ws.Advance(40);
          break;
        case 5:
          btn->SetEnabled(false);
          break;
        case 6:
          f.SetFocus();
          btn->SetCaption(u"确定");
          break;
        case 7:
          btn->SetPicture(icon);
          btn->SetPictureAlign(1);
          break;
      }
      // Only pixels inside the button's window region are copied, so corners outside the region
      // keep the page's background.
      const platform::Surface& s = f.surface();
      int x0 = 130 + c * (kW + 10);
      for (int yy = 0; yy < s.Height(); ++yy)
        for (int xx = 0; xx < s.Width(); ++xx)
          if (btn->WindowRegion().Contains(xx, yy)) page->SetPixel(x0 + xx, y + yy, s.GetPixel(xx, yy));
      if (c == 2) ws.ReleaseButton(ui::kLeftButton);
      // The control is destroyed before its frame is removed from the form.
      btn.reset();
      form.RemoveControl(f);
    }
  }
  Save(*page, "ucXPBtn.png");

  // The three skins of style 14 at six times their size, to look at the corners.
  auto zoom = canvas.CreateSurface(3 * (57 * 6 + 20), 25 * 6 + 20, Rgb(236, 233, 216));
  zoom->Cls();
  for (int k = 0; k < 3; ++k) {
    ui::UserControl& f = AddFrame(u"z" + FromUtf8(std::to_string(k)), u"Quillon.ucXPBtn", 10, 10, 57, 25);
    auto btn = std::make_unique<ucXPBtn>(f, env());
    f.LoadProperties(nullptr);
    btn->SetCaption(u"");
    btn->SetButtonStyle(14);
    ws.MoveMouse({1800, 1000});
    ws.Advance(40);
    // k = 0 is left normal, k = 1 is hovered and k = 2 is hovered and held: the three skins.
    if (k > 0) {
      ws.MoveMouse(At(f, 28, 12));
      ws.Advance(40);
    }
    if (k == 2) ws.PressButton(ui::kLeftButton);
    // The region-clipped button is copied onto its own surface first, so StretchBlt enlarges only
    // those pixels.
    auto one = canvas.CreateSurface(57, 25, Rgb(236, 233, 216));
    one->Cls();
    for (int yy = 0; yy < 25; ++yy)
      for (int xx = 0; xx < 57; ++xx)
        if (btn->WindowRegion().Contains(xx, yy)) one->SetPixel(xx, yy, f.surface().GetPixel(xx, yy));
    zoom->StretchBlt({10 + k * (57 * 6 + 20), 10, 10 + k * (57 * 6 + 20) + 57 * 6, 10 + 25 * 6}, *one,
                     {0, 0, 57, 25});
    if (k == 2) ws.ReleaseButton(ui::kLeftButton);
    btn.reset();
    form.RemoveControl(f);
  }
  Save(*zoom, "ucXPBtn_skins_zoomed.png");
}

TEST_F(Gallery, ContainersTabsAndBanner) {
  std::vector<std::unique_ptr<ucContainer>> panels;
  std::vector<ui::UserControl*> frames;
  // Fourteen panels in rows of five, 200 pixels apart across and 110 down.
  for (int i = 0; i < 14; ++i) {
    ui::UserControl& f = AddFrame(u"ct" + FromUtf8(std::to_string(i)), u"Quillon.ucContainer",
                                  10 + (i % 5) * 200, 10 + (i / 5) * 110, 190, 100);
    frames.push_back(&f);
    panels.push_back(std::make_unique<ucContainer>(f, env()));
    f.LoadProperties(nullptr);
    // Panels 0 to 11 show themes 0 to 11; panel 12 gets an icon and panel 13 style 1, and both
    // keep the default theme.
    if (i < 12) panels.back()->SetTheme(i);
    panels.back()->SetCaption(i < 12 ? u"主题 " + FromUtf8(std::to_string(i)) : u"设置图片名称");
    if (i == 12)
      panels.back()->SetIcon(std::make_shared<const platform::Picture>(
          platform::Picture::FromIcon(ControlBitmaps::Get().OptionGlyph(4))));
    if (i == 13) panels.back()->Setstyle(1);
  }
  SaveForm("ucContainer.png");
  // The panels are released before their frames are removed.
  panels.clear();
  for (ui::UserControl* f : frames) form.RemoveControl(*f);

  std::vector<std::unique_ptr<ucTabs>> strips;
  // Each caption list is paired with the TabWidth it is loaded with.
  const std::pair<std::u16string, int> caps[] = {
      {u"1,2,3,4,5", 30}, {u"化学输入模式,其它", 236}, {u"化学,数字,单位,罗马,箭头,数学,运算", 80}};
  int y = 10;
  for (int i = 0; i < 3; ++i) {
    // The first strip is 25 pixels high and the others 33; the strips are 45 pixels apart.
    ui::UserControl& f =
        AddFrame(u"tabs" + FromUtf8(std::to_string(i)), u"Quillon.ucTabs", 10, y, 560, i == 0 ? 25 : 33);
    strips.push_back(std::make_unique<ucTabs>(f, env()));
    ui::PropertyBag bag;
    bag.WriteProperty(u"TabCaps", caps[i].first);
    bag.WriteProperty(u"TabWidth", caps[i].second);
    f.LoadProperties(&bag);
    // Index 2, the third tab, is made active on every strip.
    strips.back()->SetActiveTabIndex(2);
    y += 45;
  }
  // The banner goes below the last strip.
  ui::UserControl& lf = AddFrame(u"ucLOGO1", u"Quillon.ucLOGO", 10, y, 449, 89);
  ucLOGO logo(lf, env());
  SaveForm("ucTabs_ucLOGO.png");
}

TEST_F(Gallery, FieldsAndChoices) {
  OptionButtonList list;  // outlives the buttons that register in it
  std::vector<std::unique_ptr<ucText>> texts;
  std::vector<std::unique_ptr<ucXPSpin>> spins;
  std::vector<std::unique_ptr<Combo>> combos;
  std::vector<std::unique_ptr<ucXPCheck>> checks;
  std::vector<std::unique_ptr<OptionButton>> options;
  for (int i = 0; i < 3; ++i) {
    ui::UserControl& f = AddFrame(u"txt" + FromUtf8(std::to_string(i)), u"Quillon.ucText", 10, 10 + i * 30,
                                  150, i == 2 ? 60 : 22);
    texts.push_back(std::make_unique<ucText>(f, env()));
    ui::PropertyBag bag;
    // The second field is disabled as well, and its text says so.
    bag.WriteProperty(u"Text", std::u16string(i == 1 ? u"已停用" : u"一、单项选择题"));
    // Only the third field, 60 pixels high, is multi-line.
    bag.WriteProperty(u"MultiLine", i == 2);
    f.LoadProperties(&bag);
    if (i == 1) texts.back()->SetEnabled(false);
  }
  for (int i = 0; i < 3; ++i) {
    ui::UserControl& f =
        AddFrame(u"spin" + FromUtf8(std::to_string(i)), u"Quillon.ucXPSpin", 200, 10 + i * 30, 81, 22);
    spins.push_back(std::make_unique<ucXPSpin>(f, env()));
    ui::PropertyBag bag;
    bag.WriteProperty(u"Text", std::u16string(u"50"));
    f.LoadProperties(&bag);
    if (i == 1) spins.back()->SetEnabled(false);
    if (i == 2) ws.MoveMouse(At(spins.back()->ImgUp(), 5, 4));
  }
  for (int i = 0; i < 3; ++i) {
    ui::UserControl& f =
        AddFrame(u"cb" + FromUtf8(std::to_string(i)), u"Quillon.Combo", 320, 10 + i * 30, 120, 21);
    combos.push_back(std::make_unique<Combo>(f, env()));
    ui::PropertyBag bag;
    bag.WriteProperty(u"Font", platform::Font{u"宋体", 9});
    f.LoadProperties(&bag);
    combos.back()->AddItem(u"请选择");
    combos.back()->SetEnabled(i != 1);
    if (i == 2) ws.MoveMouse(At(combos.back()->JImgCbo(), 5, 5));
  }
  const char16_t* caps[] = {u"批量录入", u"忽略大小写", u"Cl", u"停用"};
  for (int i = 0; i < 12; ++i) {
    ui::UserControl& f = AddFrame(u"chk" + FromUtf8(std::to_string(i)), u"Quillon.ucXPCheck",
                                  10 + (i % 4) * 110, 150 + (i / 4) * 25, 100, 17);
    checks.push_back(std::make_unique<ucXPCheck>(f, env()));
    f.LoadProperties(nullptr);
    checks.back()->SetBackColor(Rgb(255, 255, 255));
    checks.back()->SetCaption(caps[i % 4]);
    // i / 4 gives each row of four its value: 0 for the first row, 1 for the second and 2 for the
    // third.
    checks.back()->SetValue(i / 4);
    // The fourth column of every row is disabled.
    if (i % 4 == 3) checks.back()->SetEnabled(false);
  }
  const char16_t* ocaps[] = {u"=", u"→", u"←→", u"停用"};
  for (int i = 0; i < 8; ++i) {
    // All eight share the name opCond with index i and register in one list.
    ui::UserControl& f = form.AddUserControl(u"opCond", u"Quillon.OptionButton", nullptr, i);
    // Move takes twips: pixel positions times 15.
    f.Move((10 + (i % 4) * 110) * 15.0, (235 + (i / 4) * 25) * 15.0, 100 * 15.0, 17 * 15.0);
    options.push_back(std::make_unique<OptionButton>(f, env(), &list));
    f.LoadProperties(nullptr);
    options.back()->SetBackColor(Rgb(255, 255, 255));
    options.back()->SetCaption(ocaps[i % 4]);
    // The second row is set from code; as OptionTest shows, this does not clear the others, so all
    // four stay set.
    options.back()->SetValue(i >= 4);
    if (i % 4 == 3) options.back()->SetEnabled(false);
  }
  std::vector<std::unique_ptr<VScroll>> bars;
  for (int i = 0; i < 3; ++i) {
    ui::UserControl& f =
        AddFrame(u"vs" + FromUtf8(std::to_string(i)), u"Quillon.VScroll", 480 + i * 30, 10, 16, 160);
    bars.push_back(std::make_unique<VScroll>(f, env()));
    ui::PropertyBag bag;
    // An empty bag, not null, keeps the 160-pixel height that was asked for.
    f.LoadProperties(&bag);
    // The three bars show 0, 50 and 100.
    bars.back()->SetValue(i * 50);
  }
  // Leaves the pointer on the third bar's thumb for the saved page.
  ws.MoveMouse(At(bars[2]->PicSlide(), 5, 5));
  SaveForm("fields_and_choices.png");
}

// Every stored bitmap at four times its size.
TEST_F(Gallery, StoredBitmapsZoomed) {
  auto page = canvas.CreateSurface(900, 420, Rgb(255, 255, 255));
  page->Cls();
  int x = 10, y = 10, rowH = 0;
  // Files yields each stored bitmap's name and image.
  for (const auto& [name, image] : ControlBitmaps::Get().Files()) {
    if (name == "banner.png") continue;
    int w = image->width * 4, h = image->height * 4;
    // Starts a new row when the next image would run past 890 on the 900-pixel page.
    if (x + w > 890) {
      x = 10;
      y += rowH + 10;
      rowH = 0;
    }
    auto one = canvas.CreateSurface(image->width, image->height, Rgb(255, 255, 255));
    one->Cls();
    for (int yy = 0; yy < image->height; ++yy)
      for (int xx = 0; xx < image->width; ++xx)
        if ((image->At(xx, yy) >> 24) != 0) one->SetPixel(xx, yy, platform::ColorRefOf(image->At(xx, yy)));
    // Each bitmap is enlarged four times into its place on the page.
    page->StretchBlt({x, y, x + w, y + h}, *one, {0, 0, image->width, image->height});
    x += w + 10;
    rowH = std::max(rowH, h);
  }
  Save(*page, "stored_bitmaps_zoomed.png");
}

}  // namespace
}  // namespace tarnwick::controls::testing
