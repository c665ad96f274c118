#pragma once

namespace Game::TobbleModule::Parts {
class TobbleSkeletonPart;
}

namespace Game::Weapons::TobbleManipulation {

// Something a weapon does to the whole character, started and ended as a pair.
class ITobbleManipulation {
public:
    virtual ~ITobbleManipulation() = default;

    virtual void StartManipulation() = 0;
    virtual void EndManipulation() = 0;
};

// Something a weapon does to one body part, started and ended with that part (nullptr when the
// caller has none).
class ITobblePartManipulation {
public:
    virtual ~ITobblePartManipulation() = default;

    virtual void StartManipulation(TobbleModule::Parts::TobbleSkeletonPart* part) = 0;
    virtual void EndManipulation(TobbleModule::Parts::TobbleSkeletonPart* part) = 0;
};

}  // namespace Game::Weapons::TobbleManipulation
