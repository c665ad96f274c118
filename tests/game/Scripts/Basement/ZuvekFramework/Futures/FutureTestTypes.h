/*
 * Gives the future tests a controllable future that records its hooks in two ways: as counters on
 * the object and as "name.hook" lines in a log that several futures and listeners can share.
 */
#pragma once

#include <string>
#include <vector>

#include "game/Scripts/Basement/ZuvekFramework/Futures/Future.h"

namespace TobbleTests {

// A future finished only from outside, that logs its hooks; `instant` makes it finish inside Run.
class ProbeFuture final : public Basement::ZuvekFramework::Futures::Future {
public:
    explicit ProbeFuture(std::vector<std::string>* log = nullptr, std::string name = "f",
                         bool instant = false)
        : _log(log), _name(std::move(name)), _instant(instant) {}

    void MakePromise() { SetAsPromise(); }
    int runs = 0;
    int completions = 0;

protected:
    void OnRun() override {
        ++runs;
        Say("OnRun");
        if (_instant) {
            // Finishes while Run is still on the stack, so OnComplete is logged before Run
            // returns.
            Complete(false);
        }
    }
    void OnComplete() override {
        ++completions;
        Say("OnComplete");
    }

private:
    void Say(const std::string& what) {
        if (_log != nullptr) {
            _log->push_back(_name + "." + what);
        }
    }

    // Not owned; null turns logging off and leaves the counters.
    std::vector<std::string>* _log;
    std::string _name;
    bool _instant;
};

}  // namespace TobbleTests
