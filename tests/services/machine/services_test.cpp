/*
 * Tests the add-in's service helpers against a simulated machine whose files live under a
 * temporary folder: file dialogs, reading and appending text files in the ANSI code page, Word
 * selection and range helpers, AutoText lookup in loaded templates, form transparency and icons,
 * and the low-level keyboard and mouse hooks. Each test builds a fresh fixture. HookTest also
 * builds a platform::Machine and an AddinContext over the simulated machine. A hook reaches its
 * handler only while that context still holds a registered hook object.
 */
#include <gtest/gtest.h>

#include "base/text.h"
#include "core/clsHOOK.h"
#include "platform/sim/SimMachine.h"
#include "services/modApi.h"
#include "services/modDialog.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {
namespace {

namespace ui = platform::ui;
namespace sys = platform::sys;

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() : m_(tmp_.path(), u"C:\\Addin\\Tarnwick.dll") {
    // Makes the folder of the add-in's own path, so tests can write files such as
    // C:\Addin\adData.txt without creating it first.
    std::filesystem::create_directories(tmp_.path() / "C" / "Addin");
  }
  // Declared before m_, so the folder exists when the machine is built from its path; swapping the
  // two fields would hand the machine an unmade folder.
  TempFolder tmp_;
  sim::SimMachine m_;
};

TEST_F(ServicesTest, FileDialogRequestsAndAnswers) {
  auto& dialogs = m_.sys.fileDialogs();
  m_.files.CreateFolder(u"C:\\data");
  m_.files.WriteBytes(u"C:\\data\\eq.mdb", "db");  // the open dialog takes existing files only
  // Each queued answer is what the next dialog returns; the std::nullopt queued below stands for a
  // cancel, which yields an empty string.
  dialogs.QueueAnswer(u"C:\\data\\eq.mdb");
  EXPECT_EQ(
      ShowFileDialog(dialogs, m_.ui.dialogs(), u"open", u"选择", u"", m_.wordHwnd, u"MDB数据库", u"mdb"),
      u"C:\\data\\eq.mdb");
  dialogs.QueueAnswer(std::nullopt);
  EXPECT_EQ(
      ShowFileDialog(dialogs, m_.ui.dialogs(), u"SAVE", u"保存", u"eq", m_.wordHwnd, u"MDB数据库", u"mdb"),
      u"");
  // Shown() records every request in the order the dialogs were shown.
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  const auto& open = dialogs.Shown()[0];
  EXPECT_FALSE(open.save);
  // The open and save requests carry different flag sets; these values pin what ShowFileDialog
  // passes.
  EXPECT_EQ(open.flags, 0x1804u);
  EXPECT_EQ(open.defaultExtension, u"");
  // The filter list is the caller's description with "(*.ext)" appended, followed by an all-files
  // entry.
  ASSERT_EQ(open.filters.size(), 2u);
  EXPECT_EQ(open.filters[0].name, u"MDB数据库(*.mdb)");
  EXPECT_EQ(open.filters[0].pattern, u"*.mdb");
  EXPECT_EQ(open.filters[1].name, u"所有文件(*.*)");
  EXPECT_EQ(open.filters[1].pattern, u"*.*");
  EXPECT_EQ(open.bufferSize, 255);
  const auto& save = dialogs.Shown()[1];
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.flags, 0x806u);
  EXPECT_EQ(save.defaultExtension, u"mdb");  // the caller's extension
  EXPECT_EQ(save.initialFile, u"eq");
  EXPECT_TRUE(m_.ui.MsgBoxes().empty());  // cancelling says nothing
}

