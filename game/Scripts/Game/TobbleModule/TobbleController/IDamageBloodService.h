#pragma once

#include <string>

#include "engine/base/Type.h"

namespace Game::TobbleModule {

// The player's blood switch as marks and blood read it.
class IDamageBloodService {
public:
    static constexpr const char* TobbleBloodKind = "TobbleBlood";

    virtual ~IDamageBloodService() = default;

    virtual bool CanApplyBlood(const std::string& kind) const = 0;
};

}  // namespace Game::TobbleModule

ENGINE_REGISTER_TYPE(Game::TobbleModule::IDamageBloodService, "Game.TobbleModule", "IDamageBloodService");
