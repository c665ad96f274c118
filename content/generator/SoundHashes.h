#pragma once

#include <map>
#include <string>
#include <vector>

namespace Content {

// The recorded SHA-256 of every generated clip, so that a change to the generator or a recipe is
// seen: "<hex>  <path>.wav" a line, sorted by path (the format `sha256sum -c` reads).
using SoundHashes = std::map<std::string, std::string>;

std::string Sha256Hex(const std::vector<unsigned char>& bytes);

// The hashes of the clips the recipes make now.
SoundHashes CurrentSoundHashes();

// Throws std::runtime_error when the file cannot be read or a line is malformed.
SoundHashes ReadSoundHashes(const std::string& file);
void WriteSoundHashes(const std::string& file, const SoundHashes& hashes);

// What differs between the recorded hashes and the clips made now, a line each; empty when equal.
std::vector<std::string> CompareSoundHashes(const SoundHashes& recorded, const SoundHashes& current);

}  // namespace Content
