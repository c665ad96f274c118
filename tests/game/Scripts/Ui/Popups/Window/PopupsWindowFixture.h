#pragma once

#include "tests/support/BootedWindowFixture.h"

// The earlier names of the booted-window fixture, for the suites not yet on
// TobbleTestSupport::BootedWindowFixture.
namespace PopupsWindowTests {

using TobbleTestSupport::SizeName;
using TobbleTestSupport::WindowSize;
using PopupsWindowFixture = TobbleTestSupport::BootedWindowFixture;

}  // namespace PopupsWindowTests
