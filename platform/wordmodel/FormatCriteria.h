#pragma once
// A partial character format: the properties that were set, and nothing else. It is what a
// Font property set applies to a range, what Find looks for and what Replacement applies.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/richtext/RichText.h"

namespace tarnwick::sim::word {

struct FormatCriteria {
  std::optional<std::u16string> name;
  std::optional<std::u16string> nameFarEast;
  std::optional<float> size;
  std::optional<int32_t> color;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<int32_t> underline;
  std::optional<int32_t> underlineColor;
  std::optional<bool> subscript;
  std::optional<bool> superscript;
  std::optional<int32_t> position;
  std::optional<int32_t> emphasisMark;
  std::optional<int32_t> highlight;

  bool Empty() const;
  bool Matches(const CharFormat& f) const;
  void ApplyTo(CharFormat& f) const;
};

}  // namespace tarnwick::sim::word
