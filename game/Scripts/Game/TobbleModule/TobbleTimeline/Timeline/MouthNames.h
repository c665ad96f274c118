/*
 * Gives compile-time names to the mouth label strings, so code can refer to a shape without
 * repeating its exact spelling.
 */
#pragma once

namespace Game::TobbleModule::TobbleTimeline::Timeline {

// The sprite-library labels of the mouth shapes.
struct MouthNames {
    // These are plain C strings: compare them by content, since comparing the pointers compares
    // addresses.
    static constexpr const char* Mimic1Happy = "Mimic_1_)";
    static constexpr const char* Mimic2Happy = "Mimic_2_)";
    static constexpr const char* Mimic3Sad = "Mimic_3_(";
    // Shape 3 has three labels: the bare one and the variants ending in _a and _b.
    static constexpr const char* Mimic3SadA = "Mimic_3_(_a";
    static constexpr const char* Mimic3SadB = "Mimic_3_(_b";
    static constexpr const char* Mimic4MoreHappy = "Mimic_4_))";
    static constexpr const char* Mimic5MoreHappy = "Mimic_5_))";
    static constexpr const char* Mimic6GreatHappy = "Mimic_6_))))";
    static constexpr const char* Mimic7ExcellentHappy = "Mimic_7_)))))";
    static constexpr const char* Mimic8Surprise = "Mimic_8_O";
    static constexpr const char* Mimic9VerySurprise = "Mimic_9_OO";
    static constexpr const char* Mimic10Shame = "Mimic_10_o)(";
    static constexpr const char* Mimic11VerySurprise = "Mimic_11_oo";
    static constexpr const char* Mimic12SadSurprise = "Mimic_12_o(";
    static constexpr const char* Mimic13VerySadSurprise = "Mimic_13_o((";
    static constexpr const char* Mimic14VerySurprise = "Mimic_14_oo";
    static constexpr const char* Mimic15SadSurprise = "Mimic_15_o(";
    static constexpr const char* Mimic16Dead = "Mimic_16_x_x";
    static constexpr const char* Mimic17VeryHappy = "Mimic_17_)))";
    // Labels 8, 18, 19 and 20 share the same face text, "O", so only the number keeps them
    // distinct; it must stay in the string.
    static constexpr const char* Mimic18Surprise = "Mimic_18_O";
    static constexpr const char* Mimic19Surprise = "Mimic_19_O";
    static constexpr const char* Mimic20Surprise = "Mimic_20_O";
};

}  // namespace Game::TobbleModule::TobbleTimeline::Timeline
