#pragma once
// The property bag through which a user control keeps its settings in its host's saved layout.
// Keys match without regard to case and are stored in lower case; a value equal to its default is
// not written, so reading it back gives the default again.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/text.h"
#include "platform/ui/UiTypes.h"

namespace tarnwick::platform::ui {

// Pictures are shared, and compare by identity: no picture (null) is every picture's default.
using PictureRef = std::shared_ptr<const platform::Picture>;
using PropValue =
    std::variant<std::monostate, bool, int32_t, double, std::u16string, platform::Font, PictureRef>;

class PropertyBag {
 public:
  PropValue ReadProperty(std::u16string_view name, const PropValue& defaultValue = {}) const {
    const auto* entry = Find(name);
    return entry ? entry->second : defaultValue;
  }
  template <class T>
  T Read(std::u16string_view name, const T& defaultValue) const {
    const auto* entry = Find(name);
    if (entry == nullptr) return defaultValue;
    if (const T* v = std::get_if<T>(&entry->second)) return *v;
    return defaultValue;
  }

  void WriteProperty(std::u16string_view name, const PropValue& value, const PropValue& defaultValue = {}) {
    std::u16string key = LCase(name);
    std::erase_if(entries_, [&](const auto& e) { return e.first == key; });
    if (value != defaultValue) entries_.emplace_back(std::move(key), value);
  }

  bool Contains(std::u16string_view name) const { return Find(name) != nullptr; }
  // Entries in the order they were written.
  const std::vector<std::pair<std::u16string, PropValue>>& Entries() const { return entries_; }

 private:
  const std::pair<std::u16string, PropValue>* Find(std::u16string_view name) const {
    for (const auto& e : entries_)
      if (EqualsNoCase(e.first, name)) return &e;
    return nullptr;
  }
  std::vector<std::pair<std::u16string, PropValue>> entries_;
};

}  // namespace tarnwick::platform::ui
