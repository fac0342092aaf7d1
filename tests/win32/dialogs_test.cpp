// The system's file dialogs and the input box, answered as a user would.
#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32System.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"
#include "tests/support/TempFolder.h"
#include "tests/win32/DialogAnswer.h"

namespace tarnwick {
namespace {

using platform::sys::FileDialogRequest;
using win32::DialogAnswer;

// Types a file name into an open or save dialog and presses its OK button.
std::function<void(HWND)> TypeFileName(std::wstring name) {
  // The lambda keeps its own copy of the name, because it runs later, once the dialog is up, after
  // this function has returned.
  return [name](HWND dialog) {
    // The file name box: an edit in the classic layout, a combo box with an edit in the newer one.
    for (int id : {0x47c, 0x480}) SetDlgItemTextW(dialog, id, name.c_str());
    // Posted rather than sent, so OK is handled from the dialog's own queue, after the name is
    // already in the box.
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  };
}

// Used with IDOK and IDCANCEL; the press is queued the same way as in TypeFileName.
void Press(HWND dialog, int button) { PostMessageW(dialog, WM_COMMAND, button, 0); }

class FileDialogTest : public ::testing::Test {
 protected:
  // Open requires the file to exist; save instead asks before overwriting and adds "mdb" to a name
  // typed without an extension.
  FileDialogRequest Request(bool save) const {
    FileDialogRequest r;
    r.save = save;
    r.title = save ? u"保存数据库" : u"选择数据库";
    r.initialFolder = folder;
    r.filters = {{u"MDB数据库(*.mdb)", u"*.mdb"}, {u"所有文件(*.*)", u"*.*"}};
    r.bufferSize = 255;
    r.flags = save ? platform::sys::kOfnPathMustExist | platform::sys::kOfnHideReadOnly |
                         platform::sys::kOfnOverwritePrompt
                   : platform::sys::kOfnFileMustExist | platform::sys::kOfnPathMustExist |
                         platform::sys::kOfnHideReadOnly;
    if (save) r.defaultExtension = u"mdb";
    return r;
  }
  // The answer is set up before Show because Show does not return until the dialog is closed;
  // answered() then shows the dialog really appeared and was acted on.
  std::optional<std::u16string> ShowAnswered(const FileDialogRequest& r, std::function<void(HWND)> act) {
    DialogAnswer answer(win32::Wide(r.title), std::move(act));
    auto path = dialogs.Show(r);
    EXPECT_TRUE(answer.answered());
    return path;
  }
  testing::TempFolder temp;
  // The dialogs open here, so a bare typed name resolves inside the temporary folder.
  std::u16string folder = win32::Narrow16(temp.path().wstring());
  win32::Win32FileDialogs dialogs;
};

TEST_F(FileDialogTest, OpenGivesTheChosenFilesFullPath) {
  // The file must exist first, because open requests carry kOfnFileMustExist.
  win32::Win32FileSystem().WriteBytes(folder + u"\\VLEQ.mdb", "x");
  const auto path = ShowAnswered(Request(false), TypeFileName(L"VLEQ.mdb"));
  ASSERT_TRUE(path);
  EXPECT_EQ(win32::Win32FileSystem().ReadBytes(*path), "x");
  // "\\VLEQ.mdb" is 9 characters, so this checks that the full path ends with a separator and the
  // typed name.
  EXPECT_EQ(path->substr(path->size() - 9), u"\\VLEQ.mdb");
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtension) {
  const auto path = ShowAnswered(Request(true), TypeFileName(L"题库"));
  ASSERT_TRUE(path);
  // "\\题库.mdb" is 7 characters: the separator, the two typed characters and the ".mdb" the dialog
  // added.
  EXPECT_EQ(path->substr(path->size() - 7), u"\\题库.mdb");
}

TEST_F(FileDialogTest, CancelGivesNoPath) {
  EXPECT_EQ(ShowAnswered(Request(false), [](HWND d) { Press(d, IDCANCEL); }), std::nullopt);
}

// Eight characters cannot hold the folder's full path, so there is no path at all rather than a
// cut-off one.
TEST_F(FileDialogTest, APathLongerThanTheBufferGivesNoPath) {
  auto r = Request(true);
  r.bufferSize = 8;
  EXPECT_EQ(ShowAnswered(r, TypeFileName(L"a-name-longer-than-eight.mdb")), std::nullopt);
}

TEST_F(FileDialogTest, RequestsThatCannotBeShownAreErrors) {
  auto longName = Request(false);
  // As long as the whole 255-character buffer.
  longName.initialFile = std::u16string(255, u'a');
  auto noWindow = Request(false);
  // A handle value that names no window.
  noWindow.ownerHwnd = 0x7ffffff0;
  auto nulInFilter = Request(false);
  // The count 11 keeps the NUL inside the pattern; without it the string would end at "*.mdb".
  nulInFilter.filters[0].pattern = std::u16string(u"*.mdb\0*.exe", 11);
  for (const auto* r : {&longName, &noWindow, &nulInFilter}) {
    try {
      dialogs.Show(*r);
      ADD_FAILURE() << "shown";
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.code(), kErrInvalidArgument);
    }
  }
}

TEST(FileDialogFilter, NamesAndPatternsEachEndWithANul) {
  // The count 35 keeps the embedded NULs: 13 + 1 for the first name, 5 + 1 for its pattern, 9 + 1
  // and 3 + 1 for the second pair, and 1 more closing the list.
  EXPECT_EQ(win32::FileDialogFilter({{u"MDB数据库(*.mdb)", u"*.mdb"}, {u"所有文件(*.*)", u"*.*"}}),
            std::wstring(L"MDB数据库(*.mdb)\0*.mdb\0所有文件(*.*)\0*.*\0\0", 35));
}

TEST(InputBox, ShowsPromptAndDefaultAndGivesWhatWasTyped) {
  win32::Win32Dialogs boxes;
  std::wstring prompt, shownDefault;
  // The answer reads controls 100 and 101 before typing into 101, so the test sees what the box
  // first showed.
  DialogAnswer answer(L"添加方程式", [&](HWND d) {
    prompt = DialogAnswer::TextOf(d, 100);
    shownDefault = DialogAnswer::TextOf(d, 101);
    SetDlgItemTextW(d, 101, L"2H₂+O₂=2H₂O");
    Press(d, IDOK);
  });
  EXPECT_EQ(boxes.InputBox(u"请输入关键字：", u"添加方程式", u"氢气"), std::u16string(u"2H₂+O₂=2H₂O"));
  EXPECT_EQ(prompt, L"请输入关键字：");
  EXPECT_EQ(shownDefault, L"氢气");
}

// OK with nothing typed gives an empty string, which is kept apart from Cancel's nullopt.
TEST(InputBox, OkWithNothingTypedIsEmptyTextAndCancelIsNothing) {
  win32::Win32Dialogs boxes;
  {
    DialogAnswer answer(L"t", [](HWND d) { Press(d, IDOK); });
    EXPECT_EQ(boxes.InputBox(u"p", u"t", u""), std::u16string());
  }
  {
    DialogAnswer answer(L"t", [](HWND d) { Press(d, IDCANCEL); });
    // Cancel drops the default text as well.
    EXPECT_EQ(boxes.InputBox(u"p", u"t", u"kept?"), std::nullopt);
  }
  // The close box is Cancel too.
  DialogAnswer answer(L"t", [](HWND d) { PostMessageW(d, WM_CLOSE, 0, 0); });
  // Closing the box gives nullopt, the same as Cancel.
  EXPECT_EQ(boxes.InputBox(u"p", u"t", u"x"), std::nullopt);
}

}  // namespace
}  // namespace tarnwick
