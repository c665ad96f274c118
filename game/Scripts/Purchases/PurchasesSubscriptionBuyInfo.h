/*
 * Keeps one subscription's seven texts, which a reader fills by name and the getters then hand
 * out. The strings start empty, and no check is made on what was read, so the code that puts the
 * texts together has to cope with an empty one.
 */
#pragma once

#include <string>

namespace Game::Purchases {

// The texts of one subscription on the subscription screens: a format with {0}..{4} and the
// descriptions that fill it.
class PurchasesSubscriptionBuyInfo {
public:
    // The getters return references into this object: they must not outlive it, and a later
    // ReadFields changes what they show.
    const std::string& BaseText() const { return baseText; }
    const std::string& PeriodDescription1() const { return periodDescription1; }
    const std::string& PeriodDescription2() const { return periodDescription2; }
    const std::string& AndroidDescription1() const { return androidDescription1; }
    const std::string& AndroidDescription2() const { return androidDescription2; }
    const std::string& AppleDescription1() const { return appleDescription1; }
    const std::string& AppleDescription2() const { return appleDescription2; }

    // Works with a Reader that has Field(name, string). Each member is passed itself, not a copy,
    // so the reader can write into it. The quoted names are the keys asked for; renaming a member
    // is harmless, renaming a key is not.
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("baseText", baseText);
        reader.Field("periodDescription1", periodDescription1);
        reader.Field("periodDescription2", periodDescription2);
        reader.Field("androidDescription1", androidDescription1);
        reader.Field("androidDescription2", androidDescription2);
        reader.Field("appleDescription1", appleDescription1);
        reader.Field("appleDescription2", appleDescription2);
    }

private:
    std::string baseText;
    std::string periodDescription1;
    std::string periodDescription2;
    std::string androidDescription1;
    std::string androidDescription2;
    std::string appleDescription1;
    std::string appleDescription2;
};

}  // namespace Game::Purchases
