#include "engine/platform/purchasing/SubscriptionReceiptParser.h"

#include <cctype>
#include <cstdint>
#include <limits>

#include "engine/base/Json.h"
#include "engine/platform/purchasing/ReceiptParserException.h"

namespace engine::purchasing {

namespace {

// An ISO 8601 duration of days, weeks, months and years ("P1M", "P3D", "P1Y2M").
struct Period {
    int months = 0;
    int days = 0;
    bool IsZero() const { return months == 0 && days == 0; }
    DateTime After(DateTime start) const { return start.AddMonths(months).AddDays(days); }
};

// Longer than any date range: a period past it cannot end within the calendar.
constexpr int kMaxPeriodNumber = 10000 * 366;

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
            if (number > kMaxPeriodNumber) {
                throw ReceiptParserException("The subscription period is out of range.");
            }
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
        // Each part is bounded, so is their sum for a text of sane length; a longer one is refused.
        if (period.months > 12 * kMaxPeriodNumber || period.days > 7 * kMaxPeriodNumber) {
            throw ReceiptParserException("The subscription period is out of range.");
        }
        number = 0;
    }
    return period;
}

TimeSpan Length(const Period& period, DateTime from) {
    return period.After(from) - from;
}

SubscriptionResult Flag(bool value) {
    return value ? SubscriptionResult::True : SubscriptionResult::False;
}

// A member of the expected kind, the fallback when it is missing; anything else is a malformed receipt.
std::string TextMember(const Json& object, const char* key, std::string fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_string()) {
        throw ReceiptParserException(std::string("The receipt's \"") + key + "\" is not a text.");
    }
    return found->get<std::string>();
}

bool FlagMember(const Json& object, const char* key, bool fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_boolean()) {
        throw ReceiptParserException(std::string("The receipt's \"") + key + "\" is not true or false.");
    }
    return found->get<bool>();
}

std::int64_t WholeNumberMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return 0;
    }
    if (found->is_number_integer() && !found->is_number_unsigned()) {
        return found->get<std::int64_t>();
    }
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(found->get<std::uint64_t>());
    }
    throw ReceiptParserException(std::string("The receipt's \"") + key +
                                 "\" is not a whole number in range.");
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
                                                  const std::optional<std::string>& introductoryPriceJson) {
    try {
        return ParseChecked(product, nowUtc, introductoryPriceJson);
    } catch (const ReceiptParserException&) {
        throw;
    } catch (const ArgumentOutOfRangeException&) {
        // A purchase time or period that ends outside the calendar.
        throw ReceiptParserException("The subscription receipt's dates are out of range.");
    } catch (const Json::exception&) {
        throw ReceiptParserException("The subscription receipt is malformed.");
    }
}

SubscriptionInfo SubscriptionReceiptParser::ParseChecked(const Product& product, DateTime nowUtc,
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
    const auto store = TextMember(receipt, "Store", std::string());
    if (store != "GooglePlay") {
        throw StoreSubscriptionInfoNotSupportedException("Store not supported: " + store);
    }
    const auto payload = ParseObject(TextMember(receipt, "Payload", std::string()));
    const auto purchase = ParseObject(TextMember(payload, "json", std::string()));
    const auto details = payload.contains("skuDetails") && payload["skuDetails"].is_string()
                             ? ParseObject(payload["skuDetails"].get<std::string>())
                             : Json::object();

    SubscriptionInfo info;
    info.productId = TextMember(purchase, "productId", product.Definition().storeSpecificId);
    info.purchaseDate = DateTime::UnixEpoch().AddMilliseconds(
        static_cast<double>(WholeNumberMember(purchase, "purchaseTime")));
    const auto period = ParsePeriod(TextMember(details, "subscriptionPeriod", "P1M"));
    const auto trial = ParsePeriod(TextMember(details, "freeTrialPeriod", std::string()));
    const bool autoRenewing = FlagMember(purchase, "autoRenewing", true);
    const DateTime now = nowUtc.WithKind(DateTimeKind::Utc);

    const DateTime trialEnd = trial.After(info.purchaseDate);
    const bool inTrial = !trial.IsZero() && now < trialEnd;
    DateTime expire = trial.IsZero() ? period.After(info.purchaseDate) : trialEnd;
    if (!inTrial && !trial.IsZero()) {
        expire = period.After(trialEnd);
    }
    if (autoRenewing && !inTrial && !period.IsZero()) {
        while (expire <= now) {
            expire = period.After(expire);
        }
    }
    info.expireDate = expire;
    info.cancelDate = DateTime::MinValue();  // the store's receipt does not tell when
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
