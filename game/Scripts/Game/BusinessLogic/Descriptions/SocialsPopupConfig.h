#pragma once

#include <string>

#include "engine/scene/Application.h"

namespace Game::BusinessLogic::Descriptions {

// The pages the social links popup opens: the studio's four social pages and the store pages
// where the game is rated.
class SocialsPopupConfig {
public:
    std::string twitterLink;
    std::string instagramLink;
    std::string youtubeLink;
    std::string facebookLink;
    std::string androidRateUsLink;
    std::string appleRateUsLink;

    // The Android store page on Android, else the other store's page.
    const std::string& RateUsLink() const {
        return engine::Application::Platform() == engine::RuntimePlatform::Android ? androidRateUsLink
                                                                                   : appleRateUsLink;
    }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("twitterLink", twitterLink);
        reader.Field("instagramLink", instagramLink);
        reader.Field("youtubeLink", youtubeLink);
        reader.Field("facebookLink", facebookLink);
        reader.Field("androidRateUsLink", androidRateUsLink);
        reader.Field("appleRateUsLink", appleRateUsLink);
    }
};

}  // namespace Game::BusinessLogic::Descriptions
