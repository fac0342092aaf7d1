#pragma once
// Electron counts of the shells of an atom in its ground state, innermost shell first.
#include <cstdint>
#include <vector>

namespace tarnwick::drawing {

inline constexpr int32_t kMaxAtomicNumber = 118;

// The shells of element z (1 to 118), each non-empty and adding up to z; empty for any other z.
// The counts follow the ground-state configurations, including the elements whose outer s
// electrons move into the d or f shell below (Cr 2 8 13 1, Cu 2 8 18 1, Pd 2 8 18 18).
std::vector<int32_t> AtomShells(int32_t z);

}  // namespace tarnwick::drawing
