#pragma once

#include <string>

#include "engine/base/Exceptions.h"

namespace AbTest::ApiClient::V2 {

// JSON that does not fit a manifest model; the message names the member, never its value.
class ManifestFormatException : public engine::Exception {
public:
    explicit ManifestFormatException(std::string message) : engine::Exception(std::move(message)) {}
    const char* KindName() const noexcept override { return "ManifestFormatException"; }
};

}  // namespace AbTest::ApiClient::V2
