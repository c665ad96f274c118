/*
 * Checks how a layer table is read from JSON and what applying it does to the layer names and the
 * 2D collision matrix. Documents are built as Json values and pass through Read, which turns them
 * into a LayerTable. A good table is then applied and observed through LayerMask and Physics2D,
 * while a malformed one makes the reader throw, and ErrorKey reduces that exception to the key it
 * blames. Layer names are static state shared between tests, so the fixture resets them after each
 * one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Json.h"
#include "engine/physics2d/LayerTable.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/LayerMask.h"
#include "engine/storage/ContentException.h"
#include "engine/storage/ContentReader.h"

namespace engine {
namespace {

// A matrix where every pair collides except those listed.
Json Matrix(std::initializer_list<std::pair<int, int>> apart) {
    // Column b of row a says whether layers a and b collide, '1' for yes and '0' for no.
    std::string rows[32];
    for (std::string& row : rows) {
        row.assign(32, '1');
    }
    for (const auto& [a, b] : apart) {
        // Both mirrored cells are cleared because an asymmetric matrix is rejected: {6, 9} clears
        // rows[6][9] and rows[9][6], while {7, 7} clears the same diagonal cell twice.
        rows[a][static_cast<std::size_t>(b)] = '0';
        rows[b][static_cast<std::size_t>(a)] = '0';
    }
    Json matrix = Json::array();
    for (const std::string& row : rows) {
        matrix.push_back(row);
    }
    return matrix;
}

LayerTable Read(const Json& document) {
    LayerTable table;
    ContentReader reader("LayerTable.json", document);
    reader.Read(table);
    return table;
}

// A document that reads without error gives "(none)", which matches no expected key, so a wrongly
// accepted table fails its case.
std::string ErrorKey(const Json& document) {
    try {
        Read(document);
    } catch (const ContentException& error) {
        return error.Key();
    }
    return "(none)";
}

class LayerTableTest : public ::testing::Test {
protected:
    void TearDown() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerTableTest, ApplyMakesTheTableTheWholeTruthForNamesAndMatrix) {
    Physics2D::IgnoreLayerCollision(3, 4);  // an earlier setting the table overrides
    const LayerTable table = Read(Json{{"layers", Json::array({Json{{"layer", 6}, {"name", "Tobble"}},
                                                               Json{{"layer", 9}, {"name", "Ground"}}})},
                                       {"matrix", Matrix({{6, 9}, {7, 7}})}});
    table.Apply();
    EXPECT_EQ(LayerMask::NameToLayer("Tobble"), 6);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), -1) << "a layer the table does not name has no name";
    // The matrix listed the pair as {6, 9}; asking for (9, 6) shows that the order of the two
    // layers does not matter.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 6));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(7, 7));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(6, 6));

    // Without a matrix every pair collides.
    Read(Json{{"layers", Json::array()}}).Apply();
    // The first table had set this pair apart, so the second Apply must have cleared it.
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 6));
}

TEST_F(LayerTableTest, MalformedTablesNameTheKey) {
    Json asymmetric = Matrix({});
    // Row 3 now has '0' in column 31 while row 31 keeps '1' in column 3, so the two halves
    // disagree.
    asymmetric[3] = std::string(31, '1') + "0";
    Json shortRow = Matrix({});
    shortRow[5] = "1111";
    Json badCharacter = Matrix({});
    badCharacter[0] = std::string(31, '1') + "x";
    const Json layer6 = Json{{"layer", 6}, {"name", "Tobble"}};
    // Layer 32 is one past the last index, 31. A repeated layer or name is blamed on the later
    // entry, a bad row on its own index, and a wrong row count or an asymmetry on the whole
    // matrix.
    const std::pair<Json, const char*> cases[] = {
        {Json{{"layers", Json::array({Json{{"layer", 32}, {"name", "X"}}})}}, "layers[0].layer"},
        {Json{{"layers", Json::array({Json{{"name", "X"}}})}}, "layers[0].layer"},
        {Json{{"layers", Json::array({layer6, Json{{"layer", 6}, {"name", "Other"}}})}}, "layers[1]"},
        {Json{{"layers", Json::array({layer6, Json{{"layer", 7}, {"name", "Tobble"}}})}}, "layers[1]"},
        {Json{{"matrix", Json::array({"1"})}}, "matrix"},
        {Json{{"matrix", shortRow}}, "matrix[5]"},
        {Json{{"matrix", badCharacter}}, "matrix[0]"},
        {Json{{"matrix", asymmetric}}, "matrix"},
        {Json{{"matrix", "all"}}, "matrix"},
    };
    for (const auto& [document, key] : cases) {
        EXPECT_EQ(ErrorKey(document), key) << document.dump();
    }
}

}  // namespace
}  // namespace engine
