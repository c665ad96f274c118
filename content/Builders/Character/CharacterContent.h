#pragma once

namespace Content {

// The character template: a dormant root (built inactive, so a spawn instantiates a dormant copy and
// its components wake at its first activation), twelve shape-sprite parts on "Tobble" with their
// bodies, hinges, return torques, part data and drag handles, the rope pieces, the face and the body
// rig with one bone follower per part. Every renderer of the character draws on the sorting layer
// "Tobble".
class CharacterContent {
public:
    static constexpr const char* TobbleTemplate = "Characters/Tobble";
    static constexpr const char* SortingLayerName = "Tobble";

    static void Register();
};

}  // namespace Content
