// The chemistry-figure dialog: its five modes opened by the draw commands, the panels driving the
// canvas, the figure sent with its mode and reopened in it, and the preset file.
#include <gtest/gtest.h>

#include <functional>

#include "base/text.h"
#include "commands/clsFunc.h"
#include "drawing/editor/ChemFigures.h"
#include "drawing/editor/PresetStore.h"
#include "drawing/editor/SendToWord.h"
#include "drawing/model/PicData.h"
#include "services/modBase.h"
#include "tests/drawing/editor/EditorFixture.h"
#include "tests/support/ClickControl.h"

namespace tarnwick::drawing {
namespace {

namespace pw = platform::word;
namespace pui = platform::ui;

// Fixture for the figure dialog: every command is run through clsFunc, and the dialog it leaves
// open is then read back through editor.DrawSymbol().
struct Symbol : ::testing::Test, testing::EditorMachine {
  Symbol() {
    // The commands reach their dialog through this lookup, so it is set before any Run. It
    // captures this, so it lives only as long as the fixture.
    ctx.windows.drawingDialog = [this](std::u16string_view name) { return editor.Dialog(name); };
  }
  // EXPECT_TRUE records a failed command without stopping the test. The dialog is fetched again on
  // each call, so a later Run returns whichever instance the editor holds then.
  frmDrawSymbol& Run(std::u16string_view command) {
    EXPECT_TRUE(clsFunc::Run(ctx, command));
    return *editor.DrawSymbol();
  }
  // The figure dialog's own canvas, kept apart from the fixture's main Canvas(), as
  // FigureFontStaysOnItsOwnCanvas checks.
  chemDraw& Drawer() { return editor.DrawSymbol()->myDrawer(); }
  std::u16string PresetPath() { return u"C:\\Tarnwick\\adData.txt"; }
  // Writes in the system code page, the encoding ReadPresetFile decodes from. The encoding tests
  // further down write raw bytes instead.
  void WritePresets(std::u16string_view text) { files.WriteBytes(PresetPath(), codePage.ToAnsi(text)); }
  std::u16string ReadPresetFile() { return codePage.FromAnsi(files.ReadBytes(PresetPath())); }
  // The sent figure's marker travels as the alternative text of the first inline shape in Word's
  // selection, so this needs a picture to have been sent.
  std::u16string PictureAltText() {
    pw::Selection& sel = *word.Selection();
    return sel.InlineShapes()->Item(1)->AlternativeText();
  }
};

// Each draw command opens mode 0 to 4 with its caption and a single panel. The valence and isotope
// samples start with 2 and 3 objects; the other modes start empty.
TEST_F(Symbol, EachCommandOpensItsModeWithCaptionPanelAndSample) {
  const struct {
    const char16_t* command;
    int32_t mode;
    const char16_t* caption;
    const char16_t* panel;
    int32_t objects;
  } cases[] = {
      {u"drawAtomic", 0, u"生成原子结构示意图", u"frameAtom", 0},
      {u"drawElec", 1, u"生成电子式", u"frameElec", 0},
      {u"drawCondition", 2, u"生成反应条件", u"frameCond", 0},
      {u"drawValence", 3, u"化合价绘制", u"frameTWS", 2},
      {u"drawIso", 4, u"同位素绘制", u"frameTWS", 3},
  };
  // All cases run in one fixture, one after another, so each case also shows that switching from
  // the previous mode leaves none of its panels or objects behind.
  for (const auto& c : cases) {
    frmDrawSymbol& d = Run(c.command);
    EXPECT_EQ(d.frmFlag(), c.mode);
    EXPECT_EQ(d.form().Caption(), c.caption);
    EXPECT_NE(d.form().FindControl(c.panel), nullptr) << ToUtf8(c.command);
    // The other kinds' panels, at the same place, are not made.
    for (const char16_t* other : {u"frameAtom", u"frameElec", u"frameCond", u"frameTWS"}) {
      // Valence and isotope share frameTWS, so for them only the atom, electron and condition
      // panels must be missing.
      if (std::u16string_view(other) != c.panel) {
        EXPECT_EQ(d.form().FindControl(other), nullptr) << ToUtf8(other);
      }
    }
    EXPECT_EQ(Drawer().objCol().objCount(), c.objects) << ToUtf8(c.command);
    // Every mode's canvas draws in Times New Roman, whatever the main canvas uses.
    EXPECT_EQ(Drawer().drawSettings().sDrawFontName, u"Times New Roman");
  }
}

// The electron panel's bracket buttons show only "[" and "]": their tips say what they draw.
TEST_F(Symbol, BracketButtonsSayWhichBracketTheyDraw) {
  frmDrawSymbol& d = Run(u"drawElec");
  // Entries 20 and 21 of the btnShp control array are the two bracket buttons.
  for (const auto& [index, tip] : {std::pair{20, u"左括号"}, {21, u"右括号"}}) {
    const pui::Window* button = d.form().FindControl(u"btnShp", index);
    ASSERT_NE(button, nullptr) << index;
    EXPECT_EQ(button->ToolTipText(), tip) << index;
  }
}

TEST_F(Symbol, FigureFontStaysOnItsOwnCanvas) {
  // The main canvas is opened first so that both font settings exist at once. The figure dialog's
  // font must not reach the main canvas's 宋体.
  Open();
  Run(u"drawValence");
  EXPECT_EQ(Canvas().drawSettings().sDrawFontName, u"宋体");
  EXPECT_EQ(Drawer().drawSettings().sDrawFontName, u"Times New Roman");
}

TEST_F(Symbol, AtomPanelRedrawsOnEveryChangeAndRefusesBadNumbers) {
  frmDrawSymbol& d = Run(u"drawAtomic");
  testing::ClickControl(ui, d.form(), u"btnAtom");
  EXPECT_EQ(Drawer().objCol().objCount(), 3);  // neon: nucleus, 2, 8
  // Setting 11 redraws at once, without btnAtom: one more shell appears, and its label (object 3)
  // reads 1.
  d.spin(u"spinAtomIndex").SetText(u"11");
  ASSERT_EQ(Drawer().objCol().objCount(), 4);
  EXPECT_EQ(Drawer().objCol().GetObjByIndex(3)->TextObjFromIndex(1)->Text, u"1");
  const std::string sodium = ToUtf8(Drawer().GetDataString());
  // The bad entries are empty, zero, above 118, not an integer, and negative. The drawing stays
  // sodium in both steps: while typing, with no message, and after btnAtom, with exactly one.
  for (const char16_t* bad : {u"", u"0", u"119", u"1e5", u"-3"}) {
    const size_t messages = ui.MsgBoxes().size();
    d.spin(u"spinAtomIndex").SetText(bad);
    EXPECT_EQ(ToUtf8(Drawer().GetDataString()), sodium) << ToUtf8(bad);
    EXPECT_EQ(ui.MsgBoxes().size(), messages) << "typing is not interrupted: " << ToUtf8(bad);
    testing::ClickControl(ui, d.form(), u"btnAtom");
    EXPECT_EQ(ToUtf8(Drawer().GetDataString()), sodium) << ToUtf8(bad);
    ASSERT_EQ(ui.MsgBoxes().size(), messages + 1) << "生成 says why: " << ToUtf8(bad);
    EXPECT_EQ(ui.MsgBoxes().back().prompt, u"原子序数应为1～118的整数。");
  }
  // Back to a valid number before the font-size check.
  d.spin(u"spinAtomIndex").SetText(u"11");
  // A font size beyond reason is held to the largest one allowed.
  d.spin(u"spinFontSize").SetText(u"32000");
  // 32000 is held at 72.
  EXPECT_EQ(Drawer().grbFontSize, 72);
}

TEST_F(Symbol, ConditionPanelRebuildsOnEachKeystrokeAndKind) {
  frmDrawSymbol& d = Run(u"drawCondition");
  // Typing in the upper condition box rebuilds the figure as three objects. Object 2 is the sign
  // between them.
  d.condText(true).SetText(u"MnO2");
  ASSERT_EQ(Drawer().objCol().objCount(), 3);
  EXPECT_EQ(Drawer().objCol().GetObjByIndex(2)->LineCount(), 2);  // "="
  // The second kind turns the sign into an arrow, seen as arrowEnd on its first line.
  testing::ClickControl(ui, d.form(), u"opCond(1)");
  EXPECT_TRUE(Drawer().objCol().GetObjByIndex(2)->LineObjFromIndex(1)->arrowEnd);
  // The lower box's text goes into object 1's label.
  d.condText(false).SetText(u"△");
  EXPECT_EQ(Drawer().objCol().GetObjByIndex(1)->TextObjFromIndex(1)->Text, u"△");
}

TEST_F(Symbol, CopyPasteButtonsAndTheMenuActOnTheSelection) {
  frmDrawSymbol& d = Run(u"drawValence");
  // The control is clicked at its centre, and events are then pumped, so its handler has finished
  // before the next check.
  const auto press = [&](std::u16string_view name) {
    ui.Click(ui.CentreOf(*d.form().FindControl(name)));
    ui.DoEvents();
  };
  // A rubber band round both labels selects the sample.
  On(Drawer()).Press(5, 5);
  On(Drawer()).MoveTo(290, 220);
  On(Drawer()).Release(290, 220);
  ASSERT_EQ(Drawer().selOBJS().size(), 3u);
  press(u"btnCopy");
  press(u"btnPaste");
  // Four objects: the two of the sample and their two copies.
  EXPECT_EQ(Drawer().objCol().objCount(), 4);
  // The canvas's menu pops up beside the pointer; "删除" removes what is selected (the copies).
  ui.QueuePopupChoice(u"menuDelete");
  On(Drawer()).Click(50, 40, pui::kRightButton);
  ui.DoEvents();
  const pui::PixelPoint client = ui.input().ScreenToClient(d.form().hWnd(), ui.Popups().back().screen);
  // The popup lands 2 pixels right of and below the click, in the form's client coordinates offset
  // by the canvas frame. A click at (50, 40) gives Left()+52 and Top()+42.
  EXPECT_EQ(client.x, static_cast<int32_t>(Drawer().frame().Left()) + 52);
  EXPECT_EQ(client.y, static_cast<int32_t>(Drawer().frame().Top()) + 42);
  EXPECT_EQ(Drawer().objCol().objCount(), 2);
}

TEST_F(Symbol, SizeListsResizeTheSelectedLabelsAndClearButtonsEmptyTheCanvas) {
  for (const char16_t* command : {u"drawValence", u"drawElec"}) {
    frmDrawSymbol& d = Run(command);
    // The electron mode opens empty, so CreateHHJ supplies a sample to select. The valence mode
    // already has its own.
    if (Drawer().objCol().objCount() == 0) CreateHHJ(Drawer());
    On(Drawer()).Press(5, 5);
    On(Drawer()).MoveTo(290, 220);
    On(Drawer()).Release(290, 220);
    ASSERT_EQ(Drawer().selOBJS().size(), 3u) << ToUtf8(command);
    // The valence panel's size list is Combo3; the electron panel's is cbFontSize.
    auto* list = dynamic_cast<pui::ComboBox*>(
        d.form().FindControl(std::u16string_view(command) == u"drawValence" ? u"Combo3" : u"cbFontSize"));
    ASSERT_NE(list, nullptr);
    // Picked together, the symbol (16) takes the size and the valence (10) keeps its proportion.
    list->SetListIndex(4);  // "20"
    for (const auto& o : Drawer().objCol().GetAllOBJ()) {
      if (o) {
        const auto label = o->TextObjFromIndex(1);
        // Worked number: the valence label scales with the symbol's change from 16 to 20, so 10 ×
        // 20 / 16 = 12.5.
        EXPECT_FLOAT_EQ(label->gFontSize, label->Text == u"Mg" ? 20 : 12.5) << ToUtf8(command);
      }
    }
    EXPECT_FLOAT_EQ(Drawer().grbFontSize, 20);
  }
  for (const auto& [command, button] :
       {std::pair{u"drawAtomic", u"btnClearAtom"}, {u"drawCondition", u"btnClearCond"}}) {
    // The clear buttons of the atom and condition panels remove every object, here after a click
    // at (5, 5).
    frmDrawSymbol& d = Run(command);
    CreateHHJ(Drawer());
    On(Drawer()).Click(5, 5);
    ui.Click(ui.CentreOf(*d.form().FindControl(button)));
    ui.DoEvents();
    EXPECT_EQ(Drawer().objCol().objCount(), 0) << ToUtf8(command);
    EXPECT_EQ(Drawer().selOBJS().size(), 1u);
  }
}

TEST_F(Symbol, FigureGoesToWordWithItsModeAndReopensInIt) {
  // The valence figure is sent to Word. The picture's alternative text holds the Base64 of the
  // envelope, and the SM3 after Start@ is what brings back mode 3 below.
  testing::ClickControl(ui, Run(u"drawValence").form(), u"btnSend2Clip");
  const std::u16string decoded = Base64Decode(codePage, PictureAltText());
  EXPECT_TRUE(StartsWith(decoded, u"VLMR:SM://Start@SM3\r\n")) << ToUtf8(decoded);
  const std::u16string data = Drawer().GetDataString();

  // After a restart of the add-in the last mode is gone: the marker brings it back.
  Run(u"drawAtomic");
  editor.Dialog(u"frmDrawSymbol")->Show();
  // substr(8) drops the eight characters "VLMR:SM:" and passes the rest, from //Start@SM3, as the
  // figure data.
  editor.Dialog(u"frmDrawSymbol")->CreateObjByString(decoded.substr(8));
  ASSERT_EQ(editor.DrawSymbol()->frmFlag(), 3);
  EXPECT_EQ(editor.DrawSymbol()->form().Caption(), u"化合价绘制");
  EXPECT_EQ(Drawer().GetDataString(), data);

  // A marker without a mode opens in the dialog's current mode.
  Run(u"drawCondition");
  // MakeEnvelope with an empty name builds a marker with no mode, so the dialog stays in mode 2,
  // left there by drawCondition.
  editor.Dialog(u"frmDrawSymbol")->CreateObjByString(MakeEnvelope(u"", data));
  EXPECT_EQ(editor.DrawSymbol()->frmFlag(), 2);
  EXPECT_EQ(Drawer().GetDataString(), data);
}

TEST_F(Symbol, AtomDiagramIsPastedWithoutMarker) {
  frmDrawSymbol& d = Run(u"drawAtomic");
  testing::ClickControl(ui, d.form(), u"btnAtom");
  testing::ClickControl(ui, d.form(), u"btnSend2Clip");
  // An atom diagram goes out with empty alternative text, so no marker can reopen it.
  EXPECT_EQ(PictureAltText(), u"");
}

TEST_F(Symbol, PresetsListEveryEntryLoadOneAndSaveNewOnes) {
  // One entry stands before the 预置电子式 separator and one after it. The list shows the placeholder
  // first and then both entries in file order, so H2O is item 2.
  WritePresets(
      u"//Start@苯\r\n10,10Line:0,0,40,0,10,0,0,,Text:Arc:\r\n//End\r\n预置电子式\r\n"
      u"//Start@H2O\r\n5,5Line:0,0,20,0,10,0,0,,Text:Arc:\r\n//End\r\n");
  frmDrawSymbol& d = Run(u"drawElec");
  auto* cb = d.presetList();
  ASSERT_EQ(cb->ListCount(), 3);
  EXPECT_EQ(cb->GetItem(0), u"请选择");
  EXPECT_EQ(cb->GetItem(2), u"H2O");
  cb->SetListIndex(2);
  // Picking an entry loads only its body as the drawing data, without the //Start and //End lines.
  EXPECT_EQ(Drawer().GetDataString(), u"5,5Line:0,0,20,0,10,0,0,,Text:Arc:");
  cb->SetListIndex(0);  // "请选择" changes nothing
  EXPECT_EQ(Drawer().GetDataString(), u"5,5Line:0,0,20,0,10,0,0,,Text:Arc:");

  // Each answer is queued for the name box that btnSaveElec asks. The second name holds //End, and
  // the message that refuses it quotes the marker.
  ui.QueueInputBoxAnswer(u"我的");
  testing::ClickControl(ui, d.form(), u"btnSaveElec");
  ui.QueueInputBoxAnswer(u"坏//End名");
  testing::ClickControl(ui, d.form(), u"btnSaveElec");
  EXPECT_NE(LastMessage().find("//End"), std::string::npos);
  Run(u"drawElec");
  // Reopening rereads the file. Four items: the placeholder, the two old entries and 我的; the
  // refused name is absent.
  ASSERT_EQ(editor.DrawSymbol()->presetList()->ListCount(), 4);
  EXPECT_EQ(editor.DrawSymbol()->presetList()->GetItem(3), u"我的");
}

TEST_F(Symbol, FileWithoutEntriesListsThePlaceholderAloneThatChangesNothing) {
  WritePresets(u"预置电子式\r\n");
  frmDrawSymbol& d = Run(u"drawElec");
  ASSERT_EQ(d.presetList()->ListCount(), 1);
  // One object is drawn with tool 18, so that the placeholder has something it could wrongly
  // clear.
  Drawer().ArmTool(18);
  On(Drawer()).Click(10, 10);
  On(Drawer()).MoveTo(40, 40);
  On(Drawer()).Click(40, 40);
  const std::u16string before = Drawer().GetDataString();
  d.presetList()->SetListIndex(0);
  EXPECT_EQ(Drawer().GetDataString(), before);
  EXPECT_EQ(Drawer().objCol().objCount(), 1);
}

TEST(PresetStore, OrganicEntriesGoBeforeTheSeparatorAndBadNamesAreRefused) {
  testing::EditorMachine m;
  const std::u16string path = u"C:\\Tarnwick\\adData.txt";
  m.files.WriteBytes(path, m.codePage.ToAnsi(u"//Start@A\r\n1,1Line:Text:Arc:\r\n//End\r\n预置电子式\r\n"
                                             u"//Start@B\r\n2,2Line:Text:Arc:\r\n//End\r\n"));
  // true files the entry among the organic ones, before the separator; false files it after the
  // separator.
  EXPECT_EQ(SavePreset(m.files, m.codePage, path, u"C", u"3,3Line:Text:Arc:", true), PresetSave::kSaved);
  EXPECT_EQ(SavePreset(m.files, m.codePage, path, u"D", u"4,4Line:Text:Arc:", false), PresetSave::kSaved);
  // Refused names are: empty, holding the start marker in any case, holding a line break, and
  // holding the end marker in capitals.
  for (const char16_t* bad : {u"", u"x//start", u"a\r\nb", u"//END"})
    EXPECT_EQ(SavePreset(m.files, m.codePage, path, bad, u"1,1Line:Text:Arc:", true), PresetSave::kRefused);
  EXPECT_EQ(SavePreset(m.files, m.codePage, path, u"E", u"1,1//End", true), PresetSave::kRefused);
  const PresetList list = ReadPresets(m.files, m.codePage, path);
  // The file ends as A, C before the separator and B, D after it, so organicCount is 2, C sits at
  // index 1 and D at index 3.
  ASSERT_EQ(list.entries.size(), 4u);
  EXPECT_EQ(list.organicCount, 2u);
  EXPECT_EQ(list.entries[1].name, u"C");
  EXPECT_EQ(list.entries[3].name, u"D");

  // A file one byte over kMaxPresetFileBytes is flagged tooLarge when read and is refused on save.
  // A missing file reads with exists false.
  m.files.WriteBytes(path, std::string(kMaxPresetFileBytes + 1, 'x'));
  EXPECT_TRUE(ReadPresets(m.files, m.codePage, path).tooLarge);
  EXPECT_EQ(SavePreset(m.files, m.codePage, path, u"F", u"1,1Line:Text:Arc:", false), PresetSave::kTooLarge);
  EXPECT_FALSE(ReadPresets(m.files, m.codePage, u"C:\\none.txt").exists);
}

// Notepad saves "Unicode" (UTF-16 with a mark) and "UTF-8" (with or without one): the file is read
// in its encoding and a save keeps it, changing no byte of what was there.
TEST(PresetStore, AFileKeepsItsOwnEncoding) {
  testing::EditorMachine m;
  const std::u16string path = u"C:\\Tarnwick\\adData.txt";
  // ⇌ is missing from the system code page (see the next test), so every case here can save only
  // by keeping its Unicode encoding.
  const std::u16string before = u"//Start@可逆⇌\r\n1,1Line:Text:Arc:\r\n//End\r\n预置电子式\r\n";
  const std::u16string after =
      u"//Start@可逆⇌\r\n1,1Line:Text:Arc:\r\n//End\r\n//Start@乙醇⇌\r\n3,3Line:Text:Arc:\r\n"
      u"//End\r\n预置电子式\r\n";
  // Writes the mark FF FE (little-endian) or FE FF (big-endian), then each UTF-16 unit as two
  // bytes. For example, '/' (0x002F) becomes 2F 00 in little-endian.
  const auto utf16 = [](std::u16string_view text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  const struct {
    const char* name;
    std::function<std::string(std::u16string_view)> encode;
  } cases[] = {
      {"UTF-16 little-endian", [&](std::u16string_view t) { return utf16(t, false); }},
      {"UTF-16 big-endian", [&](std::u16string_view t) { return utf16(t, true); }},
      // Known by its zero bytes, and written back without a mark.
      {"UTF-16 little-endian without a mark",
       [&](std::u16string_view t) { return utf16(t, false).substr(2); }},
      {"UTF-16 big-endian without a mark", [&](std::u16string_view t) { return utf16(t, true).substr(2); }},
      {"UTF-8 with its mark", [](std::u16string_view t) { return "\xEF\xBB\xBF" + ToUtf8(t); }},
      {"UTF-8", [](std::u16string_view t) { return ToUtf8(t); }},
  };
  // Each case writes before in its encoding, reads the first name, saves, and expects after in
  // exactly the same bytes, with a mark only if the input had one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.files.WriteBytes(path, c.encode(before));
    EXPECT_EQ(ReadPresets(m.files, m.codePage, path).entries.at(0).name, u"可逆⇌");
    EXPECT_EQ(SavePreset(m.files, m.codePage, path, u"乙醇⇌", u"3,3Line:Text:Arc:", true),
              PresetSave::kSaved);
    EXPECT_EQ(m.files.ReadBytes(path), c.encode(after));
  }
}

// In the system code page a save that needs a character the code page lacks names it and leaves
// the file as it is, rather than write "?" for it.
TEST(PresetStore, ACharacterTheCodePageLacksRefusesTheSaveByName) {
  testing::EditorMachine m;
  const std::u16string path = u"C:\\Tarnwick\\adData.txt";
  const std::string ansi = m.codePage.ToAnsi(u"//Start@可逆\r\n1,1Line:Text:Arc:\r\n//End\r\n");
  m.files.WriteBytes(path, ansi);
  std::u16string unmappable;
  // The last argument receives the characters the code page cannot take, here the ⇌ of the name.
  // The file's bytes stay untouched.
  EXPECT_EQ(SavePreset(m.files, m.codePage, path, u"C⇌", u"3,3Line:Text:Arc:", true, &unmappable),
            PresetSave::kUnmappable);
  EXPECT_EQ(unmappable, u"⇌");
  EXPECT_EQ(m.files.ReadBytes(path), ansi);
}

// A zero byte strayed into a file of the code page does not make it UTF-16: the save goes on in
// the code page and keeps the byte.
TEST(PresetStore, AStrayZeroByteDoesNotMakeAFileUtf16) {
  testing::EditorMachine m;
  const std::u16string path = u"C:\\Tarnwick\\adData.txt";
  const std::string before =
      m.codePage.ToAnsi(u"//Start@乙醇\r\n1,1Line:Text:Arc:\r\n//End\r\n预置电子式\r\n");
  // A single zero byte after text in the code page.
  m.files.WriteBytes(path, before + std::string(1, '\0'));
  // The save goes on in the code page. The new entry is inserted before the separator, and the
  // zero byte stays at the end.
  EXPECT_EQ(SavePreset(m.files, m.codePage, path, u"甲烷", u"3,3Line:Text:Arc:", true), PresetSave::kSaved);
  EXPECT_EQ(
      m.files.ReadBytes(path),
      m.codePage.ToAnsi(u"//Start@乙醇\r\n1,1Line:Text:Arc:\r\n//End\r\n//Start@甲烷\r\n3,3Line:Text:Arc:\r\n"
                        u"//End\r\n预置电子式\r\n") +
          std::string(1, '\0'));
}

// A file with bytes its encoding cannot read would come back with "?" or a replacement for them,
// changing presets the teacher already has: the save is refused and the file stays as it was.
TEST(PresetStore, AFileThatCannotBeReadWholeIsNotWritten) {
  testing::EditorMachine m;
  const std::u16string path = u"C:\\Tarnwick\\adData.txt";
  const std::string entry = m.codePage.ToAnsi(u"//Start@可逆\r\n1,1Line:Text:Arc:\r\n//End\r\n");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a lead byte with a trail it cannot take", entry + "\x81\x7F\r\n"},
      {"a lead byte without its trail at the end", entry + "\xB0"},
      {"UTF-8 with its mark and an invalid byte",
       "\xEF\xBB\xBF//Start@A\r\n1,1Line:Text:Arc:\xC3\r\n//End\r\n"},
      {"UTF-16 with an odd last byte", std::string("\xFF\xFE/\0/\0", 6) + "x"},
  };
  // In each case the bytes do not decode under the file's encoding, so the save returns
  // kUnreadable and the file keeps every byte.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m.files.WriteBytes(path, c.bytes);
    EXPECT_EQ(SavePreset(m.files, m.codePage, path, u"乙醇", u"3,3Line:Text:Arc:", true),
              PresetSave::kUnreadable);
    EXPECT_EQ(m.files.ReadBytes(path), c.bytes);
  }
}

}  // namespace
}  // namespace tarnwick::drawing
