#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ContentReader;

// The physics layers of the game as content gives them: names by number and the symmetric 32 x 32
// collision matrix. Settings asset "LayerTable" (LayerTable.json at the top of the resources):
//   {"layers": [{"layer": 6, "name": "Tobble"}, ...],
//    "matrix": ["1111...", ...]}   // 32 rows of 32 '0'/'1'; row i, character j: layers i, j collide
// A missing "matrix" lets every pair collide. Errors (a layer out of 0..31, a layer or name given
// twice, a row of the wrong size or character, an asymmetric matrix) are ContentException.
class LayerTable {
public:
    struct Layer {
        int layer = -1;
        std::string name;
        void ReadFields(ContentReader& reader);
    };

    void ReadFields(ContentReader& reader);

    // The name of each layer, empty for a layer the table does not name.
    const std::array<std::string, 32>& Names() const noexcept { return _names; }
    // Layer i's collision mask: bit j set when layers i and j collide.
    const std::array<std::uint32_t, 32>& Masks() const noexcept { return _masks; }

    // Makes the table the whole truth: LayerMask's names (unnamed layers lose any name) and
    // Physics2D's matrix.
    void Apply() const;

    // Registers the settings type (once), loads "LayerTable" and applies it; the start-up calls it
    // before the first scene (once per engine). False, with an error logged and the
    // built-in layers kept, when the asset is missing.
    static bool LoadAndApply();

private:
    std::vector<Layer> _layers;
    std::array<std::string, 32> _names{};
    std::array<std::uint32_t, 32> _masks = AllCollide();

    static std::array<std::uint32_t, 32> AllCollide();
};

}  // namespace engine
