// Records the largest single allocation made through operator new, so a test can show that
// reading damaged data never asks for what the data claims.
#pragma once
#include <cstddef>

namespace probe {
void ResetLargestAllocation();
std::size_t LargestAllocation();
} // namespace probe
