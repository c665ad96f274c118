/*
 * Turns a source folder and its bundles.json into publishable bundles with a manifest, then writes
 * them out. Pack gathers each bundle's files and painted pictures, sorts and checks them, and
 * serialises them before hashing the result. Once all the bundles are known it checks their
 * dependencies and fills the manifest. Pack itself writes nothing to disk, so a refused
 * description produces no output; Write takes the finished PackedContent.
 */
#include "content/generator/BundlePacker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/base/Hash.h"
#include "engine/base/Json.h"
#include "engine/bundles/BundleFile.h"
#include "engine/bundles/BundleName.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/File.h"
#include "game/Scripts/AssetBundlesCode/Manifest.h"

namespace Content {
namespace {

// Gives the packer's own errors one prefix. The attribute matters in PaintPicture, which ends in a
// call to this instead of a return.
[[noreturn]] void Refuse(const std::string& what) {
    throw std::runtime_error("bundle packer: " + what);
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    // Binary mode keeps the bytes free of newline translation, which would change sizes and hashes
    // between platforms.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Refuse("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small arena seen from the front: sky, back wall, floor and the two side walls.
std::vector<std::uint8_t> PaintArenaPreview() {
    constexpr int width = 96;
    constexpr int height = 54;
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {  // rows bottom-up
        for (int x = 0; x < width; ++x) {
            engine::Color32 color(92, 140, 200, 255);  // sky
            // With rows counted from the bottom, 0 to 11 are floor, 12 to 39 are back wall, and 40
            // to 53 keep the sky colour.
            if (y < 12) {
                color = engine::Color32(70, 58, 48, 255);  // floor
            } else if (y < 40) {
                color = engine::Color32(168, 156, 138, 255);  // back wall
            }
            // Tested last so that the side walls cover all three bands: columns 0 to 5 and 90 to
            // 95.
            if (x < 6 || x >= width - 6) {
                color = engine::Color32(96, 84, 72, 255);  // side walls
            }
            pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] = color;
        }
    }
    auto texture = engine::Texture2D::Create(width, height);
    texture->SetPixels32(pixels);
    return texture->EncodeToPNG();
}

// Every file under `folder`, by its "/"-separated path relative to it, in byte order.
engine::BundleFile::Content FolderEntries(const std::filesystem::path& folder) {
    // The directory walk has no guaranteed order; keying the files by path makes the result
    // independent of it.
    std::map<std::string, std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) {
        Refuse("no folder " + folder.string());
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.emplace(std::filesystem::relative(entry.path(), folder).generic_string(), entry.path());
        }
    }
    engine::BundleFile::Content entries;
    for (const auto& [path, file] : files) {
        entries.emplace_back(path, ReadBytes(file));
    }
    return entries;
}

// The bundles in an order where each comes after its dependencies; a cycle is refused.
void CheckAcyclic(const std::vector<PackedBundle>& bundles) {
    std::map<std::string, const PackedBundle*> byName;
    for (const auto& bundle : bundles) {
        byName[bundle.name] = &bundle;
    }
    std::map<std::string, int> state;  // 1 visiting, 2 done
    // An explicit stack for a depth-first walk: each element holds a bundle and the index of the
    // dependency to look at next.
    std::vector<std::pair<const PackedBundle*, std::size_t>> stack;
    for (const auto& root : bundles) {
        if (state[root.name] == 2) {
            continue;
        }
        stack.emplace_back(&root, 0);
        state[root.name] = 1;
        while (!stack.empty()) {
            auto& [bundle, next] = stack.back();
            if (next == bundle->dependencies.size()) {
                // All dependencies have been followed without coming back here, so later walks can
                // skip this bundle.
                state[bundle->name] = 2;
                stack.pop_back();
                continue;
            }
            // The index moves on before anything is pushed, because growing the stack may
            // invalidate the references into its top element.
            const std::string& dependency = bundle->dependencies[next++];
            // Meeting a bundle that is still being visited means the path has returned to it. If a
            // needs b and b needs a, both are marked 1 when b's dependency a is read, and a is
            // refused.
            if (state[dependency] == 1) {
                Refuse("dependency cycle through " + dependency);
            }
            if (state[dependency] == 0) {
                state[dependency] = 1;
                // The lookup throws for an unknown name, so Pack checks that every dependency
                // exists before calling this.
                stack.emplace_back(byName.at(dependency), 0);
            }
        }
    }
}

}  // namespace

