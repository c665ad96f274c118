#pragma once

namespace Game::TobbleModule {

class TobbleBloodParticles;
namespace Parts {
class TobbleSkeletonPart;
}

// The damage marks of one part. The marks themselves (groups, decals, tearing-off marks) come with
// the damage marks; until then a part has none and Setup finds nothing to prepare.
class TobbleDamageMarks {
public:
    TobbleDamageMarks(Parts::TobbleSkeletonPart* owner, TobbleBloodParticles* blood)
        : part(owner), bloodParticles(blood) {}

    void Setup() { isSetup = true; }
    bool IsSetup() const { return isSetup; }
    Parts::TobbleSkeletonPart* Part() const { return part; }
    TobbleBloodParticles* BloodParticles() const { return bloodParticles; }

private:
    Parts::TobbleSkeletonPart* part;
    TobbleBloodParticles* bloodParticles;
    bool isSetup = false;
};

}  // namespace Game::TobbleModule
