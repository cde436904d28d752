// Messages in the frame editor: Text > Add through the Text Wizard, Cut,
// Copy and Paste while a message is typed on the stage, and a press on a
// message opening it, with the lines each one leaves in the list.

#include "editing_fixture.h"

#include "composer/main_list.h"
#include "composer/text_wizard.h"
#include "player/stage_text_editor.h"
#include "resources/identifiers.h"
#include "resources/wizard_dialogs.h"
#include "workshop/frame_steps.h"
#include "workshop/message_click.h"
#include "workshop/text_commands.h"

#include "platform/clipboard.h"
#include "platform/headless.h"
#include "platform/window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace cmd = resources::cmd;
using Lines = std::vector<std::string>;
using platform::Answer;

constexpr platform::Colour white = platform::rgb(255, 255, 255);
constexpr platform::Colour black = platform::rgb(0, 0, 0);

std::string message(int slot, const std::string& text)
{
    return ">text " + std::to_string(slot) + " at 10 10 size 30 color 0 0 0 \"" + text + "\"";
}

// The line the wizard writes for a message of size 30, black, at (10, 10).
std::string written(int slot, const std::string& text)
{
    return ">text " + std::to_string(slot) + " size 30 color 0 0 0 at 10 10 \"" + text + "\"";
}

struct TextCommands : EditingFixture {
    int styles_shown = 0;
    bool style_ok = true;

    void SetUp() override
    {
        EditingFixture::SetUp();
        picture("BG.BMP", 200, 100, white);
        // TEXTOPTS as offered: OK (or Cancel).
        headless.script_dialog("TEXTOPTS", [this](platform::Window d) {
            ++styles_shown;
            namespace c = resources::text_style_control;
            platform::headless()->press_button(platform::dialog_item(d, style_ok ? c::ok : c::cancel));
        });
    }
    void TearDown() override
    {
        headless.clear_dialog_scripts("TEXTOPTS");
        EditingFixture::TearDown();
    }

    void type(std::string_view text)
    {
        for (char ch : text) player::text_editor_character(*player, static_cast<unsigned char>(ch));
    }
    player::TextSlot& slot(int n) { return player->text_slots.slot[static_cast<std::size_t>(n)]; }
    // What the window does when the typing ends: the wizard's finish.
    void finish() { ASSERT_TRUE(composer::finish_text_wizard(state, *player)); }
    // Whether any pixel of `r` on the stage is `colour`.
    bool stage_has(platform::Rect r, platform::Colour colour)
    {
        const platform::Surface s = composed();
        for (int y = r.top; y < r.bottom && y < s.height(); ++y)
            for (int x = r.left; x < r.right && x < s.width(); ++x)
                if (s.at(x, y) == colour) return true;
        return false;
    }
};

// ---- Text > Add ----

TEST_F(TextCommands, AddWritesANewMessageAfterThePictureAndItsClearallsOrEditsTheSlotsLine)
{
    struct Case {
        const char* name;
        Lines frames;
        int frame;
        Lines after;
    };
    Lines ten_messages = {"BG.BMP"};
    for (int n = 0; n < 10; ++n) ten_messages.push_back(message(n, "m" + std::to_string(n)));
    ten_messages.insert(ten_messages.end(), {">delay 2", "BG.BMP", ">delay 2"});
    Lines ten_after = ten_messages;
    ten_after.insert(ten_after.end() - 1, written(9, "Yo"));
    const Case cases[] = {
        {"a frame without messages", {"BG.BMP", ">clearall", ">delay 2"}, 1,
         {"BG.BMP", ">clearall", written(0, "Yo"), ">delay 2"}},
        // The ten slots still hold the first frame's messages: slot 9 is
        // taken, and the second frame has no line of it.
        {"every slot in use", ten_messages, 2, ten_after},
        // Slot 0 is free and the frame has an empty line of it: that line
        // is edited in place.
        {"the slot's line in the frame", {"BG.BMP", ">print", message(0, ""), ">delay 2"}, 1,
         {"BG.BMP", ">print", written(0, "Yo"), ">delay 2"}},
    };
    for (const Case& c : cases) {
        player->text_slots.clear();
        styles_shown = 0;
        boxes.clear();
        dialog_answers() = DialogAnswers{};
        playlist(c.frames);
        show_frame(c.frame);
        EXPECT_EQ(run(cmd::text_add), workshop::Outcome::done) << c.name;
        // No number question and no note: the editor is open on the frame.
        EXPECT_EQ(styles_shown, 1) << c.name;
        EXPECT_TRUE(dialog_answers().inputs.empty()) << c.name;
        EXPECT_TRUE(boxes.lines().empty()) << c.name;
        ASSERT_TRUE(player::text_editor_open(*player)) << c.name;
        EXPECT_EQ(mode.card_path, "BG.BMP") << c.name;
        type("Yo");
        finish();
        EXPECT_EQ(lines(), c.after) << c.name;
        EXPECT_FALSE(state.card_saved) << c.name;
    }
}

