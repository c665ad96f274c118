/*
 * HTTP statuses as plain ints, directly comparable with a response's ResponseCode().
 */
#pragma once

namespace Http {

struct HttpResponseCode {
    static constexpr int Ok = 200;
    static constexpr int NotModified = 304;
    // Also the lowest code that BaseRepeater retries.
    static constexpr int BadRequest = 400;
};

}  // namespace Http
