#pragma once

namespace Content {

// The bat: a melee weapon whose touch puts a bat under the finger to drag and swing (at most 3 in
// the arena, the oldest going first); the bat is a body under gravity that hurts what it hits fast
// enough, knocks on contact ("CollisionSound") and swishes as it turns ("WooshSound"). Its hits
// splash blood on the arena and paint up to ClubBloodSpots spots on the club, one every third hit.
class BatContent {
public:
    static constexpr const char* Bat = "Templates/Weapons/Bat";
    static constexpr const char* Club = "Templates/Weapons/BatClub";
    // The record whose sound lists the club plays.
    static constexpr const char* Record = "Configs/Weapons/Bat";
    static constexpr int ClubBloodSpots = 5;

    static void Register();
};

}  // namespace Content
