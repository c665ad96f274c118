/*
 * Selects whether a Base64 stream encodes writes or decodes reads.
 */
#pragma once

namespace Modules::Cairnet::Io::Base64 {

enum class Base64StreamMode { Encode = 0, Decode = 1 };

}  // namespace Modules::Cairnet::Io::Base64
