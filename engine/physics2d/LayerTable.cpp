/*
 * Turns the settings table of 32 physics layers into live engine state. Reading goes through
 * ReadFields, which hands pointers to its own members to LayerList and MatrixRows, so the two
 * ReadContent overloads fill the arrays while they check the content. Apply then writes all 32
 * names and masks out, and LoadAndApply runs the chain of registering, loading and applying.
 */
#include "engine/physics2d/LayerTable.h"

#include "engine/base/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/LayerMask.h"
#include "engine/storage/ContentReader.h"
#include "engine/storage/SettingsRegistry.h"

namespace engine {

void LayerTable::Layer::ReadFields(ContentReader& reader) {
    reader.Field("layer", layer);
    reader.Field("name", name);
    // The number later indexes 32-entry arrays after an unsigned cast, so it has to be rejected
    // here; the initial -1 fails the test as well.
    if (layer < 0 || layer > 31) {
        reader.FailAt("layer", "must be 0..31, found " + std::to_string(layer));
    }
}

std::array<std::uint32_t, 32> LayerTable::AllCollide() {
    std::array<std::uint32_t, 32> masks{};
    masks.fill(0xFFFFFFFFu);
    return masks;
}

namespace {

// The "layers" list: each entry read and checked where it stands, so errors name "layers[i]".
struct LayerList {
    std::vector<LayerTable::Layer>* layers;
    std::array<std::string, 32>* names;
};

void ReadContent(ContentReader& reader, LayerList& list) {
    reader.Expect(reader.Current().is_array(), "an array");
    list.layers->assign(reader.Current().size(), {});
    *list.names = {};
    std::array<bool, 32> seen{};
    reader.ForEachElement([&](std::size_t i) {
        LayerTable::Layer& entry = (*list.layers)[i];
        reader.Read(entry);
        const auto index = static_cast<std::size_t>(entry.layer);
        if (seen[index]) {
            reader.Fail("layer " + std::to_string(entry.layer) + " is given twice");
        }
        seen[index] = true;
        // Only non-empty names must be unique, so several layers may be listed without a name.
        if (!entry.name.empty()) {
            for (const std::string& name : *list.names) {
                if (name == entry.name) {
                    reader.Fail("the name \"" + entry.name + "\" is given twice");
                }
            }
        }
        (*list.names)[index] = entry.name;
    });
}

// The "matrix": 32 rows of 32 '0'/'1', symmetric.
struct MatrixRows {
    std::array<std::uint32_t, 32>* masks;
};

void ReadContent(ContentReader& reader, MatrixRows& matrix) {
    reader.Expect(reader.Current().is_array(), "an array");
    if (reader.Current().size() != 32) {
        reader.Fail("expected 32 rows, found " + std::to_string(reader.Current().size()));
    }
    reader.ForEachElement([&](std::size_t row) {
        std::string bits;
        reader.Read(bits);
        if (bits.size() != 32 || bits.find_first_not_of("01") != std::string::npos) {
            reader.Fail("a row is 32 characters of '0' and '1'");
        }
        std::uint32_t mask = 0;
        for (std::size_t column = 0; column < 32; ++column) {
            if (bits[column] == '1') {
                // Character j sets bit j, so the leftmost character is the lowest bit: a row of
                // "101" followed by zeros gives 5.
                mask |= 1u << column;
            }
        }
        (*matrix.masks)[row] = mask;
    });
    // Symmetry can only be judged once all the rows are in. Each pair is compared once, above the
    // diagonal: row 2, column 5 checks bit 5 of row 2 against bit 2 of row 5.
    const auto& masks = *matrix.masks;
    for (std::size_t row = 0; row < 32; ++row) {
        for (std::size_t column = row + 1; column < 32; ++column) {
            if (((masks[row] >> column) & 1u) != ((masks[column] >> row) & 1u)) {
                reader.Fail("not symmetric: rows " + std::to_string(row) + " and " + std::to_string(column) +
                            " disagree");
            }
        }
    }
}

}  // namespace

void LayerTable::ReadFields(ContentReader& reader) {
    LayerList layers{&_layers, &_names};
    reader.Field("layers", layers);
    // Set before the read so that a table without a "matrix" ends up with every pair colliding,
    // whatever the member held before.
    _masks = AllCollide();
    MatrixRows matrix{&_masks};
    reader.Field("matrix", matrix);
}

void LayerTable::Apply() const {
    // SetLayerCollisionMask writes a layer's column as well as its row, so later layers rewrite
    // bits of earlier ones; the symmetry check on reading makes those writes agree.
    for (int layer = 0; layer < 32; ++layer) {
        const auto index = static_cast<std::size_t>(layer);
        LayerMask::SetLayerName(layer, _names[index]);
        Physics2D::SetLayerCollisionMask(layer, LayerMask(_masks[index]));
    }
}

bool LayerTable::LoadAndApply() {
    if (!SettingsRegistry::IsRegistered<LayerTable>()) {
        SettingsRegistry::Register<LayerTable>("LayerTable");
    }
    const std::shared_ptr<LayerTable> table = SettingsRegistry::Load<LayerTable>();
    if (!table) {
        Log::Error(
            "[Physics2D] The layer table \"LayerTable\" is missing: only the built-in layers are named");
        return false;
    }
    table->Apply();
    return true;
}

}  // namespace engine
