/*
 * Compares and hashes bundle details over the same four fields, so equal values get equal hash
 * codes.
 */
#include "game/Scripts/AssetBundlesCode/BundleDetails.h"

#include <functional>

namespace AssetBundlesCode {

// Hashes are compared in parsed form, not as text.
bool BundleDetails::Equals(const BundleDetails& other) const {
    return m_FileName == other.m_FileName && m_Crc == other.m_Crc && Hash() == other.Hash() &&
           m_Dependencies == other.m_Dependencies;
}

std::int32_t BundleDetails::GetHashCode() const {
    std::uint32_t code = static_cast<std::uint32_t>(std::hash<std::string>{}(m_FileName));
    code = (code * 397U) ^ m_Crc;
    code = (code * 397U) ^ static_cast<std::uint32_t>(Hash().GetHashCode());
    // Uses the list's address, matching Equals, so the code can differ between runs.
    const std::uint32_t identity =
        m_Dependencies ? static_cast<std::uint32_t>(std::hash<const void*>{}(m_Dependencies.get())) : 0U;
    code = (code * 397U) ^ identity;
    return static_cast<std::int32_t>(code);
}

}  // namespace AssetBundlesCode
