// The shipped preset file: made by its generator from the editor's own drawings, holding the
// presets teachers expect, each of which loads into the figure dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/text.h"
#include "drawing/model/PicData.h"
#include "resources/adgen/PresetGen.h"
#include "tests/drawing/editor/EditorFixture.h"

namespace tarnwick::drawing {
namespace {

TEST(ShippedPresets, FileIsTheGeneratorsOutputAndEveryEntryLoads) {
  testing::EditorMachine m;
  const adgen::Presets presets = adgen::BuildPresets();
  std::ifstream in(TARNWICK_SOURCE_DIR "/resources/adData.txt", std::ios::binary);
  std::stringstream shipped;
  shipped << in.rdbuf();
  EXPECT_EQ(shipped.str(), m.codePage.ToAnsi(adgen::PresetFileText(presets)))
      << "run build/resources/tarnwick-adgen resources/adData.txt";

  m.files.WriteBytes(u"C:\\Tarnwick\\adData.txt", shipped.str());
  const PresetList list = ReadPresets(m.files, m.codePage, u"C:\\Tarnwick\\adData.txt");
  std::vector<std::u16string> names;
  for (const auto& e : list.entries) names.push_back(e.name);
  const std::vector<std::u16string> organic{u"苯",   u"甲苯",   u"苯酚",          u"硝基苯",
                                            u"乙醇", u"乙酸",   u"乙酸乙酯",      u"乙烯",
                                            u"乙炔", u"聚乙烯", u"葡萄糖（链状）"};
  const std::vector<std::u16string> electron{u"H2O", u"NH3",  u"CH4",   u"CO2",   u"N2",
                                             u"HCl", u"NaCl", u"MgCl2", u"Na2O2", u"NH4Cl"};
  std::vector<std::u16string> expected = organic;
  expected.insert(expected.end(), electron.begin(), electron.end());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(list.organicCount, organic.size());

  m.ctx.windows.drawingDialog = [&m](std::u16string_view name) { return m.editor.Dialog(name); };
  m.editor.Dialog(u"frmDrawSymbol")->ShowMode(1);
  auto* cb = m.editor.DrawSymbol()->presetList();
  ASSERT_EQ(cb->ListCount(), static_cast<int32_t>(expected.size()) + 1);
  for (int32_t i = 1; i < cb->ListCount(); ++i) {
    const size_t messages = m.ui.MsgBoxes().size();
    cb->SetListIndex(i);
    EXPECT_EQ(m.ui.MsgBoxes().size(), messages) << ToUtf8(cb->GetItem(i));
    EXPECT_GE(m.editor.DrawSymbol()->myDrawer().objCol().objCount(), 1) << ToUtf8(cb->GetItem(i));
  }
}

// An organic preset is one molecule: one object whose bonds between labels name them, as the
// tools draw them, so it moves and copies whole and a band over it shows one set of handles.
TEST(ShippedPresets, OrganicMoleculesAreOneObjectWithBondsLinkedToTheirLabels) {
  const adgen::Presets presets = adgen::BuildPresets();
  for (size_t i = 0; i < presets.organicCount; ++i) {
    const auto& e = presets.entries[i];
    const std::u16string& body = e.envelope;
    const std::vector<DrawingValue::Object> objects = ParsePicData(body).objects;
    ASSERT_EQ(objects.size(), 1u) << ToUtf8(e.name);
    const DrawingValue::Object& o = objects[0];
    // The string reads and writes back as it is; only links to the molecule's own labels count.
    EXPECT_EQ(WritePicData({{o}}), body) << ToUtf8(e.name);
    size_t linked = 0;
    for (const DrawingValue::Line& l : o.lines) linked += (l.startText >= 0) + (l.endText >= 0);
    // Every label takes part in a bond (the "n" of a polymer aside).
    EXPECT_GE(linked + (e.name == u"聚乙烯" ? 1 : 0), o.texts.size()) << ToUtf8(e.name);
  }
}

// Every electron drawn as a mark of its own (a dot, \\u183, or a cross, \\u215, in the label's rich
// text): a molecule shows its atoms' valence electrons, an ion the eight it ends with.
TEST(ShippedPresets, ElectronFormulasShowEveryValenceElectron) {
  const adgen::Presets presets = adgen::BuildPresets();
  const std::pair<std::u16string_view, int> expected[] = {
      {u"H2O", 8}, {u"NH3", 8},  {u"CH4", 8},    {u"CO2", 16},   {u"N2", 10},
      {u"HCl", 8}, {u"NaCl", 8}, {u"MgCl2", 16}, {u"Na2O2", 14}, {u"NH4Cl", 16},
  };
  const auto count = [](const std::u16string& data, std::u16string_view what) {
    int n = 0;
    for (size_t at = data.find(what); at != std::u16string::npos; at = data.find(what, at + 1)) ++n;
    return n;
  };
  for (const auto& [name, electrons] : expected) {
    const auto it = std::find_if(presets.entries.begin(), presets.entries.end(),
                                 [&, wanted = name](const auto& e) { return e.name == wanted; });
    ASSERT_NE(it, presets.entries.end()) << ToUtf8(name);
    EXPECT_EQ(count(it->envelope, u"\\u183") + count(it->envelope, u"\\u215"), electrons) << ToUtf8(name);
  }
}

}  // namespace
}  // namespace tarnwick::drawing
