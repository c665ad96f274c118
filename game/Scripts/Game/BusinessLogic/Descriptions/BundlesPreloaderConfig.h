#pragma once

#include <string>
#include <vector>

namespace Game::BusinessLogic::Descriptions {

// The character and arena ids whose bundle-backed configs are preloaded, and the editor folders
// of those config assets.
class BundlesPreloaderConfig {
public:
    class Settings {
    public:
        const std::vector<std::string>& PreloadBundles() const { return preloadBundlesList; }
        const std::string& ConfigEditorFolder() const { return configEditorFolder; }
        // The editor's asset list; nothing at run time.
        std::vector<std::string> GetAllPathAssets() const { return {}; }

        template <class Reader>
        void ReadFields(Reader& reader) {
            reader.Field("preloadBundlesList", preloadBundlesList);
            reader.Field("configEditorFolder", configEditorFolder);
        }

    private:
        std::vector<std::string> preloadBundlesList;
        std::string configEditorFolder;
    };

    const Settings& Characters() const { return characters; }
    const Settings& Arenas() const { return arenas; }

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("characters", characters);
        reader.Field("arenas", arenas);
    }

private:
    Settings characters;
    Settings arenas;
};

}  // namespace Game::BusinessLogic::Descriptions
