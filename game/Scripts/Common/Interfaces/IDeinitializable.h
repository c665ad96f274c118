#pragma once

namespace Common::Interfaces {

// Something that releases what its Initialize bound, before it is destroyed.
class IDeinitializable {
public:
    virtual ~IDeinitializable() = default;

    virtual void Deinitialize() = 0;
};

}  // namespace Common::Interfaces
