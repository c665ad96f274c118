/*
 * Names the three start phases, with None as zero value.
 */
#pragma once

namespace AbTest {

enum class AbTestServiceStatus { None = 0, Starting = 1, Ready = 2 };

}  // namespace AbTest
