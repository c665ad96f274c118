// The main of every test binary: one engine for the whole run, as the executable has, so a plain
// TEST that touches the engine finds one. Fixtures make their own engine over it for each test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    engine::Engine engine;
    return RUN_ALL_TESTS();
}
