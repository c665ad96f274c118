#pragma once

#include <gtest/gtest.h>

#include "engine/async/LoopSteps.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/Routines.h"
#include "engine/async/Tweens.h"
#include "engine/async/detail/DelayScheduler.h"
#include "engine/scene/ComponentT.h"
#include "engine/scene/FrameHooks.h"
#include "tests/engine/scene/SceneFixture.h"

namespace engine::testing {

// The headless scene plus a clean async layer (no routines, tweens, delays, steps or posts left by
// an earlier test). Frames run with the scene fixture's fixed delta of 0.02 s.
class AsyncFixture : public SceneFixture {
protected:
    void SetUp() override {
        ResetAsync();
        SceneFixture::SetUp();
    }
    void TearDown() override {
        ResetAsync();
        SceneFixture::TearDown();
    }
    static void ResetAsync() {
        LoopSteps::Clear();
        detail::DelayScheduler::Clear();
        MainThreadQueue::Clear();
    }
};

// A behaviour with no hooks of its own, to host routines and own tweens.
class Host : public ComponentT<Host> {};

}  // namespace engine::testing