TEST_F(ServicesTest, AFileDialogThatCannotBeShownSaysSo) {
  // A 300-character initial name is longer than the 255-character buffer checked above; the helper
  // returns empty and, unlike a cancel, shows a critical message with no title.
  const std::u16string tooLong(300, u'a');
  EXPECT_EQ(ShowFileDialog(m_.sys.fileDialogs(), m_.ui.dialogs(), u"OPEN", u"t", tooLong, m_.wordHwnd,
                           u"MDB数据库", u"mdb"),
            u"");
  ASSERT_EQ(m_.ui.MsgBoxes().size(), 1u);
  EXPECT_EQ(m_.ui.MsgBoxes()[0].prompt, u"未知原因导致操作失败！");
  EXPECT_EQ(m_.ui.MsgBoxes()[0].style, ui::kMbCritical);
  EXPECT_EQ(m_.ui.MsgBoxes()[0].title, u"");
}

TEST_F(ServicesTest, ReadTextFileEndsEveryLineWithCrLf) {
  // Each case is raw file bytes and the text read back: CR LF and a lone CR both end a line, and a
  // last line without an ending gets CR LF, so "a\rb" reads as "a\r\nb\r\n"; an empty file stays
  // empty.
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u""},
      {"a", u"a\r\n"},
      {"a\r\nb", u"a\r\nb\r\n"},
      {"a\r\nb\r\n", u"a\r\nb\r\n"},
      {"a\rb", u"a\r\nb\r\n"},
      {"a\nb\n", u"a\nb\n\r\n"},  // a lone line feed stays in its line
      {"\r\n\r\n", u"\r\n\r\n"},
  };
  for (const auto& [bytes, text] : cases) {
    m_.files.WriteBytes(u"C:\\Addin\\adData.txt", bytes);
    EXPECT_EQ(ReadTextFile(m_.files, m_.codePage, u"C:\\Addin\\adData.txt", &m_.ui.clock()), text) << bytes;
  }
  // Without a clock, and for a file that does not exist, the result is an empty string rather than
  // a failure.
  EXPECT_EQ(ReadTextFile(m_.files, m_.codePage, u"C:\\Addin\\missing.txt"), u"");
}

TEST_F(ServicesTest, AppendTextLineCreatesAndAppendsInTheAnsiCodePage) {
  const std::u16string path = u"C:\\Addin\\adData.txt";
  AppendTextLine(m_.files, m_.codePage, path, u"//Start@苯环");
  AppendTextLine(m_.files, m_.codePage, path, u"//End");
  // The first append created the file, and each call added CR LF; the bytes are the code page's
  // ANSI form of the whole text.
  EXPECT_EQ(m_.files.ReadBytes(path), m_.codePage.ToAnsi(u"//Start@苯环\r\n//End\r\n"));
  EXPECT_EQ(ReadTextFile(m_.files, m_.codePage, path), u"//Start@苯环\r\n//End\r\n");
  AppendTextLine(m_.files, m_.codePage, u"C:\\NoSuchFolder\\x.txt", u"lost");  // reports nothing
}

