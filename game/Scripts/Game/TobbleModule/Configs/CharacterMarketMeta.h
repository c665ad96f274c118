#pragma once

#include <string>
#include <vector>

namespace Game::CharacterConfig {

// One part of a character's market entry.
struct CharacterPart {
    std::string Name;
    std::vector<std::string> Tags;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("Name", Name);
        reader.Field("Tags", Tags);
    }
};

// A character's market entry: its parts, collection and rank.
struct CharacterMarketMeta {
    std::vector<CharacterPart> Parts;
    std::string Collection;
    int Rank = 0;

    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("Parts", Parts);
        reader.Field("Collection", Collection);
        reader.Field("Rank", Rank);
    }
};

}  // namespace Game::CharacterConfig
