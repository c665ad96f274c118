/*
 * The Share overloads take plain strings, a texture or raw bytes and drop them: their bodies are
 * empty, so callers get no result and no error.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

// The system share sheet; nothing is shared on Android.
class ZkSystemSharingManager {
public:
    static void Share(const std::string&, const std::string&, const std::string&) {}
    static void Share(const std::string&, const std::shared_ptr<engine::Texture2D>&, const std::string&) {}
    static void Share(const std::string&, const std::vector<std::uint8_t>&, int, int, const std::string&) {}
};