TEST_F(ServicesTest, WordAndWindowHelpers) {
  EXPECT_EQ(GetScreenDpi(m_.sys.screen()), 96);
  EXPECT_EQ(GetWordHwnd(m_.ui.windows()), m_.wordHwnd);
  const uint64_t t0 = m_.ui.clock().Now();
  // Zero and negative delays return without advancing the clock; a positive delay advances it by
  // at least that many milliseconds.
  DelayMs(m_.ui.clock(), 0);
  DelayMs(m_.ui.clock(), -3);
  EXPECT_EQ(m_.ui.clock().Now(), t0);
  DelayMs(m_.ui.clock(), 5);
  EXPECT_GE(m_.ui.clock().Now(), t0 + 5);

  m_.word.Documents()->Add();
  m_.word.Selection()->TypeText(u"0123456789abc");
  auto doc = m_.word.ActiveDocument();
  m_.word.Selection()->SetRange(4, 4);
  // The text taken is at most n characters ending at the selection's end: at 4 only "0123" exists;
  // with 2..10 it is characters 4 to 9, "456789".
  EXPECT_EQ(GetTextBeforeCursor(m_.word, 6), u"0123");
  m_.word.Selection()->SetRange(2, 10);
  EXPECT_EQ(GetTextBeforeCursor(m_.word, 6), u"456789");
  SetRangeSuperscript(m_.word, 10, 12);
  // Word reports a set superscript as -1; the helper also sets the range's font to Times New
  // Roman.
  EXPECT_EQ(doc->Range(10, 12)->Font()->Superscript(), -1);
  EXPECT_EQ(doc->Range(10, 12)->Font()->Name(), u"Times New Roman");
  EXPECT_EQ(SelectionStory(m_.word)->Text(), u"0123456789abc\r");

  // With the caret in the footer, the positions are the footer's: the main text is not touched.
  const auto footer =
      doc->Sections()->Item(1)->Footers()->Item(platform::word::wdHeaderFooterPrimary)->Range();
  footer->SetText(u"Na+");
  footer->SetRange(3, 3);
  footer->Select();
  EXPECT_EQ(GetTextBeforeCursor(m_.word, 6), u"Na+");
  EXPECT_EQ(SelectionStory(m_.word)->Text(), u"Na+\r");
  // Positions 2..3 are the footer's, so only "+" is raised; the checks below show "Na" and the
  // main text's first three characters stay unraised.
  SetRangeSuperscript(m_.word, 2, 3);
  footer->SetRange(2, 3);
  EXPECT_EQ(footer->Font()->Superscript(), -1);
  footer->SetRange(0, 2);
  EXPECT_EQ(footer->Font()->Superscript(), 0);
  EXPECT_EQ(doc->Range(0, 3)->Font()->Superscript(), 0);

  m_.files.WriteBytes(u"C:\\Addin\\a.txt", "x");
  EXPECT_TRUE(FileExists(m_.files, u"C:\\Addin\\a.txt"));
  // A folder is not a file, even though it exists.
  EXPECT_FALSE(FileExists(m_.files, u"C:\\Addin"));
  EXPECT_FALSE(FileExists(m_.files, u"C:\\Addin\\missing.txt"));
  EXPECT_FALSE(AutoTextExists(m_.word, u"C:\\Addin\\Vudizede.dot", u"密封线"));
}

// An entry counts only in the template asked for (found by its path without regard to case).
TEST_F(ServicesTest, AutoTextExistsLooksInTheNamedTemplateOnly) {
  // Writes a one-entry template file at the path and loads it as an add-in.
  const auto templateWith = [&](const char16_t* path, const char* entry) {
    m_.files.WriteBytes(path, std::string("<tarnwick-template version=\"1\"><entry name=\"") + entry +
                                  "\"><rtf>{\\rtf1 x}</rtf></entry></tarnwick-template>");
    m_.word.AddIns()->Add(path);
  };
  templateWith(u"C:\\Addin\\VudiZede.dot", "密封线");
  templateWith(u"C:\\Addin\\Other.dot", "原子量表");
  // The path asked for differs from the loaded one only in case, and still matches.
  EXPECT_TRUE(AutoTextExists(m_.word, u"C:\\Addin\\Vudizede.dot", u"密封线"));
  EXPECT_FALSE(AutoTextExists(m_.word, u"C:\\Addin\\VudiZede.dot", u"原子量表"));
  EXPECT_TRUE(AutoTextExists(m_.word, u"C:\\Addin\\Other.dot", u"原子量表"));
  EXPECT_FALSE(AutoTextExists(m_.word, u"C:\\Addin\\Missing.dot", u"密封线"));
}

TEST_F(ServicesTest, TransparentFormsAreLayered) {
  auto& form = m_.ui.GetForm(u"frmTest");
  form.Show();
  form.SetWidth(3000);
  SetFormTransparent(m_.ui.windows(), form, 1, 150);
  EXPECT_NE(m_.ui.windows().GetWindowLong(form.hWnd(), ui::kGwlExStyle) & ui::kWsExLayered, 0);
  // After the call the form's width is 0 and its back colour is the colour passed.
  EXPECT_EQ(form.Width(), 0);
  EXPECT_EQ(form.BackColor(), 1);
  auto& other = m_.ui.GetForm(u"frmOther");
  other.Show();
  SetFormTransparent(m_.ui.windows(), other, 2, 300);  // no attributes, no failure
  EXPECT_NE(m_.ui.windows().GetWindowLong(other.hWnd(), ui::kGwlExStyle) & ui::kWsExLayered, 0);
}