std::vector<std::uint8_t> BundlePacker::PaintPicture(const std::string& painter) {
    if (painter == "ArenaPreview") {
        return PaintArenaPreview();
    }
    Refuse("no picture painter \"" + painter + "\"");
}

PackedContent BundlePacker::Pack(const std::filesystem::path& source) {
    const auto descriptionBytes = ReadBytes(source / "bundles.json");
    engine::Json description;
    try {
        description = engine::Json::parse(descriptionBytes.begin(), descriptionBytes.end());
    } catch (const std::exception& error) {
        Refuse("bundles.json: " + std::string(error.what()));
    }
    // The order of the tests matters: each one makes the next lookup valid.
    if (!description.is_object() || !description.contains("bundles") || !description["bundles"].is_array()) {
        Refuse("bundles.json has no \"bundles\" list");
    }
    PackedContent content;
    std::set<std::string> names;
    for (const auto& item : description["bundles"]) {
        PackedBundle bundle;
        bundle.name = item.value("name", std::string());
        // The insert both records the name and reports whether it was already taken. The full set
        // is used again for the dependency check.
        if (!engine::IsValidBundleName(bundle.name) || !names.insert(bundle.name).second) {
            Refuse("invalid or repeated bundle name \"" + bundle.name + "\"");
        }
        // The folder may be left out of the description; the bundle's name is used then.
        engine::BundleFile::Content entries = FolderEntries(source / item.value("folder", bundle.name));
        if (item.contains("pictures")) {
            for (const auto& [path, painter] : item["pictures"].items()) {
                entries.emplace_back(path, PaintPicture(painter.get<std::string>()));
            }
        }
        // Pictures were appended after the files, so the list is sorted again. Equal paths end up
        // side by side, which lets the loop below find repeats by comparing neighbours, including
        // a picture named like a file.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!engine::BundleFile::IsValidEntryPath(entries[i].first) ||
                (i > 0 && entries[i].first == entries[i - 1].first)) {
                Refuse("bundle " + bundle.name + ": invalid or repeated entry \"" + entries[i].first + "\"");
            }
        }
        if (item.contains("dependencies")) {
            bundle.dependencies = item["dependencies"].get<std::vector<std::string>>();
        }
        bundle.bytes = engine::BundleFile::Write(bundle.name, entries);
        // The hash and the checksum cover the finished container, so they describe the exact bytes
        // that Write publishes.
        bundle.hash = engine::BundleHash::Of(bundle.bytes);
        bundle.crc = engine::Hash::Crc32(bundle.bytes);
        content.bundles.push_back(std::move(bundle));
    }
    // Runs after all bundles are read, so a bundle may depend on one listed later. A dependency on
    // itself is refused here too.
    for (const auto& bundle : content.bundles) {
        for (const auto& dependency : bundle.dependencies) {
            if (!names.contains(dependency) || dependency == bundle.name) {
                Refuse("bundle " + bundle.name + " depends on unknown bundle \"" + dependency + "\"");
            }
        }
    }
    CheckAcyclic(content.bundles);

    AssetBundlesCode::Manifest::DetailsMap map;
    for (const auto& bundle : content.bundles) {
        AssetBundlesCode::CustomBundleDetails details;
        details.m_FileName = bundle.name;
        details.m_Crc = bundle.crc;
        details.m_Hash = bundle.hash.ToString();
        details.m_Size = static_cast<std::int64_t>(bundle.bytes.size());
        if (!bundle.dependencies.empty()) {
            // The manifest gets its own copy of the list, and a bundle without dependencies leaves
            // the field unset.
            details.m_Dependencies = std::make_shared<std::vector<std::string>>(bundle.dependencies);
        }
        map.Add(bundle.name, details);
    }
    AssetBundlesCode::Manifest manifest;
    manifest.SetResults(map);
    content.manifest = manifest.Serialize();
    return content;
}

void BundlePacker::Write(const PackedContent& content, const std::filesystem::path& output,
                         const std::string& manifestName) {
    const auto write = [&output](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = output / name;
        // Creates the output folder on first use, along with any folders that are part of the
        // name.
        std::filesystem::create_directories(path.parent_path());
        engine::File::WriteAllBytesAtomic(path.string(), bytes);
    };
    write(manifestName, content.manifest);
    for (const auto& bundle : content.bundles) {
        // Both names receive the same bytes, so a request with or without the hash finds the same
        // bundle.
        write(bundle.HashedName(), bundle.bytes);
        write(bundle.name, bundle.bytes);
    }
}

}  // namespace Content
