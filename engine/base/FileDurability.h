#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What every atomic writer shares (the file writes of engine/storage and the downloads of
// engine/net): making a rename durable, and telling a temporary file of a run that is over from
// one another writer is still filling.
class FileDurability {
public:
    // fsyncs the folder holding `path`, so a rename into it reaches the disk with the folder's
    // metadata. Best effort: some file systems refuse to sync a folder.
    static void SyncFolderOf(const std::string& path);

    // True when the temporary `entry`, written by the process whose number is the decimal text
    // `writerPid`, belongs to a run that is over: last written more than a second before this
    // process started (the margin covers the coarse clock that stamps files), or of a process number
    // no process has (a run killed just before this one started). A live number may be another
    // writer at work, or a reused number.
    static bool IsLeftByEndedRun(const std::filesystem::directory_entry& entry, std::string_view writerPid);
};

}  // namespace engine