TEST_F(ServicesTest, FormIconFallsBackWhenTheFileIsMissing) {
  auto& form = m_.ui.GetForm(u"frmTest");
  form.Show();
  std::u16string icon = u"C:\\Addin\\vlmr.ico";
  // The icon path is passed by reference: a missing file is replaced by the fallback path, and no
  // small icon is set.
  SetFormIcon(m_.ui.windows(), m_.files, m_.canvas, form.hWnd(), icon, 0, u"C:\\Addin\\Tarnwick.exe");
  EXPECT_EQ(icon, u"C:\\Addin\\Tarnwick.exe");
  EXPECT_FALSE(m_.ui.windows().SmallIcon(form.hWnd()).has_value());
}

// ---- low-level hooks

class HookTest : public ServicesTest {
 protected:
  // ctx_ is built from machine_, so machine_ must stay declared first.
  HookTest() : machine_{m_.machine}, ctx_(machine_) {}
  // Feeds one key-down through the keyboard hook; true means the key was swallowed.
  bool Key(uint32_t vk) {
    ui::KeyboardHookRecord rec;
    rec.vkCode = vk;
    return m_.ui.FeedKeyboardHook(ui::msg::kKeyDown, rec);
  }
  platform::Machine machine_;
  AddinContext ctx_;
};

TEST_F(HookTest, AHandlerSwallowsWhatItMarksAndNothingElse) {
  auto hook = clsHOOK::Create(ctx_);
  EXPECT_FALSE(hook->SetKBHook(ctx_));
  EXPECT_NE(hook->KeyboardHandle(), 0);
  std::vector<uint32_t> seen;
  // lParam points at the hook record; only an lRet of -1 swallows the key, as the Escape, Space
  // and 'A' results below show.
  hook->KBHook = [&](int32_t code, int32_t wParam, intptr_t lParam, int32_t& lRet) {
    if (code != 0) return;
    const auto* rec = reinterpret_cast<const ui::KeyboardHookRecord*>(lParam);
    EXPECT_EQ(wParam, static_cast<int32_t>(ui::msg::kKeyDown));
    seen.push_back(rec->vkCode);
    if (rec->vkCode == ui::vk::kEscape) lRet = -1;
    if (rec->vkCode == ui::vk::kSpace) lRet = 1;  // anything but -1 lets it go on
  };
  EXPECT_TRUE(Key(ui::vk::kEscape));
  EXPECT_FALSE(Key(ui::vk::kSpace));
  EXPECT_FALSE(Key('A'));
  EXPECT_EQ(seen, (std::vector<uint32_t>{ui::vk::kEscape, ui::vk::kSpace, 'A'}));

  // The owner lets go, then clears the registration: the hook goes with the object.
  std::weak_ptr<clsHOOK> weak = hook;
  hook.reset();
  ctx_.hookObj.reset();
  EXPECT_TRUE(weak.expired());
  // Once both references are gone, the object is destroyed and the key passes on without reaching
  // the handler, so seen keeps its three entries.
  EXPECT_FALSE(Key(ui::vk::kEscape));
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(HookTest, WithoutARegisteredObjectInputPassesOn) {
  auto hook = clsHOOK::Create(ctx_);
  hook->SetMouseHook(ctx_);
  int calls = 0;
  hook->MouseHook = [&](int32_t, int32_t, intptr_t, int32_t& lRet) {
    ++calls;
    lRet = -1;
  };
  ui::MouseHookRecord rec;
  // While the object is registered, the handler's -1 swallows the click.
  EXPECT_TRUE(m_.ui.FeedMouseHook(ui::msg::kLButtonDown, rec));
  ctx_.hookObj.reset();  // still installed, but no object is registered
  EXPECT_FALSE(m_.ui.FeedMouseHook(ui::msg::kLButtonDown, rec));
  // The handler ran only for the first click.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tarnwick::testing
