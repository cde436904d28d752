#pragma once
// The reference the LZW encoder is checked and measured against: the
// encoder as the code table describes it, finding each string by walking the
// chain of the codes that end in the same byte, shortest first. Slow, and
// plain enough to be read as the definition of the stream the hashed encoder
// must write byte for byte.

#include "platform/file.h"

namespace lzw_reference {

// Encodes the whole of `in` (from its current position) into `out`: a clear
// code, the codes, the end code, in sub-blocks with a terminator.
void encode_chain_walk(platform::File& in, platform::File& out);

} // namespace lzw_reference
