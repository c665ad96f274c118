#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/base/Json.h"
#include "engine/base/Type.h"

namespace Game::BusinessLogic::MessageBus {
class MessageBus;
}

namespace Game::BusinessLogic::Base {

// The root of the player data. GetChild gives the model stored under the key in the named
// repository ("Player" when left out) as a T: its own class or one of the classes it is registered
// under (a collection's base, IModel). A key that was never created raises KeyNotFoundException,
// a model of another class InvalidCastException; nothing is made on demand.
class IContextService {
public:
    virtual ~IContextService() = default;

    template <class T>
    std::shared_ptr<T> GetChild(const std::string& repository, const std::string& key) {
        return std::static_pointer_cast<T>(GetChild(std::type_index(typeid(T)), repository, key));
    }
    template <class T>
    std::shared_ptr<T> GetChild(const std::string& key) {
        return GetChild<T>("Player", key);
    }

    // A fresh plain-data map of the repository's models, in the order they were made.
    virtual engine::Json Serialize(const std::string& repository) = 0;
    virtual MessageBus::MessageBus& MessageBus() = 0;

protected:
    // The model as a T (a pointer to T, type-erased).
    virtual std::shared_ptr<void> GetChild(std::type_index type, const std::string& repository,
                                           const std::string& key) = 0;
};

}  // namespace Game::BusinessLogic::Base

ENGINE_REGISTER_TYPE(Game::BusinessLogic::Base::IContextService, "Game.BusinessLogic.Base",
                     "IContextService");
