#pragma once

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Type.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/ContentTypes.h"
#include "engine/storage/Resources.h"

namespace engine {

// A content field that points at another asset by resource path ("Sprites/UI/Coin"; none when
// empty). The asset is loaded through Resources on first use and kept, so every reference to one
// path shares one object. A missing asset is nullptr, logged once per reference with the file and
// key the path was read from; an asset that cannot be read raises its ContentException on use.
// A record type without a loader gets the record loader (ContentTypes::RegisterAsset). Main thread.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const noexcept { return _path; }
    bool HasPath() const noexcept { return !_path.empty(); }

    std::shared_ptr<T> Get() const {
        if (_resolved || _path.empty()) {
            return _asset;
        }
        if constexpr (ContentRecord<T> || ContentReadable<T>) {
            if (!Resources::HasLoader<T>()) {
                ContentTypes::RegisterAsset<T>();
            }
        }
        _asset = Resources::Load<T>(_path);
        _resolved = true;
        if (!_asset) {
            Log::Warning("[Content] " + (_origin.empty() ? std::string() : _origin + ": ") + "no " +
                         DisplayNameOf(typeid(T), false) + " at \"" + _path + "\"");
        }
        return _asset;
    }
    T* operator->() const { return Get().get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Content reading: a resource path, or null / "" for none.
    friend void ReadContent(ContentReader& reader, AssetRef& out) {
        const Json& value = reader.Current();
        std::string path;
        if (!value.is_null()) {
            reader.Expect(value.is_string(), "a resource path (a string) or null");
            path = value.get<std::string>();
            if (!path.empty() && !Resources::IsResourcePath(path)) {
                reader.Fail("\"" + path + "\" is not a resource path (rooted or climbing with \"..\")");
            }
        }
        out = AssetRef(std::move(path));
        out._origin = "\"" + reader.File() + "\" key \"" + reader.KeyPath() + "\"";
    }

private:
    std::string _path;
    std::string _origin;  // where the path was read, for the missing-asset warning
    mutable std::shared_ptr<T> _asset;
    mutable bool _resolved = false;
};

}  // namespace engine
