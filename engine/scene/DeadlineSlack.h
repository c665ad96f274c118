#pragma once

namespace engine {

// How early a deadline may be reached and still count as reached, in seconds. Frame clocks add float
// frame deltas into double sums, so a deadline met exactly on paper comes out a little early: five
// 0.02 s frames sum to 0.1 s less 2.2e-9, five hundred to 10 s less 2.2e-7. Without slack such a wait
// would take one frame more. 1e-5 s covers some hours of 60 Hz frames and stays far below any frame
// delta, so nothing comes due a frame early. Used by every due test of a delay, wait or tween.
inline constexpr double DeadlineSlack = 1e-5;

}  // namespace engine