TEST_F(TextCommands, ACancelledStyleLeavesTheListAndTheFrameAsTheyWere)
{
    // Every slot holds a message of the first frame, shown on the second
    // one: the new message would be slot 9's.
    Lines card = {"BG.BMP"};
    for (int n = 0; n < 10; ++n) card.push_back(message(n, "WWWW"));
    card.insert(card.end(), {">delay 2", "BG.BMP", ">delay 2"});
    playlist(card);
    show_frame(2);
    ASSERT_TRUE(stage_has({10, 10, 80, 50}, black));
    style_ok = false;
    EXPECT_EQ(run(cmd::text_add), workshop::Outcome::frame_on_screen);
    EXPECT_FALSE(state.wizard.placement_pending);
    EXPECT_FALSE(player::text_editor_open(*player));
    EXPECT_EQ(lines(), card);
    EXPECT_EQ(slot(9).text, "WWWW");
    EXPECT_TRUE(stage_has({10, 10, 80, 50}, black));
}

TEST_F(TextCommands, TheFinishedMessageIsOneUndoStepAndStandsOnTheFrame)
{
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    EXPECT_FALSE(stage_has({10, 10, 60, 50}, black));
    {
        // The window finishes the message inside one step of the list.
        run(cmd::text_add);
        type("Hello");
        composer::UndoStep step(state);
        finish();
    }
    EXPECT_EQ(lines(), (Lines{"BG.BMP", written(0, "Hello"), ">delay 2"}));
    workshop::rebuild(*w);
    EXPECT_TRUE(stage_has({10, 10, 60, 50}, black));
    EXPECT_FALSE(stage_has({0, 60, 200, 100}, black));
    ASSERT_TRUE(composer::undo(state));
    EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 2"}));
}

TEST_F(TextCommands, AFrameWhoseLineIsNoPictureAsksForTheBackground)
{
    // The frame editor stands on a line that is no picture (a playlist
    // shown as its frames): the background is picked, Cancel ends it all.
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    composer::start_frame_message(state, *player, 1, 2, workshop::new_message_line(0));
    ASSERT_EQ(dialog_answers().picks.size(), 1u);
    EXPECT_FALSE(state.wizard.placement_pending);
    EXPECT_FALSE(state.list_busy);
    EXPECT_FALSE(player::text_editor_open(*player));

    pick(0);
    composer::start_frame_message(state, *player, 1, 2, workshop::new_message_line(0));
    EXPECT_TRUE(state.wizard.placement_pending);
    EXPECT_EQ(mode.card_path, "BG.BMP");
}

// ---- Cut, Copy and Paste ----

TEST_F(TextCommands, CutCopyAndPasteWhileTypingActOnTheMessage)
{
    struct Case {
        const char* name;
        int id;
        const char* clipboard_before;
        std::string text_after;
        std::size_t caret_after;
        const char* clipboard_after;
    };
    // "Hello" typed, the caret moved two back: Paste adds at the end all
    // the same, the caret going on by the pasted length (tabs and line
    // feeds dropped as for any paste).
    const Case cases[] = {
        {"Copy", cmd::copy, "old", "Hello", 3, "Hello"},
        {"Cut", cmd::cut, "old", "", 0, "Hello"},
        {"Paste", cmd::paste, "ab\tc\n", "Helloabc", 6, "ab\tc\n"},
    };
    for (const Case& c : cases) {
        playlist({"BG.BMP", ">delay 2"});
        show_frame(1);
        run(cmd::text_add);
        type("Hello");
        player::text_editor_key(*player, {platform::key::left, true});
        player::text_editor_key(*player, {platform::key::left, true});
        platform::set_clipboard_text(c.clipboard_before);
        state.card_saved = true;
        EXPECT_EQ(run(c.id), workshop::Outcome::done) << c.name;
        EXPECT_EQ(slot(0).text, c.text_after) << c.name;
        EXPECT_EQ(player->caret.position, c.caret_after) << c.name;
        EXPECT_EQ(platform::clipboard_text().value_or(""), c.clipboard_after) << c.name;
        EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 2"})) << c.name;
        if (c.id != cmd::paste) {
            EXPECT_FALSE(state.card_saved) << c.name;
            EXPECT_EQ(platform::item_text(window, resources::control::clipboard_edit), "Hello") << c.name;
        }
        finish();
    }
}

