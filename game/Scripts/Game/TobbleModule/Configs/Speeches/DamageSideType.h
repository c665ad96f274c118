#pragma once

namespace Game::TobbleModule::Configs::Speeches {

// The place on the head a hit came from; Common stands for everything else.
enum class DamageSideType { Chin = 0, Forehead = 1, LeftEye = 2, RightEye = 3, Common = 4 };

}  // namespace Game::TobbleModule::Configs::Speeches
