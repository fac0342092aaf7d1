#pragma once
#include <limits>
#include <memory>
#include <unordered_map>

#include "platform/regex.h"

namespace tarnwick::platform {

// The scripting engine's dialect on PCRE2 (16-bit code units, JIT). Code units are characters,
// as in the engine it stands for. Compiled patterns are kept by pattern and case flag, so a
// pattern used on every keystroke compiles once.
class Pcre2RegexEngine final : public RegexEngine {
 public:
  Pcre2RegexEngine();
  ~Pcre2RegexEngine() override;

  void Matches(std::u16string_view subject, std::u16string_view pattern, bool ignoreCase,
               std::vector<RegexMatch>& out, size_t limit = std::numeric_limits<size_t>::max()) override;
  std::u16string Replace(std::u16string_view subject, std::u16string_view pattern,
                         std::u16string_view replacement, bool ignoreCase) override;

  size_t compiledCount() const { return cache_.size(); }

 private:
  struct Compiled;
  struct Key {
    std::u16string pattern;
    bool ignoreCase;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };

  const Compiled& Compile(std::u16string_view pattern, bool ignoreCase);

  std::unordered_map<Key, std::unique_ptr<Compiled>, KeyHash> cache_;
};

}  // namespace tarnwick::platform
