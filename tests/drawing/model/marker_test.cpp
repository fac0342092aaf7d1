// The picture marker: what a dialog writes into a picture's alternative text is what a
// double-click reads back, for each kind, with the envelope's name and the length Word keeps.
#include <gtest/gtest.h>

#include "base/text.h"
#include "drawing/model/PictureMarker.h"
#include "platform/sim/SimCodePage.h"

namespace tarnwick::drawing {
namespace {

TEST(PictureMarker, WhatADialogWritesReopensInItsDialog) {
  // The markers are encoded through code page 936 and must decode back through it.
  sim::SimCodePage cp(936);
  const struct {
    std::u16string_view prefix, form, name;
  } kinds[] = {{kOrganicPrefix, u"frmChemDrawer", u""},
               {kProcPrefix, u"frmProc", u""},
               {kSymbolPrefix, u"frmDrawSymbol", u"SM2"}};
  const std::u16string data = u"100,100Line:0,0,48,0,10,0,1,,Text:Arc:#@加热";
  for (const auto& k : kinds) {
    SCOPED_TRACE(ToUtf8(k.prefix));
    const std::u16string alt = AltTextMarker(cp, k.prefix, data, k.name);
    // Decoding also succeeds when "说明: " precedes the marker text.
    for (const std::u16string& read : {alt, u"说明: " + alt}) {
      const auto m = DecodeDrawingMarker(cp, read);
      ASSERT_TRUE(m);
      EXPECT_EQ(DrawingFormOfKind(m->kind), k.form);
      EXPECT_EQ(EnvelopeName(m->data), std::u16string(k.name));
      EXPECT_EQ(ExtractPicData(m->data), data);
      EXPECT_TRUE(IsDrawingMarker(cp, read));
    }
  }
}

TEST(PictureMarker, EnvelopesAndTheirNames) {
  // The envelope is "//Start@", the name, CRLF, the data, CRLF, then "//End".
  EXPECT_EQ(MakeEnvelope(u"乙醇", u"d"), u"//Start@乙醇\r\nd\r\n//End");
  const struct {
    std::u16string_view envelope;
    std::optional<std::u16string> name, data;
  } cases[] = {
      {u"//Start@a@b\r\nx\r\n//End", u"a@b", u"x"}, {u"//start@\nx\n//END", u"", u"x"},
      {u"//Start@n\r\n\r\n//End", u"n", u""},       {u"//Start@n\r\nx //End", u"n", std::nullopt},
      {u"data\r\nx\r\n//End", std::nullopt, u"x"},  {u"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.envelope));
    EXPECT_EQ(EnvelopeName(c.envelope), c.name);
    EXPECT_EQ(ExtractPicData(c.envelope), c.data);
  }
}

TEST(PictureMarker, WordKeepsMarkersUpToItsLimit) {
  // A marker of exactly kMaxAltTextLength characters fits; one more character does not.
  EXPECT_TRUE(MarkerFits(std::u16string(kMaxAltTextLength, u'A')));
  EXPECT_FALSE(MarkerFits(std::u16string(kMaxAltTextLength + 1, u'A')));
}

}  // namespace
}  // namespace tarnwick::drawing
