#pragma once

namespace Modules::General::Abstraction {

// Marks a class that receives the user's consent choices (the analytics back-end manager and the
// attribution manager derive from it).
class ConsentApiClassAttribute {
protected:
    ConsentApiClassAttribute() = default;
    ~ConsentApiClassAttribute() = default;
};

}  // namespace Modules::General::Abstraction
