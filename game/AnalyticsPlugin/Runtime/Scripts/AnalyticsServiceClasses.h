#pragma once

namespace Modules::Analytics {

// Registers the analytics pipeline's start-up classes (manager, processor, purchase attribution) and
// the back-ends' settings assets with the start-up queue.
class AnalyticsServiceClasses {
public:
    static void Register();
};

}  // namespace Modules::Analytics
