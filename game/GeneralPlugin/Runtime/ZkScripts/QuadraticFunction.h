#pragma once

#include <vector>

// The four roots of a monic quartic equation (the name is the one the SDK has always used), with
// the cubic solver for its resolvent. No state.
class QuadraticFunction {
public:
    // Roots of x^4 + b*x^3 + c*x^2 + d*x + e = 0; `a` is ignored. Always four entries; a root that
    // is not real comes out as NaN.
    static std::vector<float> Solutions(float a, float b, float c, float d, float e);
};
