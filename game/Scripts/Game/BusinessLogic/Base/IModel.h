#pragma once

#include <memory>
#include <string>

#include "engine/base/Cast.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Json.h"
#include "game/Scripts/Game/BusinessLogic/MessageBus/MessageBus.h"
#include "game/Scripts/Game/BusinessLogic/Utils/PlayerJsonWriter.h"

namespace Game::BusinessLogic::Base {

// One node of the player tree. Serialize gives the model as plain data for the player file (a
// text-keyed map of booleans, 32-bit integers, floats, dates, texts, lists and nested maps), or a
// JSON null for nothing. Attach, Detach and Call all go to the one bus of the player context: the
// model they are called on narrows nothing.
class IModel {
public:
    virtual ~IModel() = default;

    virtual const std::string& Key() const = 0;
    virtual void SetKey(std::string key) = 0;
    virtual engine::Json Serialize() = 0;
    // The same data as Serialize, appended as file text: exactly the bytes PlayerJsonWriter::Write
    // gives of Serialize. False, with nothing written, when the model gives nothing. This is what the
    // save pass takes on the main thread, so every model that overrides Serialize overrides Write.
    virtual bool Write(Utils::PlayerJsonWriter& writer) = 0;

    // KeyNotFoundException when absent, InvalidCastException when the child is not a T.
    template <class T>
    std::shared_ptr<T> GetChild(const std::string& key) const {
        auto child = FindChild(key);
        if (!child) {
            throw engine::KeyNotFoundException::ForKey(key);
        }
        return CastTo<T>(child);
    }
    // False and nullptr when absent; InvalidCastException when the child is not a T.
    template <class T>
    bool TryGetChild(const std::string& key, std::shared_ptr<T>& child) const {
        auto found = FindChild(key);
        child = found ? CastTo<T>(found) : nullptr;
        return found != nullptr;
    }

    // nullptr when an equal callback is attached to T already, or before the context is registered.
    template <class T>
    std::shared_ptr<MessageBus::ISubscription<T>> Attach(MessageBus::MessageBus::Handler<T> callback) {
        auto* bus = ContextBus();
        return bus ? bus->Subscribe<T>(std::move(callback)) : nullptr;
    }
    template <class T>
    bool Detach(const std::shared_ptr<MessageBus::ISubscription<T>>& subscription) {
        auto* bus = ContextBus();
        return bus ? bus->UnSubscribe<T>(subscription) : false;
    }
    // Publishes on the context's bus; nothing is heard before the context is registered.
    template <class T>
    void Call(const std::shared_ptr<T>& message) {
        if (auto* bus = ContextBus()) {
            bus->Publish<T>(message);
        } else if (!message) {
            throw engine::ArgumentNullException("message");
        }
    }

    // The model as a T; InvalidCastException when it is not one.
    template <class T>
    static std::shared_ptr<T> CastTo(const std::shared_ptr<IModel>& model) {
        return std::shared_ptr<T>(model, engine::Cast<T>(model.get()));
    }

protected:
    virtual std::shared_ptr<IModel> FindChild(const std::string& key) const = 0;

    // The bus of the registered player context, or nullptr.
    static MessageBus::MessageBus* ContextBus();
};

}  // namespace Game::BusinessLogic::Base
