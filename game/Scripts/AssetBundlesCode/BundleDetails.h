#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundles/BundleHash.h"

namespace AssetBundlesCode {

using DependencyList = std::shared_ptr<std::vector<std::string>>;

// What a manifest knows of one bundle, without its size. A value: copies share the dependency list
// (it is compared by identity, not by contents).
struct BundleDetails {
    std::string m_FileName;
    std::uint32_t m_Crc = 0;
    std::string m_Hash;
    DependencyList m_Dependencies;

    const std::string& FileName() const { return m_FileName; }
    void SetFileName(std::string fileName) { m_FileName = std::move(fileName); }
    std::uint32_t Crc() const { return m_Crc; }
    void SetCrc(std::uint32_t crc) { m_Crc = crc; }
    engine::BundleHash Hash() const { return engine::BundleHash::Parse(m_Hash); }
    void SetHash(const engine::BundleHash& hash) { m_Hash = hash.ToString(); }
    const DependencyList& Dependencies() const { return m_Dependencies; }
    void SetDependencies(DependencyList dependencies) { m_Dependencies = std::move(dependencies); }

    bool Equals(const BundleDetails& other) const;
    std::int32_t GetHashCode() const;
    friend bool operator==(const BundleDetails& a, const BundleDetails& b) { return a.Equals(b); }
};

// One bundle of a manifest: its details and its file size in bytes. The size takes part in equality
// but not in the hash code.
struct CustomBundleDetails : BundleDetails {
    std::int64_t m_Size = 0;

    std::int64_t Size() const { return m_Size; }
    void SetSize(std::int64_t size) { m_Size = size; }

    bool Equals(const CustomBundleDetails& other) const {
        return BundleDetails::Equals(other) && m_Size == other.m_Size;
    }
    friend bool operator==(const CustomBundleDetails& a, const CustomBundleDetails& b) { return a.Equals(b); }
};

}  // namespace AssetBundlesCode
