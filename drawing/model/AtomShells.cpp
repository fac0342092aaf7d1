#include "drawing/model/AtomShells.h"

#include <array>
#include <cstddef>
#include <utility>

namespace tarnwick::drawing {

namespace {

// The order in which subshells fill: (shell, capacity).
constexpr std::array<std::pair<int32_t, int32_t>, 19> kFillOrder{{
    {1, 2}, {2, 2}, {2, 6},  {3, 2},  {3, 6}, {4, 2}, {3, 10}, {4, 6},  {5, 2}, {4, 10},
    {5, 6}, {6, 2}, {4, 14}, {5, 10}, {6, 6}, {7, 2}, {5, 14}, {6, 10}, {7, 6},
}};

// Elements whose ground state differs from the filling order: electrons moved from one shell to
// another (z, from shell, to shell, count).
struct Shift {
  int32_t z, from, to, count;
};
constexpr std::array<Shift, 20> kShifts{{
    {24, 4, 3, 1}, {29, 4, 3, 1}, {41, 5, 4, 1}, {42, 5, 4, 1}, {44, 5, 4, 1}, {45, 5, 4, 1},  {46, 5, 4, 2},
    {47, 5, 4, 1}, {57, 4, 5, 1}, {58, 4, 5, 1}, {64, 4, 5, 1}, {78, 6, 5, 1}, {79, 6, 5, 1},  {89, 5, 6, 1},
    {90, 5, 6, 2}, {91, 5, 6, 1}, {92, 5, 6, 1}, {93, 5, 6, 1}, {96, 5, 6, 1}, {103, 6, 7, 1},
}};

}  // namespace

std::vector<int32_t> AtomShells(int32_t z) {
  if (z < 1 || z > kMaxAtomicNumber) return {};
  std::vector<int32_t> shells(7, 0);
  int32_t left = z;
  for (const auto& [shell, capacity] : kFillOrder) {
    const int32_t n = left < capacity ? left : capacity;
    shells[static_cast<std::size_t>(shell - 1)] += n;
    left -= n;
    if (left == 0) break;
  }
  for (const Shift& s : kShifts) {
    if (s.z != z) continue;
    shells[static_cast<std::size_t>(s.from - 1)] -= s.count;
    shells[static_cast<std::size_t>(s.to - 1)] += s.count;
  }
  while (!shells.empty() && shells.back() == 0) shells.pop_back();
  return shells;
}

}  // namespace tarnwick::drawing
