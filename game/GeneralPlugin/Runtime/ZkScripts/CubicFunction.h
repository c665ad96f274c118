#pragma once

#include <vector>

// Real roots of a cubic equation, for curve fitting and timing code. No state.
class CubicFunction {
public:
    // Roots of a*x^3 + b*x^2 + c*x + d = 0: three when there are three real ones, else one (two
    // when the other root is double). With a = 0 the roots come out infinite or NaN.
    static std::vector<float> Solutions(float a, float b, float c, float d);
};
