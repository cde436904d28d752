// szdd-compress IN OUT: writes OUT as the SZDD-compressed copy of IN, with
// IN's last character kept in the head (the distribution's naming rule
// replaces it with "_"). Used by scripts/make-dist.

#include "platform/console.h"
#include "platform/file.h"
#include "platform/szdd.h"

#include <span>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        platform::write_stderr("usage: szdd-compress IN OUT\n");
        return 2;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];
    const auto data = platform::read_whole_file(in);
    if (!data) {
        platform::write_stderr("szdd-compress: cannot read " + in + "\n");
        return 1;
    }
    const std::size_t slash = in.rfind('/');
    const std::string name = slash == std::string::npos ? in : in.substr(slash + 1);
    const auto packed = platform::szdd::compress(
        std::span(reinterpret_cast<const std::uint8_t*>(data->data()), data->size()), name.empty() ? 0 : name.back());
    if (packed.empty()) {
        platform::write_stderr("szdd-compress: " + in + " is too large\n");
        return 1;
    }
    if (!platform::write_whole_file(out, std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()))) {
        platform::write_stderr("szdd-compress: cannot write " + out + "\n");
        return 1;
    }
    return 0;
}
