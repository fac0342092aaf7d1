#pragma once
// The simulated Word's own object behind a handle of Word's interface. Tests read back through it
// what the add-in only sets (a shape's place, a button's state), as Word's interface keeps only
// what the add-in calls: Sim(shape)->Left(). It shares the object, as the handle does.
#include <memory>
#include <stdexcept>

#include "platform/word/Word.h"
#include "platform/wordmodel/SimCommandBars.h"
#include "platform/wordmodel/SimDocument.h"
#include "platform/wordmodel/SimRange.h"
#include "platform/wordmodel/SimSelection.h"
#include "platform/wordmodel/SimShapes.h"
#include "platform/wordmodel/SimTemplate.h"

namespace tarnwick::testing {

namespace detail {
template <class Interface>
struct SimOf;
#define TARNWICK_SIM_OF(Interface, Simulated) \
  template <>                                 \
  struct SimOf<platform::word::Interface> {   \
    using type = sim::word::Simulated;        \
  };
TARNWICK_SIM_OF(Range, SimRange)
TARNWICK_SIM_OF(ParagraphFormat, SimParagraphFormat)
TARNWICK_SIM_OF(Characters, SimCharacters)
TARNWICK_SIM_OF(Paragraph, SimParagraph)
TARNWICK_SIM_OF(Selection, SimSelection)
TARNWICK_SIM_OF(Shape, SimShape)
TARNWICK_SIM_OF(ShapeRange, SimShapeRange)
TARNWICK_SIM_OF(InlineShape, SimInlineShape)
TARNWICK_SIM_OF(InlineShapes, SimInlineShapes)
TARNWICK_SIM_OF(Template, SimTemplate)
TARNWICK_SIM_OF(Templates, SimTemplates)
TARNWICK_SIM_OF(AutoTextEntry, SimAutoTextEntry)
TARNWICK_SIM_OF(AutoTextEntries, SimAutoTextEntries)
TARNWICK_SIM_OF(AddIn, SimAddIn)
TARNWICK_SIM_OF(AddIns, SimAddIns)
TARNWICK_SIM_OF(CommandBar, SimCommandBar)
TARNWICK_SIM_OF(CommandBarControl, SimCommandBarControl)
TARNWICK_SIM_OF(Document, SimDocument)
#undef TARNWICK_SIM_OF
}  // namespace detail

template <class Interface>
std::shared_ptr<typename detail::SimOf<Interface>::type> Sim(const std::shared_ptr<Interface>& object) {
  auto sim = std::dynamic_pointer_cast<typename detail::SimOf<Interface>::type>(object);
  if (!sim) throw std::logic_error("not an object of the simulated Word");
  return sim;
}

}  // namespace tarnwick::testing
