/*
 * Defines an interface whose implementers handle one command type by value.
 */
#pragma once

namespace AssetBundlesCode {

template <class TCommand>
class ICommandHandler {
public:
    virtual ~ICommandHandler() = default;
    virtual void Handle(TCommand command) = 0;
};

}  // namespace AssetBundlesCode
