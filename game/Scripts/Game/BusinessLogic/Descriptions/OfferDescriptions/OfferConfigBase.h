/*
 * Carries the settings shared by the offers, as the base class through which the container stores
 * configurations of different kinds. A derived configuration calls this ReadFields before reading
 * its own fields, so the common keys are the same for each of them.
 */
#pragma once

#include <utility>
#include <vector>

namespace Game::BusinessLogic::Descriptions::OfferDescriptions {

// The tuning of one offer: off and on phase lengths (seconds; entry n after n switch-ons, the last
// repeating), the level from which it may show, the result-screen levels, start-up eligibility and priority.
class OfferConfigBase {
public:
    // Virtual so that deleting through a base pointer is correct; it also makes the class
    // polymorphic, which the dynamic_cast checks in OffersConfigsContainer::EntryProblem depend
    // on.
    virtual ~OfferConfigBase() = default;

    // The list getters return references into this object: they must not outlive it, and calling
    // the matching setter invalidates iterators and element references taken from them.
    const std::vector<int>& Cooldowns() const { return cooldowns; }
    void Cooldowns(std::vector<int> value) { cooldowns = std::move(value); }
    const std::vector<int>& CellShowingTimes() const { return cellShowingTimes; }
    void CellShowingTimes(std::vector<int> value) { cellShowingTimes = std::move(value); }
    int CellRequiredCountKo() const { return cellRequiredCountKo; }
    void CellRequiredCountKo(int value) { cellRequiredCountKo = value; }
    const std::vector<int>& ResultScreenKoRequirements() const { return resultScreenKoRequirements; }
    void ResultScreenKoRequirements(std::vector<int> value) { resultScreenKoRequirements = std::move(value); }
    bool CanShowOnStart() const { return canShowOnStart; }
    void CanShowOnStart(bool value) { canShowOnStart = value; }
    int Priority() const { return priority; }
    void Priority(int value) { priority = value; }

    // The quoted keys are the stored names and differ in case from the members, so renaming a
    // member is harmless while changing a key stops matching existing data.
    template <class Reader>
    void ReadFields(Reader& reader) {
        reader.Field("Cooldowns", cooldowns);
        reader.Field("CellShowingTimes", cellShowingTimes);
        reader.Field("CellRequiredCountKo", cellRequiredCountKo);
        reader.Field("ResultScreenKoRequirements", resultScreenKoRequirements);
        reader.Field("CanShowOnStart", canShowOnStart);
        reader.Field("Priority", priority);
    }

private:
    std::vector<int> cooldowns;
    std::vector<int> cellShowingTimes;
    int cellRequiredCountKo = 0;
    std::vector<int> resultScreenKoRequirements;
    bool canShowOnStart = false;
    int priority = 0;
};

}  // namespace Game::BusinessLogic::Descriptions::OfferDescriptions
