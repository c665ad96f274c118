#pragma once

// The names our bundle packer records in the binary form of a manifest: the library, the classes
// and their members. The reader accepts exactly these; a manifest written by any other producer is
// not ours and is refused.
namespace AssetBundlesCode::ManifestWireNames {

inline constexpr const char* Library =
    "Tobble.AssetBundles, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

inline constexpr const char* Manifest = "Tobble.AssetBundles.Manifest";
inline constexpr const char* Details = "details";
inline constexpr const char* Keys = "keys";
inline constexpr const char* Values = "values";

inline constexpr const char* Dictionary = "Tobble.AssetBundles.BundleDetailsDictionary";
inline constexpr const char* DictionaryVersion = "Version";
inline constexpr const char* DictionaryComparer = "Comparer";
inline constexpr const char* DictionaryHashSize = "HashSize";
inline constexpr const char* DictionaryPairs = "KeyValuePairs";
inline constexpr const char* Comparer = "Tobble.AssetBundles.OrdinalNameComparer";
inline constexpr const char* Pair = "Tobble.AssetBundles.BundleDetailsPair";
inline constexpr const char* PairArray = "Tobble.AssetBundles.BundleDetailsPair[]";
inline constexpr const char* PairKey = "key";
inline constexpr const char* PairValue = "value";

inline constexpr const char* NameList = "Tobble.AssetBundles.NameList";
inline constexpr const char* DetailsList = "Tobble.AssetBundles.BundleDetailsList";
inline constexpr const char* ListItems = "_items";
inline constexpr const char* ListSize = "_size";
inline constexpr const char* ListVersion = "_version";

inline constexpr const char* CustomBundleDetails = "Tobble.AssetBundles.CustomBundleDetails";
inline constexpr const char* CustomBundleDetailsArray = "Tobble.AssetBundles.CustomBundleDetails[]";
inline constexpr const char* FileName = "m_FileName";
inline constexpr const char* Crc = "m_Crc";
inline constexpr const char* Hash = "m_Hash";
inline constexpr const char* Dependencies = "m_Dependencies";
inline constexpr const char* Size = "m_Size";

}  // namespace AssetBundlesCode::ManifestWireNames
