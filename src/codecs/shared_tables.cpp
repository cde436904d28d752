#include "codecs/shared_tables.h"

#include <memory>

namespace codecs {

SharedTables& shared_tables()
{
    // Allocated once, on first use, and kept for the whole run.
    static const std::unique_ptr<SharedTables> tables = std::make_unique<SharedTables>();
    return *tables;
}

void reset_shared_tables()
{
    SharedTables& t = shared_tables();
    t.image.pixels.release();
    t = SharedTables{};
}

} // namespace codecs
