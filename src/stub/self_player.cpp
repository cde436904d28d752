#include "stub/self_player.h"

#include "stub/player_place.h"
#include "stub/player_unpack.h"

#include "platform/base_dir.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/run_dir.h"

#include <vector>

namespace stub {

namespace {

int fail(const std::string& why)
{
    platform::write_stderr("vlpak: " + why + "\n");
    return 1;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The name the player runs under: the card program's file name.
std::string card_name(const std::string& card_program)
{
    const std::size_t slash = card_program.rfind('/');
    return slash == std::string::npos ? card_program : card_program.substr(slash + 1);
}

} // namespace

bool is_delete_mode(const std::vector<std::string>& args)
{
    std::string line;
    for (const auto& a : args) line += (line.empty() ? "" : " ") + a;
    return line.size() == 2 && line[0] == '-' && lower(line[1]) == 'd';
}

int launch_player(const std::string& card_program)
{
    const Unpacked unpacked = load_player(card_program, player_place());
    if (!unpacked.ok) return fail(unpacked.why);

    std::string why;
    const platform::BaseDir base = platform::BaseDir::open(why);
    if (!base) return fail(why);
    // Players whose run ended without calling back (a crash, a kill) leave
    // their folder behind: those no running player holds go now.
    platform::sweep_run_dirs(base, unpack_prefix);
    platform::RunDir dir = platform::RunDir::make(base, unpack_prefix, why);
    if (!dir) return fail(why);
    const std::string path = dir.path() + "/" + std::string(player_file);
    if (!platform::write_program_file_at(dir.fd(), player_file, unpacked.player)) {
        dir.remove();
        return fail("cannot write " + path);
    }
    // The player inherits the hold on its folder, so the folder is held
    // without a gap for as long as the player runs.
    if (!platform::set_environment(platform::unpacked_player_variable, dir.path()) ||
        !platform::start_program_file_at(dir.fd(), player_file, {card_name(card_program), card_program}, dir.fd(),
                                         why)) {
        dir.remove();
        return fail("cannot start " + path + (why.empty() ? "" : ": " + why));
    }
    // The stub does not wait: the player calls it back with "-d" when its
    // window has closed.
    return 0;
}

int delete_player()
{
    const auto dir = platform::environment(platform::unpacked_player_variable);
    // Only a folder a launch made is touched; anything else the variable
    // might name is left alone.
    if (dir) platform::remove_run_dir(*dir, unpack_prefix);
    return 0;
}

} // namespace stub
