// SubscriptionReceiptParser: any subscription receipt gives its state or a ReceiptParserException
// kind. The first byte picks: odd, the rest is the whole receipt; even, the rest is the purchase
// data, the product details and the introductory price (NUL-separated), wrapped as the store does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/platform/purchasing/Product.h"
#include "engine/platform/purchasing/ReceiptParserException.h"
#include "engine/platform/purchasing/SubscriptionReceiptParser.h"
#include "fuzz/FuzzSupport.h"

using namespace engine::purchasing;

namespace {

// Receipts are JSON text: invalid UTF-8 is replaced, as a JSON writer of the store would.
std::string Utf8(std::string_view text) {
    return engine::Json::parse(
               engine::Json(std::string(text)).dump(-1, ' ', false, engine::Json::error_handler_t::replace))
        .get<std::string>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const bool whole = (input.Byte() & 1) != 0;
    std::string receipt;
    std::optional<std::string> introductory;
    if (whole) {
        receipt = input.Rest();
    } else {
        const std::string purchase = Utf8(input.Piece());
        const std::string details = Utf8(input.Piece());
        if (!input.Empty()) {
            introductory = Utf8(input.Rest());
        }
        engine::Json payload = {{"json", purchase}};
        if (!details.empty()) {
            payload["skuDetails"] = details;
        }
        receipt = engine::Json{{"Store", "GooglePlay"}, {"Payload", payload.dump()}}.dump();
    }
    Product product(ProductDefinition{"fuzz.subscription", "fuzz.subscription", ProductType::Subscription});
    product.SetPurchase(receipt, "GPA.0000");
    const engine::DateTime now(2026, 12, 26, engine::DateTimeKind::Utc);
    try {
        const SubscriptionInfo info = SubscriptionReceiptParser::Parse(product, now, introductory);
        FUZZ_CHECK(info.remainingTime >= engine::TimeSpan::Zero(), "negative remaining time");
    } catch (const ReceiptParserException&) {
    }
    return 0;
}
