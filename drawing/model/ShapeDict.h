#pragma once
// objDict: the dictionary of base shapes of one canvas, shared by all its objects (exact,
// case-sensitive keys). It also draws the random names of shapes and objects, and knows the names
// of the objects attached to it, so that a name drawn twice is drawn again.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>

#include "drawing/model/DrawEnv.h"
#include "drawing/model/ShapeName.h"
#include "drawing/model/ShapePool.h"
#include "drawing/model/ShapeTable.h"

namespace tarnwick::drawing {

// The runtime's "key already associated with an element of this collection".
constexpr int32_t kErrKeyExists = 457;

class ShapeDict {
 public:
  explicit ShapeDict(std::shared_ptr<const DrawEnv> env = nullptr);

  const DrawEnv& env() const { return *env_; }
  std::shared_ptr<const DrawEnv> shared_env() const { return env_; }
  // A shape or object of this drawing, made in the drawing's pool (which it keeps alive).
  template <class T>
  std::shared_ptr<T> Make() const {
    return std::allocate_shared<T>(PoolAllocator<T>(pool_));
  }

  // PlatformError(kErrKeyExists) for a name already present.
  void Add(const std::u16string& name, BaseShape shape);
  // Enters the shape under wanted when that name is free, else under NewShapeName(prefix), in one
  // look-up per name tried; returns the name it took. Never throws for a taken name.
  // The name returned, like a shape found, holds until the dictionary next changes.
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
  // Room for that many shapes in all, so a reader entering a known number grows the table once.
  void Reserve(size_t count) { shapes_.Reserve(count); }

  // "Line ", "Text " or "ArcI " and two groups of four digits, none present in the dictionary.
  std::u16string NewShapeName(std::u16string_view prefix);
  // "Obj " and two groups of four digits, none taken by an object attached to this dictionary.
  ShapeName NewObjectName();
  bool ObjectNameTaken(std::u16string_view name) const;
  void TakeObjectName(std::u16string_view name);
  // Takes the name unless it is taken already; returns whether it took it.
  bool TryTakeObjectName(std::u16string_view name);
  void ReleaseObjectName(std::u16string_view name);

  void Seed(uint32_t seed) { rng_.seed(seed); }

 private:
  ShapeName DrawName(std::u16string_view prefix);

  std::shared_ptr<const DrawEnv> env_;
  std::shared_ptr<ShapePool> pool_ = std::make_shared<ShapePool>();
  ShapeTable shapes_;
  std::unordered_set<ShapeName, ShapeName::Hash, ShapeName::Equal, PoolAllocator<ShapeName>> object_names_{
      0, ShapeName::Hash{}, ShapeName::Equal{}, PoolAllocator<ShapeName>(pool_)};
  std::mt19937 rng_;
};

// A name of "Obj " and two random digit groups, from a generator of its own (for objects made
// before they meet a dictionary).
ShapeName RandomObjectName();

}  // namespace tarnwick::drawing
