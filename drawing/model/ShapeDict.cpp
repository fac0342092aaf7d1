#include "drawing/model/ShapeDict.h"

#include "base/error.h"

namespace tarnwick::drawing {

namespace {

// A group is the first four digits of (r + 1) * m for r in [0, 1): a 1 and three digits.
std::u16string Groups(std::u16string_view prefix, uint32_t a, uint32_t b) {
  std::u16string name;
  name.reserve(prefix.size() + 8);
  name += prefix;
  for (uint32_t g : {a, b}) {
    const uint32_t v = 1000 + g % 1000;
    name += static_cast<char16_t>(u'0' + v / 1000);
    name += static_cast<char16_t>(u'0' + v / 100 % 10);
    name += static_cast<char16_t>(u'0' + v / 10 % 10);
    name += static_cast<char16_t>(u'0' + v % 10);
  }
  return name;
}

}  // namespace

ShapeDict::NameKey::NameKey(std::u16string_view s) : size_(s.size()) {
  char16_t* to = inline_.data();
  if (size_ > kInline) {
    heap_ = std::make_unique<char16_t[]>(size_);
    to = heap_.get();
  }
  std::copy(s.begin(), s.end(), to);
}

ShapeDict::ShapeDict(std::shared_ptr<const DrawEnv> env)
    : env_(env ? std::move(env) : std::make_shared<const DrawEnv>()), rng_(std::random_device{}()) {}

void ShapeDict::Add(const std::u16string& name, BaseShape shape) {
  if (!shapes_.try_emplace(NameKey(name), std::move(shape)).second) {
    throw PlatformError(kErrKeyExists, "This key is already associated with an element of this collection");
  }
}

std::u16string_view ShapeDict::AddUnique(std::u16string_view wanted, std::u16string_view prefix,
                                         const BaseShape& shape) {
  if (!wanted.empty()) {
    const auto [it, added] = shapes_.try_emplace(NameKey(wanted), shape);
    if (added) return it->first.view();
  }
  // Drawn in the same order as NewShapeName, so a seeded dictionary names shapes alike.
  for (;;) {
    const auto [it, added] = shapes_.try_emplace(NameKey(DrawName(prefix)), shape);
    if (added) return it->first.view();
  }
}

bool ShapeDict::Exists(std::u16string_view name) const { return shapes_.find(name) != shapes_.end(); }

const BaseShape& ShapeDict::Item(std::u16string_view name) const {
  const auto it = shapes_.find(name);
  if (it == shapes_.end()) throw PlatformError(kErrObjectRequired, "No shape of that name");
  return it->second;
}

const BaseShape* ShapeDict::Find(std::u16string_view name) const {
  const auto it = shapes_.find(name);
  return it == shapes_.end() ? nullptr : &it->second;
}

bool ShapeDict::Remove(std::u16string_view name) {
  const auto it = shapes_.find(name);
  if (it == shapes_.end()) return false;
  shapes_.erase(it);
  return true;
}

std::u16string ShapeDict::DrawName(std::u16string_view prefix) { return Groups(prefix, rng_(), rng_()); }

std::u16string ShapeDict::NewShapeName(std::u16string_view prefix) {
  // 10^6 names per kind: a drawing never comes near, so this ends quickly.
  std::u16string name = DrawName(prefix);
  while (Exists(name)) name = DrawName(prefix);
  return name;
}

std::u16string ShapeDict::NewObjectName() {
  std::u16string name = DrawName(u"Obj ");
  while (ObjectNameTaken(name)) name = DrawName(u"Obj ");
  return name;
}

bool ShapeDict::ObjectNameTaken(std::u16string_view name) const {
  return object_names_.find(name) != object_names_.end();
}
void ShapeDict::TakeObjectName(const std::u16string& name) { object_names_.insert(NameKey(name)); }
bool ShapeDict::TryTakeObjectName(const std::u16string& name) {
  return object_names_.insert(NameKey(name)).second;
}
void ShapeDict::ReleaseObjectName(const std::u16string& name) {
  const auto it = object_names_.find(std::u16string_view(name));
  if (it != object_names_.end()) object_names_.erase(it);
}

std::u16string RandomObjectName() {
  // Seeded once: opening the system's random source for every object made reading a large
  // drawing slow.
  thread_local std::mt19937 rng{std::random_device{}()};
  return Groups(u"Obj ", rng(), rng());
}

}  // namespace tarnwick::drawing
