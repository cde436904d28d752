#include "stub/self_player.h"

#include "stub/player_place.h"

#include "platform/console.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/private_dir.h"
#include "platform/process.h"
#include "platform/run_dir.h"
#include "platform/szdd.h"

#include <cstdint>
#include <vector>

namespace stub {

namespace {

int fail(const std::string& why)
{
    platform::write_stderr("vlpak: " + why + "\n");
    return 1;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The compressed player at the place the stub's constants name.
bool read_player(const std::string& card_program, std::vector<std::uint8_t>& packed, std::string& why)
{
    const PlayerPlace place = player_place();
    if (place.offset == 0 || place.length == 0 || place.length > player_limit) {
        why = "this program carries no player";
        return false;
    }
    platform::File in = platform::File::open_read(card_program);
    if (!in) {
        why = "cannot read " + card_program;
        return false;
    }
    packed.resize(static_cast<std::size_t>(place.length));
    if (!in.seek(static_cast<std::int64_t>(place.offset)) || in.read(packed.data(), packed.size()) != packed.size()) {
        why = "the player in " + card_program + " is cut short";
        return false;
    }
    return true;
}

// Players whose run ended without calling back (a crash, a kill) leave
// their folder behind; a later launch removes those no running player holds.
void sweep_left_over_players()
{
    for (const std::string& dir : platform::run_dir_candidates(unpack_prefix)) {
        if (!platform::is_run_dir(dir, unpack_prefix) || !platform::run_dir_left_over(dir, left_over_after_seconds))
            continue;
        platform::delete_file(platform::join_path(dir, player_file));
        platform::remove_run_dir(dir);
    }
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
    std::vector<std::uint8_t> packed;
    std::string why;
    if (!read_player(card_program, packed, why)) return fail(why);
    const platform::szdd::Expanded player = platform::szdd::expand(packed, player_limit);
    if (!player.ok) return fail("the player in " + card_program + " is damaged: " + player.error);

    sweep_left_over_players();
    const std::string dir = platform::make_run_dir(unpack_prefix);
    if (dir.empty()) return fail("cannot make a folder for the player under " + platform::private_base_dir());
    const std::string path = platform::join_path(dir, player_file);
    if (!platform::write_program_file(path, player.bytes)) {
        platform::remove_run_dir(dir);
        return fail("cannot write " + path);
    }
    if (!platform::set_environment(platform::unpacked_player_variable, dir) || !platform::start_program(path, {card_program})) {
        platform::delete_file(path);
        platform::remove_run_dir(dir);
        return fail("cannot start " + path);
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
    if (!dir || !platform::is_run_dir(*dir, unpack_prefix)) return 0;
    platform::delete_file(platform::join_path(*dir, player_file));
    platform::remove_run_dir(*dir);
    return 0;
}

} // namespace stub
