/*
 * Timers wait here until their clock reaches a deadline, then fire inside Run. Schedule appends to
 * a mutex-guarded inbox; Run moves ripe inbox entries into one heap per clock, then pops and fires
 * what is due. Run changes the heaps outside the lock, so Run, PendingCount and Clear must not
 * overlap on different threads.
 */
#include "engine/async/detail/DelayScheduler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/async/detail/AsyncRuntime.h"
#include "engine/base/Thread.h"
#include "engine/scene/DeadlineSlack.h"
#include "engine/scene/EngineModuleImpl.h"
#include "engine/scene/GuardedCall.h"
#include "engine/scene/Time.h"

namespace engine::detail {

namespace {

struct Entry {
    double deadline;
    std::uint64_t sequence;
    std::shared_ptr<Timer> timer;
};

struct Incoming {
    std::shared_ptr<Timer> timer;
    double deadline;  // NaN: counted from the pass that takes it in (scheduled off the main thread)
    double seconds;
    std::int64_t frame;
    TimeClock clock;
};

// Min-heap order: earliest deadline first, then first scheduled.
struct Later {
    // The standard heap functions keep the greatest element in front, so the comparison is
    // reversed: of deadlines 3 and 5, 5 counts as smaller and 3 comes out first.
    bool operator()(const Entry& a, const Entry& b) const noexcept {
        return a.deadline != b.deadline ? a.deadline > b.deadline : a.sequence > b.sequence;
    }
};

struct SchedulerState {
    std::mutex mutex;
    std::vector<Incoming> incoming;
    // Scratch list of Run, empty between passes; as a member it keeps its capacity from one pass
    // to the next.
    std::vector<Incoming> arriving;
    std::array<std::vector<Entry>, 3> heaps;
    std::uint64_t sequence = 0;
};

}  // namespace

struct DelayScheduler::State : SchedulerState {};

}  // namespace engine::detail

ENGINE_DEFINE_MODULE(engine::detail::DelayScheduler::State);

namespace engine::detail {

namespace {

SchedulerState& Delays() {
    return EngineModule<DelayScheduler::State>::Require();
}

}  // namespace

void DelayScheduler::Schedule(std::shared_ptr<Timer> timer, double seconds, TimeClock clock) {
    if (!timer) {
        return;
    }
    AsyncRuntime::EnsureInstalled();
    const bool main = Thread::IsMainThread();
    // With the clock at 10, a 2 second delay made on the main thread gets deadline 12. Elsewhere
    // the clock is not read: NaN defers the sum to Run, and frame -1 keeps the entry from being
    // held back as made this frame.
    Incoming entry{std::move(timer), main ? Clocks::Now(clock) + seconds : std::nan(""), seconds,
                   main ? Time::FrameCount() : -1, clock};
    SchedulerState& s = Delays();
    std::lock_guard lock(s.mutex);
    s.incoming.push_back(std::move(entry));
}

void DelayScheduler::Run() {
    SchedulerState& s = Delays();
    const std::int64_t frame = Time::FrameCount();
    {
        std::lock_guard lock(s.mutex);
        // Timers made during this frame wait for the next pass; the rest arrive now.
        std::size_t kept = 0;
        // Compacts in place: in frame 7, entries from frames 7, 6, 7 leave the two 7s in slots 0
        // and 1 and send the 6 to `arriving`, both in their old order.
        for (Incoming& e : s.incoming) {
            if (e.frame == frame) {
                s.incoming[kept++] = std::move(e);
            } else {
                s.arriving.push_back(std::move(e));
            }
        }
        s.incoming.resize(kept);
    }
    for (Incoming& e : s.arriving) {
        const double deadline = std::isnan(e.deadline) ? Clocks::Now(e.clock) + e.seconds : e.deadline;
        auto& heap = s.heaps[static_cast<std::size_t>(e.clock)];
        // Numbered in arrival order, which breaks ties between equal deadlines.
        heap.push_back(Entry{deadline, ++s.sequence, std::move(e.timer)});
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
    s.arriving.clear();
    // Timers scheduled by a firing timer go to `incoming`, so the heaps only shrink here.
    for (std::size_t c = 0; c < s.heaps.size(); ++c) {
        auto& heap = s.heaps[c];
        // Read once per clock, so a slow callback does not make further timers due in this pass.
        const double now = Clocks::Now(static_cast<TimeClock>(c)) + DeadlineSlack;
        while (!heap.empty() && heap.front().deadline <= now) {
            std::pop_heap(heap.begin(), heap.end(), Later{});
            // Taken out of the heap before firing, so the callback may call Clear or PendingCount
            // and find the heap intact.
            std::shared_ptr<Timer> timer = std::move(heap.back().timer);
            heap.pop_back();
            if (!timer->IsCancelled()) {
                GuardedCall::Invoke("Delay", [&] { timer->Fire(); });
            }
        }
    }
}

std::size_t DelayScheduler::PendingCount() {
    SchedulerState& s = Delays();
    std::lock_guard lock(s.mutex);
    // Cancelled timers still count until their deadline removes them.
    std::size_t count = s.incoming.size();
    for (const auto& heap : s.heaps) {
        count += heap.size();
    }
    return count;
}

void DelayScheduler::Clear() {
    SchedulerState& s = Delays();
    // Declared outside the locked block so the timers die after the unlock; a destructor that
    // calls Schedule would otherwise lock the same mutex twice.
    std::vector<Incoming> incoming;
    std::array<std::vector<Entry>, 3> heaps;
    {
        std::lock_guard lock(s.mutex);
        incoming.swap(s.incoming);
        heaps.swap(s.heaps);
    }
}

}  // namespace engine::detail
