/*
 * Turns a Google Play subscription receipt into dates and status flags relative to a given time.
 * The receipt is JSON nested in strings, so it is unpacked layer by layer, and the billing and
 * trial periods are then applied to the purchase time. The expiry date found this way decides the
 * remaining time and the subscribed and expired flags.
 */
#include "engine/platform/SubscriptionReceiptParser.h"

#include <cctype>

#include "engine/base/Json.h"
#include "engine/platform/ReceiptParserException.h"

namespace engine::purchasing {

namespace {

// An ISO 8601 duration of days, weeks, months and years ("P1M", "P3D", "P1Y2M").
struct Period {
    // Months stay apart from days because their length depends on the start date.
    int months = 0;
    int days = 0;
    bool IsZero() const { return months == 0 && days == 0; }
    DateTime After(DateTime start) const { return start.AddMonths(months).AddDays(days); }
};

// Reads number and letter pairs after the P: "P1Y2M" gives 12 + 2 = 14 months, "P2W" gives 14
// days. A missing P or an unknown letter yields a zero period, even if earlier pairs were read.
Period ParsePeriod(const std::string& text) {
    Period period;
    if (text.size() < 2 || text[0] != 'P') {
        return period;
    }
    int number = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number = number * 10 + (c - '0');
            continue;
        }
        switch (c) {
            case 'Y':
                period.months += number * 12;
                break;
            case 'M':
                period.months += number;
                break;
            case 'W':
                period.days += number * 7;
                break;
            case 'D':
                period.days += number;
                break;
            default:
                return {};
        }
        number = 0;
    }
    return period;
}

// The same period can differ in length: one month from 1 March is 31 days, from 1 April 30.
TimeSpan Length(const Period& period, DateTime from) {
    return period.After(from) - from;
}

SubscriptionResult Flag(bool value) {
    return value ? SubscriptionResult::True : SubscriptionResult::False;
}

Json ParseObject(const std::string& text) {
    auto json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw ReceiptParserException("The subscription receipt is not a JSON object.");
    }
    return json;
}

}  // namespace

SubscriptionInfo SubscriptionReceiptParser::Parse(const Product& product, DateTime nowUtc,
                                                  const std::optional<std::string>&) {
    if (product.Definition().type != ProductType::Subscription) {
        throw InvalidProductTypeException();
    }
    if (product.Definition().storeSpecificId.empty()) {
        throw NullProductIdException();
    }
    const auto receiptText = product.Receipt();
    if (receiptText.empty()) {
        throw NullReceiptException();
    }
    const auto receipt = ParseObject(receiptText);
    const auto store = receipt.value("Store", std::string());
    if (store != "GooglePlay") {
        throw StoreSubscriptionInfoNotSupportedException("Store not supported: " + store);
    }
    // The payload is a string holding JSON, whose "json" entry is again such a string. A layer
    // that is missing fails in ParseObject.
    const auto payload = ParseObject(receipt.value("Payload", std::string()));
    const auto purchase = ParseObject(payload.value("json", std::string()));
    const auto details = payload.contains("skuDetails") && payload["skuDetails"].is_string()
                             ? ParseObject(payload["skuDetails"].get<std::string>())
                             : Json::object();

    SubscriptionInfo info;
    info.productId = purchase.value("productId", product.Definition().storeSpecificId);
    info.purchaseDate = DateTime::UnixEpoch().AddMilliseconds(
        static_cast<double>(purchase.value("purchaseTime", std::int64_t{0})));
    // Without store details the subscription counts as monthly and without a trial.
    const auto period = ParsePeriod(details.value("subscriptionPeriod", std::string("P1M")));
    const auto trial = ParsePeriod(details.value("freeTrialPeriod", std::string()));
    const bool autoRenewing = purchase.value("autoRenewing", true);
    const DateTime now = nowUtc.WithKind(DateTimeKind::Utc);

    const DateTime trialEnd = trial.After(info.purchaseDate);
    const bool inTrial = !trial.IsZero() && now < trialEnd;
    // Bought on 1 March with a trial of P3D and a period of P1M, it expires on 4 March during the
    // trial and on 4 April once the trial is over.
    DateTime expire = trial.IsZero() ? period.After(info.purchaseDate) : trialEnd;
    if (!inTrial && !trial.IsZero()) {
        expire = period.After(trialEnd);
    }
    // Renewals are assumed up to now: a P1M purchase of 1 January seen on 15 March moves from 1
    // February to 1 April. A zero period would never advance, so it must not enter the loop.
    if (autoRenewing && !inTrial && !period.IsZero()) {
        while (expire <= now) {
            expire = period.After(expire);
        }
    }
    info.expireDate = expire;
    info.cancelDate = DateTime::MinValue();  // the store's receipt does not tell when
    // The expiry instant itself counts as expired, which matches the loop's condition.
    const bool expired = now >= expire;
    info.remainingTime = expired ? TimeSpan::Zero() : expire - now;
    info.subscriptionPeriod = Length(period, info.purchaseDate);
    info.freeTrialPeriod = Length(trial, info.purchaseDate);
    info.isSubscribed = Flag(!expired);
    info.isExpired = Flag(expired);
    info.isCancelled = Flag(!autoRenewing);
    info.isFreeTrial = Flag(inTrial);
    info.isAutoRenewing = Flag(autoRenewing);
    info.isIntroductoryPricePeriod = SubscriptionResult::False;
    return info;
}

}  // namespace engine::purchasing
