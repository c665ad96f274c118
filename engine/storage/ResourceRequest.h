#pragma once

#include <memory>
#include <string>

#include "engine/base/AsyncOperation.h"

namespace engine {

namespace detail {

// A queued load that Resources::Update runs on the main thread.
class IPendingLoad {
public:
    virtual ~IPendingLoad() = default;
    virtual void Run() = 0;
};

}  // namespace detail

// The handle of Resources::LoadAsync: done on a later frame, with the asset (or nullptr when the
// resource does not exist or could not be read; the reason is logged).
template <class T>
class ResourceRequest final : public AsyncOperation, public detail::IPendingLoad {
public:
    using Loader = std::shared_ptr<T> (*)(const std::string&);

    ResourceRequest(std::string path, Loader load) : _path(std::move(path)), _load(load) {}

    const std::string& Path() const { return _path; }
    const std::shared_ptr<T>& Asset() const { return _asset; }

    void Run() override {
        _asset = _load(_path);
        Complete();
    }

private:
    std::string _path;
    Loader _load;
    std::shared_ptr<T> _asset;
};

}  // namespace engine
