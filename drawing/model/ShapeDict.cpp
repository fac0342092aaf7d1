#include "drawing/model/ShapeDict.h"

#include <algorithm>

#include "base/error.h"

namespace tarnwick::drawing {

namespace {

// A group is the first four digits of (r + 1) * m for r in [0, 1): a 1 and three digits.
ShapeName Groups(std::u16string_view prefix, uint32_t a, uint32_t b) {
  char16_t name[16];
  const size_t n = std::min(prefix.size(), sizeof name / sizeof name[0] - 8);
  std::copy_n(prefix.begin(), n, name);
  char16_t* to = name + n;
  for (uint32_t g : {a, b}) {
    const uint32_t v = 1000 + g % 1000;
    *to++ = static_cast<char16_t>(u'0' + v / 1000);
    *to++ = static_cast<char16_t>(u'0' + v / 100 % 10);
    *to++ = static_cast<char16_t>(u'0' + v / 10 % 10);
    *to++ = static_cast<char16_t>(u'0' + v % 10);
  }
  return ShapeName(std::u16string_view(name, static_cast<size_t>(to - name)));
}

}  // namespace

ShapeDict::ShapeDict(std::shared_ptr<const DrawEnv> env)
    : env_(env ? std::move(env) : std::make_shared<const DrawEnv>()), rng_(std::random_device{}()) {}

void ShapeDict::Add(const std::u16string& name, BaseShape shape) {
  if (shapes_.Insert(name, shape) == nullptr) {
    throw PlatformError(kErrKeyExists, "This key is already associated with an element of this collection");
  }
}

std::u16string_view ShapeDict::AddUnique(std::u16string_view wanted, std::u16string_view prefix,
                                         const BaseShape& shape) {
  if (!wanted.empty()) {
    if (const ShapeName* entered = shapes_.Insert(wanted, shape)) return *entered;
  }
  // Drawn in the same order as NewShapeName, so a seeded dictionary names shapes alike.
  for (;;) {
    if (const ShapeName* entered = shapes_.Insert(DrawName(prefix), shape)) return *entered;
  }
}

bool ShapeDict::Exists(std::u16string_view name) const { return shapes_.Find(name) != nullptr; }

const BaseShape& ShapeDict::Item(std::u16string_view name) const {
  const BaseShape* shape = shapes_.Find(name);
  if (shape == nullptr) throw PlatformError(kErrObjectRequired, "No shape of that name");
  return *shape;
}

const BaseShape* ShapeDict::Find(std::u16string_view name) const { return shapes_.Find(name); }

bool ShapeDict::Remove(std::u16string_view name) { return shapes_.Erase(name); }

ShapeName ShapeDict::DrawName(std::u16string_view prefix) {
  // Drawn one after the other, the second group first: the order of a call's arguments differs
  // between compilers, and a seeded dictionary (the shipped presets' names) must name alike.
  const auto second = rng_();
  const auto first = rng_();
  return Groups(prefix, first, second);
}

std::u16string ShapeDict::NewShapeName(std::u16string_view prefix) {
  // 10^6 names per kind: a drawing never comes near, so this ends quickly.
  ShapeName name = DrawName(prefix);
  while (Exists(name)) name = DrawName(prefix);
  return name;
}

ShapeName ShapeDict::NewObjectName() {
  ShapeName name = DrawName(u"Obj ");
  while (ObjectNameTaken(name)) name = DrawName(u"Obj ");
  return name;
}

bool ShapeDict::ObjectNameTaken(std::u16string_view name) const {
  return object_names_.find(name) != object_names_.end();
}
void ShapeDict::TakeObjectName(std::u16string_view name) { object_names_.emplace(name); }
bool ShapeDict::TryTakeObjectName(std::u16string_view name) { return object_names_.emplace(name).second; }
void ShapeDict::ReleaseObjectName(std::u16string_view name) {
  const auto it = object_names_.find(name);
  if (it != object_names_.end()) object_names_.erase(it);
}

ShapeName RandomObjectName() {
  // Seeded once: opening the system's random source for every object made reading a large
  // drawing slow.
  thread_local std::mt19937 rng{std::random_device{}()};
  return Groups(u"Obj ", rng(), rng());
}

}  // namespace tarnwick::drawing
