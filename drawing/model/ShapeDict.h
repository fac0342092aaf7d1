#pragma once
// objDict: the dictionary of base shapes of one canvas, shared by all its objects (exact,
// case-sensitive keys). It also draws the random names of shapes and objects, and knows the names
// of the objects attached to it, so that a name drawn twice is drawn again.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "drawing/model/DrawEnv.h"

namespace tarnwick::drawing {

class vbdBaseLine;
class vbdBaseText;
class vbdBaseArc;

using BaseShape =
    std::variant<std::shared_ptr<vbdBaseLine>, std::shared_ptr<vbdBaseText>, std::shared_ptr<vbdBaseArc>>;

// The runtime's "key already associated with an element of this collection".
constexpr int32_t kErrKeyExists = 457;

class ShapeDict {
 public:
  explicit ShapeDict(std::shared_ptr<const DrawEnv> env = nullptr);

  const DrawEnv& env() const { return *env_; }
  std::shared_ptr<const DrawEnv> shared_env() const { return env_; }

  // PlatformError(kErrKeyExists) for a name already present.
  void Add(const std::u16string& name, BaseShape shape);
  // Enters the shape under wanted when that name is free, else under NewShapeName(prefix), in one
  // look-up per name tried; returns the name it took. Never throws for a taken name.
  std::u16string_view AddUnique(std::u16string_view wanted, std::u16string_view prefix,
                                const BaseShape& shape);
  bool Exists(std::u16string_view name) const;
  // PlatformError(kErrObjectRequired) for a name not present.
  const BaseShape& Item(std::u16string_view name) const;
  // The shape of that name, or null.
  const BaseShape* Find(std::u16string_view name) const;
  // Returns whether the name was there.
  bool Remove(std::u16string_view name);
  size_t Count() const { return shapes_.size(); }

  // "Line ", "Text " or "ArcI " and two groups of four digits, none present in the dictionary.
  std::u16string NewShapeName(std::u16string_view prefix);
  // "Obj " and two groups of four digits, none taken by an object attached to this dictionary.
  std::u16string NewObjectName();
  bool ObjectNameTaken(std::u16string_view name) const;
  void TakeObjectName(const std::u16string& name);
  // Takes the name unless it is taken already; returns whether it took it.
  bool TryTakeObjectName(const std::u16string& name);
  void ReleaseObjectName(const std::u16string& name);

  void Seed(uint32_t seed) { rng_.seed(seed); }

 private:
  // A name held in place up to 15 characters (every name drawn here is shorter), so a look-up
  // reads the table's node alone and entering a name allocates nothing for it.
  class NameKey {
   public:
    explicit NameKey(std::u16string_view s);
    std::u16string_view view() const { return {heap_ ? heap_.get() : inline_.data(), size_}; }

   private:
    static constexpr size_t kInline = 15;
    size_t size_;
    std::array<char16_t, kInline> inline_;
    std::unique_ptr<char16_t[]> heap_;
  };
  static std::u16string_view View(std::u16string_view s) { return s; }
  static std::u16string_view View(const NameKey& k) { return k.view(); }
  struct Hash {
    using is_transparent = void;
    template <class K>
    size_t operator()(const K& k) const {
      return std::hash<std::u16string_view>{}(View(k));
    }
  };
  struct Equal {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a) == View(b);
    }
  };
  std::u16string DrawName(std::u16string_view prefix);

  std::shared_ptr<const DrawEnv> env_;
  std::unordered_map<NameKey, BaseShape, Hash, Equal> shapes_;
  std::unordered_set<NameKey, Hash, Equal> object_names_;
  std::mt19937 rng_;
};

// A name of "Obj " and two random digit groups, from a generator of its own (for objects made
// before they meet a dictionary).
std::u16string RandomObjectName();

}  // namespace tarnwick::drawing
