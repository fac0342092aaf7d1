#pragma once
// A control's properties as one table. Each row names a property (its key in the host's saved
// layout, which is also the name its changes are reported under), gives its default, how its value
// is saved and loaded, and what setting it does besides storing the value. The control reads and
// writes its layout through the rows in their order, and its plain setters are one call each.
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/text.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/UserControl.h"

namespace tarnwick::controls {

template <class C>
class PropertyTable {
 public:
  using Value = platform::ui::PropValue;

  // A row for a value of type T. The default is a T or a function of the control (the ambient font
  // is the host's); save gives the value to write, load takes a value read or set.
  template <class T, class Default, class Save, class Load>
  PropertyTable& Add(std::u16string_view name, Default fallback, Save save, Load load) {
    Row row;
    row.name = name;
    row.fallback = [fallback](const C& c) -> Value {
      if constexpr (std::is_invocable_v<Default, const C&>)
        return T(fallback(c));
      else
        return T(fallback);
    };
    row.save = [save](const C& c) -> Value { return T(save(c)); };
    // A read value of another type than the row's counts as missing, as the bag's own Read has it.
    row.load = [load, def = row.fallback](C& c, const Value& v) {
      const T* t = std::get_if<T>(&v);
      load(c, t != nullptr ? *t : std::get<T>(def(c)));
    };
    rows_.push_back(std::move(row));
    return *this;
  }
  // A key that is written but never read back, with a default of its own.
  template <class Save>
  PropertyTable& AddWriteOnly(std::u16string_view name, Value fallback, Save save) {
    Row row;
    row.name = name;
    row.fallback = [fallback](const C&) { return fallback; };
    row.save = [save](const C& c) -> Value { return save(c); };
    rows_.push_back(std::move(row));
    return *this;
  }
  // What the setter of the last row added does after storing the value.
  template <class Effects>
  PropertyTable& Then(Effects effects) {
    rows_.back().effects = std::move(effects);
    return *this;
  }
  // The setter of the last row reports the change before its effects instead of after them.
  PropertyTable& ReportFirst() {
    rows_.back().reportFirst = true;
    return *this;
  }

  // The last row added is written whatever its value, even its default.
  PropertyTable& AlwaysWritten() {
    rows_.back().alwaysWritten = true;
    return *this;
  }
  // The setter of the last row added reports nothing.
  PropertyTable& Silent() {
    rows_.back().silent = true;
    return *this;
  }

  // Loads every readable row from the layout, in the table's order.
  void Read(C& c, const platform::ui::PropertyBag& bag) const {
    for (const Row& row : rows_)
      if (row.load) row.load(c, bag.ReadProperty(row.name));
  }
  // Writes the rows in the table's order, or in the order given.
  void Write(const C& c, platform::ui::PropertyBag& bag,
             std::initializer_list<std::u16string_view> order = {}) const {
    if (order.size() == 0) {
      for (const Row& row : rows_) WriteRow(c, row, bag);
    } else {
      for (std::u16string_view name : order) WriteRow(c, Find(name), bag);
    }
  }
  // Reads every readable row from the layout, in the table's order, and sets each value as its
  // setter does, reports and all: for controls whose loading goes through their setters.
  void Apply(C& c, platform::ui::UserControl& frame, const platform::ui::PropertyBag& bag) const {
    for (const Row& row : rows_)
      if (row.load) SetRow(c, frame, row, bag.ReadProperty(row.name));
  }
  // A setter: stores the value, does what the row says and reports the change to the host.
  void Set(C& c, platform::ui::UserControl& frame, std::u16string_view name, const Value& value) const {
    SetRow(c, frame, Find(name), value);
  }

 private:
  struct Row {
    std::u16string_view name;
    std::function<Value(const C&)> fallback;
    std::function<Value(const C&)> save;
    std::function<void(C&, const Value&)> load;  // empty for a row that is never read
    std::function<void(C&)> effects;
    bool reportFirst = false;
    bool silent = false;
    bool alwaysWritten = false;
  };
  static void SetRow(C& c, platform::ui::UserControl& frame, const Row& row, const Value& value) {
    row.load(c, value);
    const bool report = !row.silent;
    if (report && row.reportFirst) frame.PropertyChanged(row.name);
    if (row.effects) row.effects(c);
    if (report && !row.reportFirst) frame.PropertyChanged(row.name);
  }
  static void WriteRow(const C& c, const Row& row, platform::ui::PropertyBag& bag) {
    bag.WriteProperty(row.name, row.save(c), row.alwaysWritten ? Value{} : row.fallback(c));
  }
  // Names are the table's own, so a name that is not there is a mistake in the control's code.
  const Row& Find(std::u16string_view name) const {
    for (const Row& row : rows_)
      if (EqualsNoCase(row.name, name)) return row;
    std::terminate();
  }

  std::vector<Row> rows_;
};

}  // namespace tarnwick::controls
