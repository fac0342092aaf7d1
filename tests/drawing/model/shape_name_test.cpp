// Names of shapes and objects: in place up to 14 characters, on the heap beyond, alike in use.
#include <gtest/gtest.h>

#include <utility>

#include "drawing/model/ShapeName.h"

namespace tarnwick::drawing {
namespace {

TEST(ShapeName, CopiesMovesAndAssignmentsKeepTheTextInPlaceAndOnTheHeap) {
  for (const std::u16string text : {u"", u"Obj 10421377", u"Line 1042137", u"Line 10421377",
                                    u"Text 1042137712", u"Text 10421377 of a page 化学"}) {
    SCOPED_TRACE(text.size());
    const ShapeName a(text);
    EXPECT_EQ(a, text);
    EXPECT_EQ(a.size(), text.size());
    ShapeName b = a;
    EXPECT_EQ(b, a);
    ShapeName c = std::move(b);
    EXPECT_EQ(c, text);
    EXPECT_TRUE(b.empty());
    b = c;
    c = ShapeName(u"Obj 1");
    EXPECT_EQ(b, text);
    c = std::move(b);
    EXPECT_EQ(c, text);
    // A part of the name itself, in place or on the heap.
    c = c.substr(text.size() / 2);
    EXPECT_EQ(c, text.substr(text.size() / 2));
    b = u"Line 10001000 and more than fourteen";
    b = a;
    EXPECT_EQ(std::u16string(b), text);
  }
}

}  // namespace
}  // namespace tarnwick::drawing
