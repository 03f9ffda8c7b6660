#pragma once
#include <cmath>

namespace zz {

// Halves go up, toward positive infinity: 2.5 -> 3, -0.5 -> 0, -1.5 -> -1.
inline double roundHalfUp(double value) { return std::floor(value + 0.5); }

// A value stored into an integer loses its fraction (cut toward zero); no number gives 0.
inline int cutToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace zz
