#include "platform/sound_library.h"

#include <dlfcn.h>

#include <optional>
#include <type_traits>

namespace platform::sound {

namespace {

// The libraries as Debian 12 names them; they stay loaded to the end.
constexpr const char* library_names[] = {"libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0", "libfluidsynth.so.3"};

void* find(void* const (&handles)[3], const char* name)
{
    for (void* h : handles)
        if (void* f = ::dlsym(h, name)) return f;
    return nullptr;
}

std::optional<Library> open_libraries()
{
    void* handles[3] = {};
    for (int i = 0; i < 3; ++i) {
        handles[i] = ::dlopen(library_names[i], RTLD_NOW | RTLD_GLOBAL);
        if (!handles[i]) return std::nullopt;
    }
    Library lib;
    bool complete = true;
#define VORLIN_SOUND_FUNCTION(name)                                                   \
    lib.name = reinterpret_cast<decltype(&::name)>(find(handles, #name));            \
    complete = complete && lib.name != nullptr;
#include "platform/sound_functions.h"
#undef VORLIN_SOUND_FUNCTION
    if (!complete) return std::nullopt;
    return lib;
}

} // namespace

const Library* library()
{
    // Function addresses only, nothing to destroy: sounds still held by
    // other objects at exit can be freed through it to the end.
    static const std::optional<Library> lib = open_libraries();
    static_assert(std::is_trivially_destructible_v<std::optional<Library>>);
    return lib ? &*lib : nullptr;
}

} // namespace platform::sound
