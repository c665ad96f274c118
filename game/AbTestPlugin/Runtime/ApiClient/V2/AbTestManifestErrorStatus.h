/*
 * Gives the manifest error states fixed numbers, with zero for none.
 */
#pragma once

namespace AbTest::ApiClient::V2 {

enum class AbTestManifestErrorStatus { None = 0, NoInternet = 1, TimedOut = 2, Corrupted = 3 };

}  // namespace AbTest::ApiClient::V2
