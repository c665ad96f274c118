#pragma once

namespace Modules::Store {

// Registers the store's start-up classes (the settings asset and the store manager) with the
// start-up queue.
class StoreServiceClasses {
public:
    static void Register();
};

}  // namespace Modules::Store
