#pragma once

#include <memory>
#include <string>

namespace Ui::Popups::OfferPopups {

// The active promo unit of a placement as the social-visit popup sees it: its link, and where the
// player's answer is reported. The default source answers the promo-link fetcher's live priority-promo
// unit (an empty link, which the link opener refuses, when the Android side has none) and reports
// visits to it; a test registers a stand-in derived from it under PromoUnitSource.
class PromoUnitSource {
public:
    enum class VisitType { Opened = 0, Skipped = 1 };
    static inline const char* PeriodicalShowPlacement = "periodical_show";

    virtual ~PromoUnitSource() = default;

    // The promo link of the active priority-promo unit of the placement; empty when none.
    virtual std::string ActiveUnitLink(const std::string& placement);
    // Reports what the player did with the active priority-promo unit of the placement.
    virtual void VisitActiveUnit(VisitType visitType, const std::string& placement);

    static PromoUnitSource& Current();
};

}  // namespace Ui::Popups::OfferPopups
