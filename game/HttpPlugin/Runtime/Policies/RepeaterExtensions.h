/*
 * Builds and configures decorators around HTTP operations. An Add... call makes a new shared
 * decorator that holds the operation, and since that decorator is itself an operation, it can be
 * wrapped again. Setters change the given repeater in place, so everyone who holds it sees the new
 * value. Nothing is sent until SendAsync is called on the outermost object.
 */
#pragma once

#include <memory>

#include "game/HttpPlugin/Runtime/Policies/IncrementalRepeater.h"
#include "game/HttpPlugin/Runtime/Policies/InternetReachabilityWaiter.h"
#include "game/HttpPlugin/Runtime/Policies/UniformRepeater.h"

namespace Http {

// Fluent construction: the Add... operations wrap any operation (a request or another decorator);
// the setters return the repeater they were given.
struct UniformRepeaterExtensions {
    template <class Op>
    static std::shared_ptr<UniformRepeater<typename Op::ResponseType>> AddUniformRepeater(
        std::shared_ptr<Op> operation) {
        using T = typename Op::ResponseType;
        // T comes from Op::ResponseType because template deduction would not convert a pointer to
        // a concrete request into one to IHttpOperation<T>. Op must therefore derive from that
        // interface.
        return std::make_shared<UniformRepeater<T>>(std::shared_ptr<IHttpOperation<T>>(std::move(operation)));
    }
    template <class T>
    static std::shared_ptr<UniformRepeater<T>> SetDelay(std::shared_ptr<UniformRepeater<T>> repeater,
                                                        int milliseconds) {
        repeater->Delay = milliseconds;
        return repeater;
    }
    template <class T>
    static std::shared_ptr<UniformRepeater<T>> SetMaxAttempts(std::shared_ptr<UniformRepeater<T>> repeater,
                                                              int count) {
        repeater->MaxAttempts = count;
        return repeater;
    }
    template <class T>
    static std::shared_ptr<UniformRepeater<T>> MakeInfinity(std::shared_ptr<UniformRepeater<T>> repeater) {
        repeater->MaxAttempts = 0;
        return repeater;
    }
};

struct IncrementalRepeaterExtensions {
    template <class Op>
    static std::shared_ptr<IncrementalRepeater<typename Op::ResponseType>> AddIncrementalRepeater(
        std::shared_ptr<Op> operation) {
        using T = typename Op::ResponseType;
        return std::make_shared<IncrementalRepeater<T>>(
            std::shared_ptr<IHttpOperation<T>>(std::move(operation)));
    }
    // With 500 and the default three attempts, the pauses are 500 and 1000 milliseconds; the third
    // error response is returned.
    template <class T>
    static std::shared_ptr<IncrementalRepeater<T>> SetBaseDelay(
        std::shared_ptr<IncrementalRepeater<T>> repeater, int milliseconds) {
        repeater->BaseDelay = milliseconds;
        return repeater;
    }
    // With a base delay of 1000 and a cap of 1500, the pauses are 1000, 1500, 1500 and so on. A
    // value of 0 or less removes the cap.
    template <class T>
    static std::shared_ptr<IncrementalRepeater<T>> SetMaxDelay(
        std::shared_ptr<IncrementalRepeater<T>> repeater, int milliseconds) {
        repeater->MaxDelay = milliseconds;
        return repeater;
    }
    // The first send counts, so 1 means no retry and 2 means one.
    template <class T>
    static std::shared_ptr<IncrementalRepeater<T>> SetMaxAttempts(
        std::shared_ptr<IncrementalRepeater<T>> repeater, int count) {
        repeater->MaxAttempts = count;
        return repeater;
    }
    // The pauses keep growing with each retry, the tenth being 10000 milliseconds by default,
    // unless SetMaxDelay caps them.
    template <class T>
    static std::shared_ptr<IncrementalRepeater<T>> MakeInfinity(
        std::shared_ptr<IncrementalRepeater<T>> repeater) {
        repeater->MaxAttempts = 0;
        return repeater;
    }
};

// The order of wrapping matters: a repeater around the waiter waits for the internet before each
// attempt, while a waiter around a repeater waits once, before the first.
struct InternetReachabilityWaiterExtensions {
    template <class Op>
    static std::shared_ptr<InternetReachabilityWaiter<typename Op::ResponseType>>
    AddInternetReachabilityWaiter(std::shared_ptr<Op> operation) {
        using T = typename Op::ResponseType;
        return std::make_shared<InternetReachabilityWaiter<T>>(
            std::shared_ptr<IHttpOperation<T>>(std::move(operation)));
    }
};

}  // namespace Http
