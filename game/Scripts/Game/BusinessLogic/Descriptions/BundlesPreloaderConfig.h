#pragma once

namespace Game::BusinessLogic::Descriptions {

// Held by the configs service for the economy and screen code; its fields come with that code, so
// its asset is an empty record for now.
class BundlesPreloaderConfig {
public:
    template <class Reader>
    void ReadFields(Reader&) {}
};

}  // namespace Game::BusinessLogic::Descriptions
