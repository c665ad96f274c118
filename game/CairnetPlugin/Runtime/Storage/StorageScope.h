#pragma once

namespace Modules::Cairnet::Storage {

enum class StorageScope { Undefined = 0, Roaming = 1, Local = 2, Cache = 3 };
enum class DataSourceFileKind { Actual = 0, Backup = 1, Temp = 2 };
enum class DataSourceBackupMode { Disabled = 0, KeepPreviousCopy = 1 };

// The value's name, or its number for a value without one.
const char* ScopeName(StorageScope scope);

}  // namespace Modules::Cairnet::Storage
