/*
 * Builds a Google Test fixture around a simulated Word whose files live in a temporary folder.
 * SetUp creates the add-in folder and one document, kept as doc; SetText and Select work through
 * the app's selection, so they act on whichever document is active.
 */
#pragma once
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/text.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimCodePage.h"
#include "platform/sim/SimFileSystem.h"
#include "platform/wordmodel/SimDocument.h"
#include "platform/wordmodel/SimWordApp.h"
#include "tests/support/TempFolder.h"

namespace tarnwick::testing {

namespace pw = platform::word;

// A Word with one new document whose text is `text` ("|" would be nothing special), caret at 0.
class WordTest : public ::testing::Test {
 protected:
  TempFolder folder;
  sim::SimFileSystem files{folder.path()};
  sim::SimCodePage codePage;
  sim::SimClipboard clipboard;
  // Declared after files, codePage and clipboard, so those are constructed first and are ready
  // when app is built from them.
  sim::word::SimWordApp app{files, codePage, clipboard};

  std::shared_ptr<sim::word::SimDocument> doc;

  void SetUp() override {
    files.CreateFolder(u"C:\\addin");
    app.Documents()->Add();
    doc = app.SimActiveDocument();
  }

  void SetText(std::u16string_view text) {
    app.Selection()->SetRange(0, doc->Length());
    app.Selection()->Delete();
    app.Selection()->TypeText(text);
    app.Selection()->SetRange(0, 0);
  }
  std::u16string Dump() const { return doc->TextDump(); }
  void Select(int32_t start, int32_t end) { app.Selection()->SetRange(start, end); }
};

}  // namespace tarnwick::testing
