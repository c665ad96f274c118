// Packs the downloadable bundles: tobble_bundle_packer <bundles folder> <output folder> [manifest]
// (scripts/pack-bundles: content/Bundles into build/bundles/Android, manifest "Android").
#include <exception>
#include <iostream>
#include <string>

#include "content/generator/BundlePacker.h"

// Exit codes are 2 for a wrong argument count, 1 for an exception and 0 otherwise. Write is
// reached only after Pack has returned, so an error in packing ends the run before Write is
// called.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: tobble_bundle_packer <bundles folder> <output folder> [manifest name]\n";
        return 2;
    }
    try {
        const auto content = Content::BundlePacker::Pack(argv[1]);
        // With no third argument the manifest takes the name "Android".
        Content::BundlePacker::Write(content, argv[2], argc == 4 ? argv[3] : "Android");
        for (const auto& bundle : content.bundles) {
            std::cout << bundle.HashedName() << " " << bundle.bytes.size() << " bytes\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "tobble_bundle_packer: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
