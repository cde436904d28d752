#include "player/step_reader.h"

#include "player/actor_table.h"
#include "player/actors.h"
#include "player/decode_messages.h"
#include "player/event_queue.h"
#include "player/hand_on.h"
#include "player/interaction.h"
#include "player/program_state.h"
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

enum class Cycle { ended, go_on };

std::int64_t thread_position(int t)
{
    auto& th = threads();
    if (is_sub_thread(t)) return th.sub_position[static_cast<std::size_t>(t - first_sub_thread)];
    return th.position[static_cast<std::size_t>(t)];
}

void save_position(int t, std::int64_t position)
{
    auto& th = threads();
    if (is_sub_thread(t)) {
        auto& entry = th.sub_position[static_cast<std::size_t>(t - first_sub_thread)];
        if (entry != 0) entry = position;
        return;
    }
    th.position[static_cast<std::size_t>(t)] = position;
}

bool is_actor_slot_thread(int t) { return t >= 0 && t < actor_count; }

// A one-picture card: the bitmap at position 0, nothing after it.
void read_bitmap_card(std::string_view card_path, StepResult& result)
{
    auto& s = player_state();
    const int t = s.current_thread;
    if (s.current_position != 0) {
        result.stop = stop_thread;
        return;
    }
    if (!load_bmp_picture(card_path, result.info)) {
        result.stop = stop_thread;
        return;
    }
    codecs::Picture picture = show_picture(*s.gif, result.info, card_path);
    if (picture.has_bitmap()) result.picture = std::move(picture);
    // Any position but 0: the next step stops.
    save_position(t, 1);
}

void error(StepContext& ctx, std::string_view label)
{
    show_loader_error(label, ctx.card_path);
    ctx.failed = true;
    ctx.result.stop = stop_thread;
}

// A file the reading met, unpacked or met again: the thread ends when its
// data broke off; outside a skipped group the file is handed on, and a
// picture it gives becomes the step's picture. True when it was handed on.
bool take_file(StepContext& ctx, const cardfile::EmbeddedFile& file)
{
    ctx.revisiting = false;
    if (file.result == cardfile::FileResult::data_ended) ctx.result.stop = stop_thread;
    if (!file.handed_on() || player_state().skip) return false;
    auto picture = hand_on_file(file, ctx.result.info);
    if (picture) ctx.result.picture = std::move(*picture);
    return true;
}

