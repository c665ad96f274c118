#pragma once

#include <string>

namespace Modules::PromoFetch {

enum class ZkPromo { PriorityPromo = 0 };
enum class ZkPromoType { Like = 0, Comment = 1, Subscription = 2 };
enum class ZkPromoVisitType { Opened = 0, Skipped = 1 };

// The promo page live for a placement; the empty unit has no address and the type Like.
struct ZkPromoFetcherUnit {
    std::string promoURL;
    ZkPromoType promoType = ZkPromoType::Like;
};

}  // namespace Modules::PromoFetch
