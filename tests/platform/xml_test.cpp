/*
 * Exercises the pugixml-backed XmlDocument through its factory: loading, lookup by numeric ID,
 * attribute order, tree edits, tag search, GB2312 save and load, rejection of bad input, and deep
 * nesting. Each test gets a fresh document from a factory built over a simulated code page.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "platform/pugixml/PugiXml.h"
#include "platform/sim/SimCodePage.h"

namespace tarnwick {
namespace {

// The declaration order is required: cp must exist before the factory that takes it, and the
// factory before the document it creates.
class XmlTest : public ::testing::Test {
 protected:
  sim::SimCodePage cp;
  platform::PugiXmlFactory factory{cp};
  std::unique_ptr<platform::XmlDocument> doc = factory.CreateDocument();
};

TEST_F(XmlTest, FindsByNumericIdInDocumentOrder) {
  // IDs compare as numbers, so "0101" and " 101 " both equal 101 and 7.0 equals 7; the lookup
  // returns the first match in document order.
  ASSERT_TRUE(doc->Load(R"(<Root ID="1"><a ID="0101"/><b ID=" 101 "/><c ID="7.0"/><d ID="x"/></Root>)"));
  const auto kids = doc->Children(doc->Root());
  EXPECT_EQ(doc->FindById(101), kids[0]);
  EXPECT_EQ(doc->FindById(7), kids[2]);
  EXPECT_FALSE(doc->FindById(8));
}

TEST_F(XmlTest, AttributesKeepTheirOrder) {
  ASSERT_TRUE(doc->Load(R"(<r><i z="1" a="2"/></r>)"));
  const auto i = doc->Children(doc->Root())[0];
  doc->SetAttribute(i, u"m", u"3");
  // Setting an existing attribute keeps its position, while a new attribute is appended.
  doc->SetAttribute(i, u"z", u"9");
  ASSERT_EQ(doc->AttributeCount(i), 3);
  EXPECT_EQ(doc->AttributeValue(i, 0), u"9");
  EXPECT_EQ(doc->AttributeValue(i, 2), u"3");
  EXPECT_NE(doc->Save().find(R"(<i z="9" a="2" m="3")"), std::string::npos);
  // An index past the count throws, but a missing name gives nullopt.
  EXPECT_THROW(doc->AttributeValue(i, 3), PlatformError);
  EXPECT_EQ(doc->GetAttribute(i, u"q"), std::nullopt);
}

TEST_F(XmlTest, InsertMoveRemoveAndText) {
  ASSERT_TRUE(doc->Load("<r><a/><b/></r>"));
  const auto root = doc->Root();
  auto kids = doc->Children(root);
  const auto a = kids[0];
  const auto c = doc->InsertElement(root, kids[1], u"c");
  // A null reference element appends a at the end, after c was inserted before b.
  doc->MoveElement(a, root, platform::XmlElement());
  kids = doc->Children(root);
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[0], c);
  EXPECT_EQ(kids[2], a);
  EXPECT_EQ(doc->PreviousSibling(kids[0]), platform::XmlElement());
  // SetText stores the raw text, and Save escapes it.
  doc->SetText(c, u"x<y");
  EXPECT_NE(doc->Save().find("<c>x&lt;y</c>"), std::string::npos);
  doc->Remove(kids[1]);
  EXPECT_EQ(doc->Children(root).size(), 2u);
  EXPECT_THROW(doc->MoveElement(root, c, platform::XmlElement()), PlatformError);  // into its own child
}

TEST_F(XmlTest, ElementsByTagNameSearchesTheScopeOnly) {
  ASSERT_TRUE(doc->Load("<Item><x><Item n='1'/></x><Item n='2'><Item n='3'/></Item></Item>"));
  // A null scope searches the whole document, root included (4). Scoping to the root counts only
  // its descendants, nested ones included (3).
  EXPECT_EQ(doc->ElementsByTagName(platform::XmlElement(), u"Item").size(), 4u);
  EXPECT_EQ(doc->ElementsByTagName(doc->Root(), u"Item").size(), 3u);
}

TEST_F(XmlTest, Gb2312SaveAndLoad) {
  doc->SetDeclaration(u"1.0", u"gb2312");
  const auto root = doc->CreateRoot(u"Root");
  // The expected bytes show that the last character is saved as a numeric character reference.
  doc->SetAttribute(root, u"Name", u"化学式\u0E01");
  const std::string bytes = doc->Save();
  EXPECT_NE(bytes.find("encoding=\"gb2312\""), std::string::npos);
  EXPECT_NE(bytes.find("\xBB\xAF\xD1\xA7\xCA\xBD&#3585;"), std::string::npos);
  auto again = factory.CreateDocument();
  ASSERT_TRUE(again->Load(bytes));
  EXPECT_EQ(again->GetAttribute(again->Root(), u"Name"), u"化学式\u0E01");
  // Loading and saving again reproduces identical bytes.
  EXPECT_EQ(again->Save(), bytes);
}

TEST_F(XmlTest, BadInputLeavesAnEmptyDocument) {
  for (const char* bad :
       {"<r>", "", "<a/><b/>", "<?xml version='1.0' encoding='klingon'?><r/>", "\xFF\xFE<\0"}) {
    EXPECT_FALSE(doc->Load(bad)) << bad;
    // A failed load leaves no root behind.
    EXPECT_FALSE(doc->Root());
  }
  // The same document loads valid input after the failures above.
  ASSERT_TRUE(doc->Load("\xEF\xBB\xBF<r a='\xE5\x8C\x96'/>"));
  EXPECT_EQ(doc->GetAttribute(doc->Root(), u"a"), u"化");
}

TEST_F(XmlTest, DeepNestingDoesNotExhaustTheStack) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  deep += "<b ID='5'/>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  // Loading, FindById and ElementsByTagName must each walk 100000 levels without exhausting the
  // stack.
  ASSERT_TRUE(doc->Load(deep));
  EXPECT_TRUE(doc->FindById(5));
  EXPECT_EQ(doc->ElementsByTagName(platform::XmlElement(), u"b").size(), 1u);
}

}  // namespace
}  // namespace tarnwick
