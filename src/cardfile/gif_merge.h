#pragma once
// Merging the images of a GIF file into the card output.

#include <cstdint>
#include <string_view>

#include "cardfile/card_writer.h"
#include "platform/file.h"

namespace cardfile {

// Reads the GIF file `in` (named `name` for messages) and writes into `out`: its screen descriptor and global colour table when the output has
// no descriptor yet; every graphic control block with `delay` in place of its
// own; every image with a local colour table (its own, or the file's global
// table with the global table's size bits). Other extensions are dropped and
// the file's trailer is not copied. False after "Above file is already
// complex, can't include" (a block that is not 0x21, 0x2C or 0x3B, or a file
// that is not a GIF file or ends too soon).
bool merge_gif(CardOutput& out, platform::File& in, std::string_view name, std::uint16_t delay);

} // namespace cardfile
