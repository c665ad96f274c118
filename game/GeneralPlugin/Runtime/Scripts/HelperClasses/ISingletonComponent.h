#pragma once

namespace Modules::General::HelperClasses {

// A component that may stand as the one registered instance of its type.
class ISingletonComponent {
public:
    virtual ~ISingletonComponent() = default;
    virtual bool IsSingletonObject() const = 0;
};

}  // namespace Modules::General::HelperClasses
