#include "player/step_reader.h"

#include "player/actor_table.h"
#include "player/actors.h"
#include "player/decode_messages.h"
#include "player/event_queue.h"
#include "player/hand_on.h"
#include "player/interaction.h"
#include "player/player.h"
#include "player/step_context.h"
#include "player/text_messages.h"
#include "player/thread_table.h"

#include "cardfile/card_format.h"
#include "cardfile/card_reader.h"
#include "cardfile/file_table.h"
#include "cardfile/marker_search.h"
#include "codecs/bmp_file.h"
#include "codecs/gif_reader.h"
#include "codecs/picture.h"

#include <algorithm>

namespace player {

namespace {

// A graphic control delay of 99 seconds or more holds until the thread is woken.
constexpr unsigned indefinite_hold = 9900;

// With go_on, read_cycle reads another block in the same cycle; with ended it returns to
// step_reader, which may still start a further cycle after a command line.
enum class Cycle { ended, go_on };

std::int64_t thread_position(const Player& p, int t)
{
    const auto& th = p.threads;
    if (is_sub_thread(t)) return th.sub_position[static_cast<std::size_t>(t - first_sub_thread)];
    return th.position[static_cast<std::size_t>(t)];
}

void save_position(Player& p, int t, std::int64_t position)
{
    auto& th = p.threads;
    if (is_sub_thread(t)) {
        auto& entry = th.sub_position[static_cast<std::size_t>(t - first_sub_thread)];
        if (entry != 0) entry = position;
        return;
    }
    th.position[static_cast<std::size_t>(t)] = position;
}

bool is_actor_slot_thread(int t) { return t >= 0 && t < actor_count; }

// A one-picture card: the bitmap at position 0, nothing after it.
void read_bitmap_card(Player& p, std::string_view card_path, StepResult& result)
{
    auto& s = p.state;
    const int t = s.current_thread;
    if (s.current_position != 0) {
        result.stop = Stop::thread;
        return;
    }
    if (!load_bmp_picture(card_path, result.info)) {
        result.stop = Stop::thread;
        return;
    }
    codecs::Picture picture = show_picture(*s.gif, result.info, card_path);
    if (picture.has_bitmap()) result.picture = std::move(picture);
    // Any position but 0: the next step stops.
    save_position(p, t, 1);
}

void error(StepContext& ctx, std::string_view label)
{
    show_loader_error(label, ctx.card_path);
    ctx.failed = true;
    ctx.result.stop = Stop::thread;
}

// A file the reading met, unpacked or met again: the thread ends when its
// data broke off; outside a skipped group the file is handed on, and a
// picture it gives becomes the step's picture. True when it was handed on.
bool take_file(StepContext& ctx, const cardfile::EmbeddedFile& file)
{
    ctx.revisiting = false;
    if (file.result == cardfile::FileResult::data_ended) ctx.result.stop = Stop::thread;
    if (!file.handed_on() || ctx.player.state.skip) return false;
    auto picture = hand_on_file(ctx.player, file, ctx.result.info);
    if (picture) ctx.result.picture = std::move(*picture);
    return true;
}

Cycle graphic_control(StepContext& ctx)
{
    auto& s = ctx.player.state;
    const auto gc = codecs::read_graphic_control(ctx.file);
    if (!gc) {
        ctx.result.stop = Stop::thread;
        return Cycle::ended;
    }
    if (gc->user_input()) {
        ctx.result.wait = 1;
        return Cycle::ended;
    }
    const unsigned n = gc->delay();
    if (gc->show_again()) {
        const auto offset = cardfile::image_again(s.images, static_cast<int>(n));
        if (!offset) {
            ctx.replay = false;
            return Cycle::ended;
        }
        ctx.return_offset = ctx.file.tell();
        ctx.replay = true;
        s.reference_time = read_clock();
        ctx.file.seek(*offset);
        return Cycle::go_on;
    }
    if (gc->file_again()) {
        s.reference_time = read_clock();
        take_file(ctx, cardfile::file_again(ctx.file, s.files, static_cast<int>(n), ctx.revisiting));
        ctx.step_over = true;
        return Cycle::ended;
    }
    if (n == 0) return Cycle::go_on;
    ctx.result.delay = n >= indefinite_hold ? hold_forever : hold_delay(s, n);
    // A frame hold stands in for the actor's own pose holds.
    if (is_actor_slot_thread(ctx.thread)) ctx.player.actors.slot[static_cast<std::size_t>(ctx.thread)].pose_holds.clear();
    return Cycle::ended;
}

Cycle card_block(StepContext& ctx)
{
    const auto head = cardfile::read_card_block_head(ctx.file);
    if (!head) {
        ctx.result.stop = Stop::thread;
        return Cycle::ended;
    }
    switch (head->kind) {
    case cardfile::CardBlockKind::foreign:
        if (!codecs::skip_sub_blocks(ctx.file)) ctx.result.stop = Stop::thread;
        return Cycle::ended;
    case cardfile::CardBlockKind::palette_marker:
        ctx.player.state.gif->use_card_palette();
        if (!codecs::skip_sub_blocks(ctx.file)) ctx.result.stop = Stop::thread;
        return Cycle::ended;
    case cardfile::CardBlockKind::control_line: {
        const auto line = cardfile::read_control_line(ctx.file);
        if (!line) {
            ctx.result.stop = Stop::thread;
            return Cycle::ended;
        }
        ctx.after_block = ctx.file.tell();
        ctx.command_read = true;
        return carry_out_line(*line, ctx) == LineEffect::continue_cycle ? Cycle::go_on : Cycle::ended;
    }
    case cardfile::CardBlockKind::embedded_file: {
        const bool played = take_file(
            ctx, cardfile::read_embedded_file(ctx.file, ctx.player.state.files, ctx.block_start, head->tag_view(),
                                              ctx.revisiting));
        if (played) ctx.step_over = true;
        return Cycle::ended;
    }
    }
    return Cycle::ended;
}

Cycle image(StepContext& ctx)
{
    auto& s = ctx.player.state;
    s.reference_time = read_clock();
    ctx.revisiting = false;
    if (!s.looped && !ctx.replay) s.images.add(ctx.block_start);
    codecs::ImageDescriptor descriptor;
    if (!codecs::read_image_descriptor(ctx.file, descriptor)) {
        show_loader_error(codecs::loader_error::image_descriptor_length, ctx.card_path);
        ctx.failed = true;
        ctx.result.stop = Stop::thread;
        return Cycle::ended;
    }
    const codecs::DecodeStatus status = decode_image(*s.gif, ctx.file, ctx.card_path, descriptor, ctx.result.info);
    ++s.images_decoded;
    // A picture weighs on the run's bound by its size as well.
    s.blocks_this_run += static_cast<int>(std::min<std::uint64_t>(
        std::uint64_t{descriptor.width()} * descriptor.height() / pixels_per_block, step_block_bound));
    if (!codecs::has_picture(status)) {
        ctx.failed = true;
        ctx.result.stop = Stop::thread;
        return Cycle::ended;
    }
    // Only the card's thread places an offset image as actor 1; an actor's
    // own images are its poses wherever they stood in their file.
    if (ctx.thread == card_thread && (ctx.result.info.left != 0 || ctx.result.info.top != 0)) {
        s.offset_image = true;
        auto& a1 = ctx.player.actors.slot[1];
        a1.x = static_cast<std::int16_t>(ctx.result.info.left);
        a1.y = static_cast<std::int16_t>(ctx.result.info.top);
        a1.zoom_x = 0;
        a1.zoom_y = 0;
        ctx.player.actors.highest = std::max(ctx.player.actors.highest, 1);
    }
    // The card's pictures become colours when the stage is drawn.
    codecs::Picture picture =
        show_picture(*s.gif, ctx.result.info, ctx.card_path, codecs::ShowOptions{.colours_when_drawn = true});
    if (picture.has_bitmap()) ctx.result.picture = std::move(picture);
    ctx.step_over = true;
    return Cycle::ended;
}

// Reads blocks until the read cycle ends.
void read_cycle(StepContext& ctx)
{
    auto& s = ctx.player.state;
    for (;;) {
        ctx.block_start = ctx.file.tell();
        if (++s.blocks_this_run > step_block_bound) {
            // Yield: read this block again when the thread next runs.
            ctx.result.delay = yield_delay_ms;
            ctx.yielded = true;
            ctx.no_join = true;
            ctx.step_over = true;
            return;
        }
        note_first_back_entry(ctx.player, ctx.block_start);

        if (is_actor_slot_thread(ctx.thread)) {
            const auto& cache = ctx.player.threads.image_cache[static_cast<std::size_t>(ctx.thread)];
            if (cache.start == ctx.block_start && ctx.player.actors.slot[static_cast<std::size_t>(ctx.thread)].shows_picture()) {
                ctx.file.seek(cache.end);
                const auto& bitmap = ctx.player.actors.slot[static_cast<std::size_t>(ctx.thread)].picture.bitmap;
                ctx.result.from_cache = true;
                ctx.result.info.header.width = bitmap.width();
                ctx.result.info.header.height = bitmap.height();
                ctx.step_over = true;
                return;
            }
        }

        const auto byte = codecs::read_block_byte(ctx.file);
        if (!byte) {
            ctx.result.stop = Stop::thread;
            return;
        }
        Cycle next = Cycle::ended;
        switch (*byte) {
        case cardfile::extension_introducer: {
            const auto label = ctx.file.read_byte();
            if (!label) {
                ctx.result.stop = Stop::thread;
                return;
            }
            if (*label == cardfile::graphic_control_label) next = graphic_control(ctx);
            else if (*label == cardfile::application_label) next = card_block(ctx);
            else if (!codecs::skip_sub_blocks(ctx.file)) ctx.result.stop = Stop::thread;
            break;
        }
        case cardfile::image_separator: next = image(ctx); break;
        case cardfile::trailer: break;
        default: error(ctx, codecs::loader_error::unknown_block); break;
        }
        if (next == Cycle::ended) return;
    }
}

// The simultaneous join: every thread that reaches a hold but the last
// stops there; the last carries on as the card's thread.
void join(StepContext& ctx)
{
    auto& s = ctx.player.state;
    auto& th = ctx.player.threads;
    if (ctx.no_join || ctx.result.delay == 0) return;
    const int t = s.current_thread;
    if (t == card_thread && th.sub_position[0] != 0) th.sub_position[0] = 0;
    else if (is_sub_thread(t)) th.sub_position[static_cast<std::size_t>(t - first_sub_thread)] = 0;
    else return;
    for (int i = 0; i <= ctx.player.actors.highest; ++i) {
        if (th.sub_position[static_cast<std::size_t>(i)] != 0) {
            ctx.result.delay = 0;
            ctx.result.stop = Stop::thread;
            ctx.file.seek(ctx.block_start);
            return;
        }
    }
    s.current_thread = card_thread;
}

} // namespace

CardStart read_card_start(Player& p, platform::File& file, std::string_view card_path)
{
    codecs::ImageInfo scratch;
    switch (read_stream_start(*p.state.gif, file, card_path, scratch, cardfile::search_card_marker)) {
    case codecs::StartResult::ready: return CardStart::ready;
    case codecs::StartResult::ready_after_marker: return CardStart::after_marker;
    default: return CardStart::none;
    }
}

namespace {

// Where a step begins: the card file open and placed where the thread
// reads on.
enum class Opening {
    read_blocks,   // the file stands at the thread's place: read cycles follow
    done,          // the step is over already (its result says how)
};

Opening open_step(Player& p, std::string_view card_path, StepResult& result)
{
    auto& s = p.state;
    const int t = s.current_thread;
    if (!is_valid_thread(t)) {
        result.stop = Stop::thread;
        return Opening::done;
    }
    s.current_position = thread_position(p, t);
    if (s.current_position < 0) {
        result.stop = Stop::thread;
        return Opening::done;
    }

    if (codecs::is_bmp_name(card_path)) {
        read_bitmap_card(p, card_path, result);
        return Opening::done;
    }

    // The file a step left open serves the next while its name still names
    // it unchanged, with what was read ahead when that is known to be good;
    // one replaced, changed or gone is opened again. Either way a step reads
    // what it would read had it opened the file itself.
    if (s.card_open && !s.keep_open) {
        if (s.card_file.still_names(card_path)) s.card_file.refresh_read_ahead();
        else close_card_file(s);
    }
    if (!s.card_open || !s.card_file.is_open()) {
        s.card_file = platform::File::open_read(card_path);
        s.card_open = s.card_file.is_open();
        if (!s.card_open) {
            show_loader_error(codecs::loader_error::unable_to_open, card_path);
            result.stop = Stop::thread;
            close_card_file(s);
            return Opening::done;
        }
    }
    platform::File& file = s.card_file;

    if (s.current_position == 0) {
        file.seek(0);
        const CardStart start = read_card_start(p, file, card_path);
        if (start == CardStart::none) {
            result.stop = Stop::thread;
            close_card_file(s);
            return Opening::done;
        }
        if (start == CardStart::after_marker) {
            // The card's blocks are read from the next step on.
            result.after_marker = true;
            p.run.marker_found = true;
            save_position(p, t, file.tell());
            close_card_file(s);
            return Opening::done;
        }
    } else if (!file.seek(s.current_position)) {
        result.stop = Stop::thread;
        close_card_file(s);
        return Opening::done;
    }
    return Opening::read_blocks;
}

// What one read cycle left: the actor's lists used for its picture, the
// thread's place saved, the picture cached. True when the step reads
// another cycle: a command line was carried out and nothing ended the step.
bool settle_cycle(StepContext& ctx)
{
    Player& p = ctx.player;
    auto& s = p.state;
    StepResult& result = ctx.result;
    const int now_thread = s.current_thread;
    const bool has_picture = result.picture.has_value() || result.from_cache;

    if (has_picture && !p.palette_capture && is_actor_slot_thread(ctx.thread) && !s.skip)
        apply_actor_lists(p, ctx.thread, result.delay, result.wait);
    if (ctx.thread == card_thread && p.actors.slot[0].loop_start == 0)
        p.actors.slot[0].loop_start = static_cast<std::uint32_t>(s.current_position);

    const std::int64_t block_end = ctx.file.tell();
    const std::int64_t new_position = ctx.replay ? ctx.return_offset : block_end;
    save_position(p, now_thread, new_position);
    if (ctx.thread_ended && !is_sub_thread(now_thread)) p.threads.position[static_cast<std::size_t>(now_thread)] = -1;

    if (s.skip) {
        result.picture.reset();
        result.from_cache = false;
        // A yield stands even inside a skipped group: it is what lets the
        // window go on.
        result.delay = ctx.yielded ? yield_delay_ms : 0;
        result.wait = 0;
    } else if (has_picture) {
        if (ctx.thread == card_thread) clear_draw_flags(p);
        // An offset image is actor 1's, not the thread's own: not cached.
        if (!result.from_cache && is_actor_slot_thread(ctx.thread) && !s.offset_image) {
            auto& cache = p.threads.image_cache[static_cast<std::size_t>(ctx.thread)];
            // Its end, not where a replay resumes: a later visit reads on after the image.
            cache.start = ctx.block_start;
            cache.end = block_end;
        }
        if (p.pose_wait_actor == ctx.thread) p.pose_wait_actor = 0;
    }

    if (ctx.command_read && !ctx.step_over && !ctx.failed && result.stop == Stop::none && result.delay == 0 &&
        result.wait == 0) {
        ctx.command_read = false;
        ctx.replay = false;
        ctx.file.seek(new_position);
        return true;
    }
    return false;
}

// Read cycles until one ends the step.
void read_cycles(StepContext& ctx)
{
    do {
        read_cycle(ctx);
        join(ctx);
    } while (settle_cycle(ctx));
}

// The end of a step that read blocks: a failed step shows nothing and
// closes the card file, a wait leaves its place on the back stack. Otherwise
// the card file stays open for the next step, which checks it first.
void finish_step(StepContext& ctx)
{
    Player& p = ctx.player;
    auto& s = p.state;
    if (ctx.failed) {
        ctx.result.picture.reset();
        ctx.result.from_cache = false;
        close_card_file(s);
    }
    if (ctx.result.wait != 0 && !s.suspended)
        push_back_entry(p, s.current_thread, thread_position(p, s.current_thread));
    s.suspended = false;
}

} // namespace

StepResult step_reader(Player& p, std::string_view card_path)
{
    StepResult result;
    p.state.offset_image = false;
    p.text_buffer.clear();
    if (open_step(p, card_path, result) == Opening::done) return result;
    StepContext ctx{p, card_path, p.state.card_file, result, p.state.current_thread};
    read_cycles(ctx);
    finish_step(ctx);
    return result;
}

} // namespace player
