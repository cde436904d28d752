// Clearing actors, keeping their lists, and the clean-up when an actor's
// thread ends.

#include "player/actors.h"

#include "player/actor_table.h"
#include "player/event_queue.h"
#include "player/player_state.h"
#include "player/text_slots.h"
#include "player/thread_table.h"
#include "player/player.h"

#include "platform/message_box.h"

#include <new>
#include <string>

namespace player {

namespace {

// Empties actor slots and replaces the text lists that drive their poses. clear_actors works on a
// single slot or a range, and a range is reset much further; set_list stores a new list through
// list_of and restarts the repeat count; release_actor_thread drops the lists when a thread ends
// but leaves the picture standing. They share the player's actor table, whose slot numbers also
// serve as thread numbers.
void free_lists(Actor& a)
{
    a.moves.clear();
    a.moves.shrink_to_fit();
    a.zooms.clear();
    a.zooms.shrink_to_fit();
    a.pose_holds.clear();
    a.pose_holds.shrink_to_fit();
}

// The pointer leads into the actor itself, so writing through it changes the slot. Null stands for
// ListKind::none, with which set_list changes only the loop start and the repeat counter.
std::string* list_of(Actor& a, ListKind kind)
{
    switch (kind) {
    case ListKind::moves: return &a.moves;
    case ListKind::zooms: return &a.zooms;
    case ListKind::pose_holds: return &a.pose_holds;
    case ListKind::none: break;
    }
    return nullptr;
}

} // namespace

void clear_actors(Player& p, int first, int last, int mode)
{
    if (first < 0) first = 0;
    if (last > last_actor) last = last_actor;
    // Taken after the limits are applied: 0 to 25 becomes 0 to 20, a range, while 3 to 3 is a
    // single actor that keeps its place, flags and loop start.
    const bool range = first != last;
    auto& table = p.actors;
    for (int i = first; i <= last; ++i) {
        // A pending event would otherwise still wake the thread of the cleared actor.
        cancel_event(p, timer_of_thread(i));
        Actor& a = table.slot[static_cast<std::size_t>(i)];
        a.picture = codecs::Picture{};
        if (mode == 1 || mode == 2) free_lists(a);
        a.signal = 0;
        if (range) {
            // Mode 0 lets go of the lists without freeing them; here both
            // come to the same.
            free_lists(a);
            a.loop_start = 0;
            a.repeat = 0;
            a.x = a.y = 0;
            a.zoom_x = a.zoom_y = 0;
            a.flags = 0;
            a.transparent = white;
            p.threads.image_cache[static_cast<std::size_t>(i)] = CachedImage{};
        }
    }
    // The background counts as running even after a clear; this also drops its other flags.
    if (first == 0) table.slot[0].flags = actor_flag::running;
    if (range) {
        table.highest = 0;
        p.state.current_thread = 0;
    }
    if (mode == 1) p.text_slots.clear();
}

void set_list(Player& p, int actor, std::uint32_t loop_start, ListKind kind, std::string_view text, Stop& stop)
{
    if (!is_actor_slot(actor)) return;
    Actor& a = p.actors.slot[static_cast<std::size_t>(actor)];
    // An offset of 0 keeps the old loop start, which is how >POSETIME changes the holds without
    // moving it.
    if (loop_start != 0) a.loop_start = loop_start;
    a.repeat = 0;
    std::string* list = list_of(a, kind);
    if (!list) return;
    try {
        list->assign(text);
    } catch (const std::bad_alloc&) {
        // The actor is left with no list rather than the old one, and the caller's thread is told
        // to stop.
        list->clear();
        platform::message_box("Too many zooms, moves, actors, text, etc.", "Vorlin",
                              platform::box::ok | platform::box::icon_stop);
        stop = Stop::thread;
    }
}

void clear_draw_flags(Player& p)
{
    auto& table = p.actors;
    // Slots above highest are not visited, so highest must cover every actor in use.
    for (int i = 0; i <= table.highest; ++i)
        table.slot[static_cast<std::size_t>(i)].flags &= static_cast<std::uint8_t>(~actor_flag::draw);
}

void release_actor_thread(Player& p, int n)
{
    if (!is_actor_slot(n)) return;
    Actor& a = p.actors.slot[static_cast<std::size_t>(n)];
    a.flags &= static_cast<std::uint8_t>(~actor_flag::running);
    free_lists(a);
    // A stage waiting for this actor's next pose would otherwise never paint.
    if (n != 0 && p.pose_wait_actor == n) p.pose_wait_actor = 0;
}

} // namespace player
