/*
 * Keeps the hint settings and the two shop pictures of a weapon, filled by ReadFields and read
 * through const accessors. The delays are handed out as stored, with no range check.
 */
#pragma once

#include "engine/render/Sprite.h"
#include "engine/storage/AssetRef.h"
#include "game/Scripts/Ui/Tutorial/WeaponTutorialHintType.h"

namespace Game::BusinessLogic::Descriptions::WeaponDescriptions {

// A weapon's tutorial hint and its shop pictures.
class WeaponUiConfig {
public:
    Ui::Tutorial::WeaponTutorialHintType HintType() const { return hintType; }
    // Kept apart from ShowDelay so that the first showing of the hint can have its own wait.
    float FirstShowDelay() const { return firstShowDelay; }
    float ShowDelay() const { return showDelay; }
    bool ShowHintOnStart() const { return showHintOnStart; }
    const engine::AssetRef<engine::Sprite>& CategoryContentSprite() const { return categoryContentSprite; }
    const engine::AssetRef<engine::Sprite>& ContentSprite() const { return contentSprite; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("hintType", hintType);
        reader.Field("firstShowDelay", firstShowDelay);
        reader.Field("showDelay", showDelay);
        reader.Field("showHintOnStart", showHintOnStart);
        reader.Field("categoryContentSprite", categoryContentSprite);
        reader.Field("contentSprite", contentSprite);
    }

private:
    // Firearm is the starting value, so a weapon of another kind has to state its hint type in the
    // data.
    Ui::Tutorial::WeaponTutorialHintType hintType = Ui::Tutorial::WeaponTutorialHintType::Firearm;
    float firstShowDelay = 0.0f;
    float showDelay = 0.0f;
    // Starts as true with both delays at 0, so data that wants no hint at the start has to say so.
    bool showHintOnStart = true;
    // A separate reference from contentSprite; neither getter falls back to the other when one is
    // not set.
    engine::AssetRef<engine::Sprite> categoryContentSprite;
    engine::AssetRef<engine::Sprite> contentSprite;
};

}  // namespace Game::BusinessLogic::Descriptions::WeaponDescriptions
