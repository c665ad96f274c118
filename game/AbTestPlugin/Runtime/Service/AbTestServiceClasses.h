#pragma once

namespace AbTest {

// Registers the A/B service's start-up class for the initialization queue.
class AbTestServiceClasses {
public:
    static void Register();
};

}  // namespace AbTest
