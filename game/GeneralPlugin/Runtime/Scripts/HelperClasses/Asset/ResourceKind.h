#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/base/AsyncOperation.h"
#include "engine/storage/Resources.h"

namespace Modules::General::HelperClasses {

// What an asset link loads its resource path as: an asset type of the resources (Of<T>) or a
// template (a dormant object hierarchy that can be instantiated, never released). A path alone does
// not say which loader applies, so each link carries its kind; templates are the default.
class ResourceKind {
public:
    using Done = std::function<void(std::shared_ptr<void>)>;
    using AsyncLoad = std::function<std::shared_ptr<engine::AsyncOperation>(const std::string&, Done)>;

    template <class T>
    static ResourceKind Of() {
        ResourceKind kind(typeid(T), false);
        kind._load = [](const std::string& path) -> std::shared_ptr<void> {
            return engine::Resources::Load<T>(path);
        };
        kind._loadAsync = [](const std::string& path, Done done) -> std::shared_ptr<engine::AsyncOperation> {
            auto request = engine::Resources::LoadAsync<T>(path);
            auto* raw = request.get();
            request->Completed += [raw, done = std::move(done)] { done(raw->Asset()); };
            return request;
        };
        return kind;
    }
    static ResourceKind Template();

    bool IsTemplate() const { return _template; }
    std::type_index Type() const { return _type; }

    std::shared_ptr<void> Load(const std::string& path) const { return _load(path); }
    // `done` runs when the load completes, on the main thread; the operation is kept by the caller.
    std::shared_ptr<engine::AsyncOperation> LoadAsync(const std::string& path, Done done) const {
        return _loadAsync(path, std::move(done));
    }

private:
    ResourceKind(std::type_index type, bool isTemplate) : _type(type), _template(isTemplate) {}

    std::type_index _type;
    bool _template;
    std::function<std::shared_ptr<void>(const std::string&)> _load;
    AsyncLoad _loadAsync;
};

}  // namespace Modules::General::HelperClasses