Cycle graphic_control(StepContext& ctx)
{
    auto& s = player_state();
    const auto gc = codecs::read_graphic_control(ctx.file);
    if (!gc) {
        ctx.result.stop = stop_thread;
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
    ctx.result.delay = n >= indefinite_hold ? hold_forever : hold_delay(n);
    // A frame hold stands in for the actor's own pose holds.
    if (is_actor_slot_thread(ctx.thread)) actors().slot[static_cast<std::size_t>(ctx.thread)].pose_holds.clear();
    return Cycle::ended;
}

Cycle card_block(StepContext& ctx)
{
    const auto head = cardfile::read_card_block_head(ctx.file);
    if (!head) {
        ctx.result.stop = stop_thread;
        return Cycle::ended;
    }
    switch (head->kind) {
    case cardfile::CardBlockKind::foreign:
        if (!codecs::skip_sub_blocks(ctx.file)) ctx.result.stop = stop_thread;
        return Cycle::ended;
    case cardfile::CardBlockKind::palette_marker:
        player_state().gif->use_card_palette();
        if (!codecs::skip_sub_blocks(ctx.file)) ctx.result.stop = stop_thread;
        return Cycle::ended;
    case cardfile::CardBlockKind::control_line: {
        const auto line = cardfile::read_control_line(ctx.file);
        if (!line) {
            ctx.result.stop = stop_thread;
            return Cycle::ended;
        }
        ctx.after_block = ctx.file.tell();
        ctx.command_read = true;
        return carry_out_line(*line, ctx) == LineEffect::continue_cycle ? Cycle::go_on : Cycle::ended;
    }
    case cardfile::CardBlockKind::embedded_file: {
        const bool played = take_file(
            ctx, cardfile::read_embedded_file(ctx.file, player_state().files, ctx.block_start, head->tag_view(),
                                              ctx.revisiting));
        if (played) ctx.step_over = true;
        return Cycle::ended;
    }
    }
    return Cycle::ended;
}

Cycle image(StepContext& ctx)
{
    auto& s = player_state();
    s.reference_time = read_clock();
    ctx.revisiting = false;
    if (!s.looped && !ctx.replay) s.images.add(ctx.block_start);
    codecs::ImageDescriptor descriptor;
    if (!codecs::read_image_descriptor(ctx.file, descriptor)) {
        show_loader_error(codecs::loader_error::image_descriptor_length, ctx.card_path);
        ctx.failed = true;
        ctx.result.stop = stop_thread;
        return Cycle::ended;
    }
    const codecs::DecodeStatus status = decode_image(*s.gif, ctx.file, ctx.card_path, descriptor, ctx.result.info);
    ++s.images_decoded;
    // A picture weighs on the run's bound by its size as well.
    s.blocks_this_run += static_cast<int>(std::min<std::uint64_t>(
        std::uint64_t{descriptor.width()} * descriptor.height() / pixels_per_block, step_block_bound));
    if (!codecs::has_picture(status)) {
        ctx.failed = true;
        ctx.result.stop = stop_thread;
        return Cycle::ended;
    }
    // Only the card's thread places an offset image as actor 1; an actor's
    // own images are its poses wherever they stood in their file.
    if (ctx.thread == card_thread && (ctx.result.info.left != 0 || ctx.result.info.top != 0)) {
        s.offset_image = true;
        auto& a1 = actors().slot[1];
        a1.x = static_cast<std::int16_t>(ctx.result.info.left);
        a1.y = static_cast<std::int16_t>(ctx.result.info.top);
        a1.zoom_x = 0;
        a1.zoom_y = 0;
        actors().highest = std::max(actors().highest, 1);
    }
    codecs::Picture picture = show_picture(*s.gif, ctx.result.info, ctx.card_path);
    if (picture.has_bitmap()) ctx.result.picture = std::move(picture);
    ctx.step_over = true;
    return Cycle::ended;
}

// Reads blocks until the read cycle ends.
void read_cycle(StepContext& ctx)
{
    auto& s = player_state();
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
        note_first_back_entry(ctx.block_start);

        if (is_actor_slot_thread(ctx.thread)) {
            const auto& cache = threads().image_cache[static_cast<std::size_t>(ctx.thread)];
            if (cache.start == ctx.block_start && actors().slot[static_cast<std::size_t>(ctx.thread)].shows_picture()) {
                ctx.file.seek(cache.end);
                const auto& bitmap = actors().slot[static_cast<std::size_t>(ctx.thread)].picture.bitmap;
                ctx.result.from_cache = true;
                ctx.result.info.header.width = bitmap.width();
                ctx.result.info.header.height = bitmap.height();
                ctx.step_over = true;
                return;
            }
        }

        const auto byte = codecs::read_block_byte(ctx.file);
        if (!byte) {
            ctx.result.stop = stop_thread;
            return;
        }
        Cycle next = Cycle::ended;
        switch (*byte) {
        case cardfile::extension_introducer: {
            const auto label = ctx.file.read_byte();
            if (!label) {
                ctx.result.stop = stop_thread;
                return;
            }
            if (*label == cardfile::graphic_control_label) next = graphic_control(ctx);
            else if (*label == cardfile::application_label) next = card_block(ctx);
            else if (!codecs::skip_sub_blocks(ctx.file)) ctx.result.stop = stop_thread;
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
    auto& s = player_state();
    auto& th = threads();
    if (ctx.no_join || ctx.result.delay == 0) return;
    const int t = s.current_thread;
    if (t == card_thread && th.sub_position[0] != 0) th.sub_position[0] = 0;
    else if (is_sub_thread(t)) th.sub_position[static_cast<std::size_t>(t - first_sub_thread)] = 0;
    else return;
    for (int i = 0; i <= actors().highest; ++i) {
        if (th.sub_position[static_cast<std::size_t>(i)] != 0) {
            ctx.result.delay = 0;
            ctx.result.stop = stop_thread;
            ctx.file.seek(ctx.block_start);
            return;
        }
    }
    s.current_thread = card_thread;
}

} // namespace

CardStart read_card_start(platform::File& file, std::string_view card_path)
{
    codecs::ImageInfo scratch;
    switch (read_stream_start(*player_state().gif, file, card_path, scratch, cardfile::search_card_marker)) {
    case codecs::StartResult::ready: return CardStart::ready;
    case codecs::StartResult::ready_after_marker: return CardStart::after_marker;
    default: return CardStart::none;
    }
}

StepResult step_reader(platform::Window window, std::string_view card_path)
{
    auto& s = player_state();
    StepResult result;
    s.offset_image = false;
    text_buffer().clear();
    const int t = s.current_thread;
    if (!is_valid_thread(t)) {
        result.stop = stop_thread;
        return result;
    }
    s.current_position = thread_position(t);
    if (s.current_position < 0) {
        result.stop = stop_thread;
        return result;
    }

    if (codecs::is_bmp_name(card_path)) {
        read_bitmap_card(card_path, result);
        return result;
    }

    if (!s.card_open || !s.card_file.is_open()) {
        s.card_file = platform::File::open_read(card_path);
        s.card_open = s.card_file.is_open();
        if (!s.card_open) {
            show_loader_error(codecs::loader_error::unable_to_open, card_path);
            result.stop = stop_thread;
            close_card_file();
            return result;
        }
    }
    platform::File& file = s.card_file;

    if (s.current_position == 0) {
        file.seek(0);
        const CardStart start = read_card_start(file, card_path);
        if (start == CardStart::none) {
            result.stop = stop_thread;
            close_card_file();
            return result;
        }
        if (start == CardStart::after_marker) {
            // The card's blocks are read from the next step on.
            result.after_marker = true;
            program().marker_found = true;
            save_position(t, file.tell());
            close_card_file();
            return result;
        }
    } else if (!file.seek(s.current_position)) {
        result.stop = stop_thread;
        close_card_file();
        return result;
    }

    StepContext ctx{window, card_path, file, result, t};
    for (;;) {
        read_cycle(ctx);
        join(ctx);
        const int now_thread = s.current_thread;
        const bool has_picture = result.picture.has_value() || result.from_cache;

        if (has_picture && !program().palette_capture && is_actor_slot_thread(ctx.thread) && !s.skip)
            apply_actor_lists(ctx.thread, result.delay, result.wait);
        if (ctx.thread == card_thread && actors().slot[0].loop_start == 0)
            actors().slot[0].loop_start = static_cast<std::uint32_t>(s.current_position);

        const std::int64_t block_end = file.tell();
        const std::int64_t new_position = ctx.replay ? ctx.return_offset : block_end;
        save_position(now_thread, new_position);
        if (ctx.thread_ended && !is_sub_thread(now_thread)) threads().position[static_cast<std::size_t>(now_thread)] = -1;

        if (s.skip) {
            result.picture.reset();
            result.from_cache = false;
            // A yield stands even inside a skipped group: it is what lets
            // the window go on.
            result.delay = ctx.yielded ? yield_delay_ms : 0;
            result.wait = 0;
        } else if (has_picture) {
            if (ctx.thread == card_thread) clear_draw_flags();
            // An offset image is actor 1's, not the thread's own: not cached.
            if (!result.from_cache && is_actor_slot_thread(ctx.thread) && !s.offset_image) {
                auto& cache = threads().image_cache[static_cast<std::size_t>(ctx.thread)];
                // Its end, not where a replay resumes: a later visit reads on after the image.
                cache.start = ctx.block_start;
                cache.end = block_end;
            }
            if (program().paint_hold == ctx.thread) program().paint_hold = 0;
        }

        if (ctx.command_read && !ctx.step_over && !ctx.failed && result.stop == 0 && result.delay == 0 &&
            result.wait == 0) {
            ctx.command_read = false;
            ctx.replay = false;
            file.seek(new_position);
            continue;
        }
        break;
    }
    if (ctx.failed) {
        result.picture.reset();
        result.from_cache = false;
    }
    if (result.wait != 0 && !s.suspended) push_back_entry(s.current_thread, thread_position(s.current_thread));
    s.suspended = false;
    close_card_file();
    return result;
}

} // namespace player