TEST_F(TextCommands, WithNoMessageTypedCutAndCopyOnlyClearTheSavedMarkAndPasteAddsAnObject)
{
    playlist({"BG.BMP", ">delay 2"});
    show_frame(1);
    for (int id : {cmd::cut, cmd::copy}) {
        platform::set_clipboard_text("kept");
        state.card_saved = true;
        EXPECT_EQ(run(id), workshop::Outcome::done) << id;
        EXPECT_FALSE(state.card_saved) << id;
        EXPECT_EQ(platform::clipboard_text().value_or(""), "kept") << id;
        EXPECT_EQ(lines(), (Lines{"BG.BMP", ">delay 2"})) << id;
    }
    picture("P1.BMP", 4, 4, black);
    platform::set_clipboard_text("P1.BMP");
    EXPECT_EQ(run(cmd::paste), workshop::Outcome::frame_on_screen);
    const Lines after = lines();
    ASSERT_FALSE(after.empty());
    EXPECT_NE(std::find(after.begin(), after.end(), ">start 1 P1"), after.end());
}

// ---- A press on a message ----

TEST_F(TextCommands, APressTakesAMessageStrictlyInsideItsWidenedBox)
{
    // Last drawn from (20, 30) to (60, 50): taken from 16 to 64 across and
    // 29 to 54 down.
    slot(3).text = "x";
    slot(3).position = {20, 30};
    slot(3).extent_right = 60;
    slot(3).extent_bottom = 50;
    struct Case { platform::Point at; int slot; };
    const Case cases[] = {
        {{16, 29}, 3}, {{64, 54}, 3}, {{40, 40}, 3},
        {{15, 40}, -1}, {{65, 40}, -1}, {{40, 28}, -1}, {{40, 55}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workshop::message_at(*player, c.at), c.slot) << c.at.x << ',' << c.at.y;
    slot(3).text.clear();
    EXPECT_EQ(workshop::message_at(*player, {40, 40}), -1) << "a slot without text";
}

TEST_F(TextCommands, AMessageOfAnEarlierFrameIsReplacedWhereItStandsOrWrittenAnewInThisFrame)
{
    const Lines card = {"BG.BMP", message(0, "Hi"), ">delay 2", "BG.BMP", ">delay 3"};
    struct Case {
        const char* name;
        int frame;
        std::optional<Answer> answer;   // none: no question
        Lines after;
    };
    const Case cases[] = {
        {"in its own frame", 1, std::nullopt, {"BG.BMP", written(0, "Hi!"), ">delay 2", "BG.BMP", ">delay 3"}},
        {"Yes", 2, Answer::yes, {"BG.BMP", written(0, "Hi!"), ">delay 2", "BG.BMP", ">delay 3"}},
        {"No", 2, Answer::no, {"BG.BMP", message(0, "Hi"), ">delay 2", "BG.BMP", written(0, "Hi!"), ">delay 3"}},
        {"Cancel", 2, Answer::cancel, card},
    };
    for (const Case& c : cases) {
        boxes.clear();
        player->text_slots.clear();
        playlist(card);
        show_frame(c.frame);
        composed();   // the message's box is where it was drawn
        if (c.answer) boxes.answer_next(*c.answer);
        ASSERT_TRUE(workshop::edit_clicked_message(*w, {14, 20})) << c.name;
        EXPECT_EQ(boxes.lines(), c.answer ? Lines{"Vorlin: Replace original text in prior frame?"} : Lines{})
            << c.name;
        if (c.answer == Answer::cancel) {
            EXPECT_FALSE(state.wizard.placement_pending) << c.name;
            EXPECT_FALSE(player::text_editor_open(*player)) << c.name;
        } else {
            ASSERT_TRUE(player::text_editor_open(*player)) << c.name;
            type("!");
            finish();
        }
        EXPECT_EQ(lines(), c.after) << c.name;
    }
}

TEST_F(TextCommands, APressBesideEveryMessageIsNotAMessagesOne)
{
    playlist({"BG.BMP", message(0, "Hi"), ">delay 2"});
    show_frame(1);
    composed();
    EXPECT_FALSE(workshop::edit_clicked_message(*w, {150, 90}));
    EXPECT_FALSE(state.wizard.placement_pending);
    EXPECT_TRUE(boxes.lines().empty());
}

} // namespace
