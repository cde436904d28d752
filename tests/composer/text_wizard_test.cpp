// The Text Wizard: a message typed on the stage becomes its playlist lines;
// TEXTOPTS, the number question and the background search on the way; the
// on-stage editor's keys and mouse.
#include "wizard_fixture.h"

#include "composer/command_table.h"
#include "composer/list_commands.h"
#include "composer/text_options.h"
#include "player/stage_text_editor.h"
#include "resources/composer_dialogs.h"
#include "resources/identifiers.h"

namespace cmd = resources::cmd;
namespace style = resources::text_style_control;
using Lines = std::vector<std::string>;

namespace {

// Most tests drive the wizard from command to finished playlist. run() asks for the message number
// and the style, show_stage() takes the window's request to play the background and opens the
// editor, type() and drag() change the message in its text slot, and close_stage() turns the slot
// into lines of the main list. Answers must be queued before run(), because the dialogs take them
// while the command is running. The later tests call the parts directly: the size check, the style
// dialog, the splitting into lines and the editor's keys.
struct TextWizard : WizardFixture {
    void SetUp() override
    {
        WizardFixture::SetUp();
        // Registers the list's commands, so that run() finds a handler for the ids used here.
        composer::set_list_commands(state);
    }
    void run(int id) { composer::run_command(state, id, 0); }
    // A press, a move with the button held, and a release. The message shifts by the difference
    // between the two points, so it does not matter which part of it was grabbed.
    void drag(platform::Point from, platform::Point to)
    {
        player::text_editor_mouse(player(), {platform::msg::left_button_down, from, platform::mouse_flag::left});
        player::text_editor_mouse(player(), {platform::msg::mouse_move, to, platform::mouse_flag::left});
        player::text_editor_mouse(player(), {platform::msg::left_button_up, to, 0});
    }
};

TEST_F(TextWizard, TwoTypedLinesBecomeBigtextLinesAndTheirTextLine)
{
    playlist({"BG.GIF", ">delay 1"}, 0);
    answer("0");
    // An empty button list presses OK only and so keeps the style the dialog opened with.
    style({});
    run(cmd::add_text);
    EXPECT_EQ(prompts(), Lines{"Text Wizard: Message # 0-9:"});
    EXPECT_EQ(inputs()[0].preset, "0");
    EXPECT_EQ(boxes.lines(), Lines{std::string("Vorlin: ") + std::string(composer::placement_text)});
    EXPECT_EQ(mode.card_path, "BG.GIF");
    // The command has returned but the wizard is not finished: the list stays busy until
    // close_stage() has written the lines.
    EXPECT_TRUE(state.list_busy);
    show_stage();

    // The new message starts at (10, 10); dragged by 30 and 50 it ends at (40, 60).
    type("Hi\rthere");
    drag({15, 15}, {45, 65});
    ASSERT_TRUE(close_stage());
    EXPECT_EQ(composer::all_lines(state), (Lines{"BG.GIF", ">bigtext \"Hi\"", ">bigtext \"there\"",
                                            ">text 0 size 30 color 0 0 0 at 40 60 bigtext", ">delay 1", ""}));
    EXPECT_FALSE(state.card_saved);
    EXPECT_FALSE(state.list_busy);
    // The slot is emptied once its text is in the list.
    EXPECT_TRUE(slot(0).text.empty());
    EXPECT_FALSE(player::text_editor_open(player()));
    // Nothing is pending any more: the next return finishes nothing.
    EXPECT_FALSE(close_stage());
}

TEST_F(TextWizard, OneLineKeepsItsStyleInOneTextLine)
{
    // Bold, red, size 30, dropped at (40, 60).
    playlist({"BG.GIF"}, 0);
    answer("0");
    // The colour must be scripted before the wizard runs, because pressing the colour button opens
    // that dialog.
    platform::script_colour_dialog(platform::rgb(255, 0, 0));
    style({style::bold, style::colour});
    run(cmd::add_text);
    ASSERT_EQ(styles_shown.size(), 1u);
    EXPECT_EQ(styles_shown[0].size, "30");
    // The marks are recorded when the dialog opens, before the bold button is pressed, so bold is
    // still off here.
    EXPECT_FALSE(styles_shown[0].bold);
    EXPECT_EQ(platform::colour_dialogs_asked(), std::vector<platform::Colour>{0});
    show_stage();
    EXPECT_EQ(slot(0).font.weight, platform::weight::bold);
    type("Hello");
    drag({10, 10}, {40, 60});
    ASSERT_TRUE(close_stage());
    // A short single line is quoted in the >text line itself and needs no >bigtext. The position
    // is (10, 10) moved by 30 and 50.
    EXPECT_EQ(composer::all_lines(state), (Lines{"BG.GIF", ">text 0 size 30 bold color 255 0 0 at 40 60 \"Hello\"", ""}));
}

TEST_F(TextWizard, EndsWithoutChangeWhenAskedNotToOrWithNoBackground)
{
    struct Case { const char* name; Lines lines; int selected; bool number_ok; bool style_ok; };
    const Case cases[] = {
        {"no image line before the position", {">delay 1", "SOUND.WAV"}, 1, true, true},
        {"the number question cancelled", {"BG.GIF"}, 0, false, true},
        {"the style dialog cancelled", {"BG.GIF"}, 0, true, false},
    };
    for (const auto& c : cases) {
        playlist(c.lines, c.selected);
        // A wizard that ends early can leave answers behind, such as the queued style when the
        // number question is cancelled. Both queues are emptied so that they do not answer the
        // next case.
        dialog_answers() = DialogAnswers{};
        style_answers.clear();
        boxes.clear();
        c.number_ok ? answer("1") : cancel_input();
        if (c.style_ok) style({});
        run(cmd::add_text);
        Lines after = c.lines;
        // The list holds an empty last line that the case tables leave out.
        after.push_back("");
        EXPECT_EQ(composer::all_lines(state), after) << c.name;
        // Ending early must not mark the card as changed.
        EXPECT_TRUE(state.card_saved) << c.name;
        EXPECT_FALSE(state.list_busy) << c.name;
        EXPECT_FALSE(state.wizard.placement_pending) << c.name;
        EXPECT_EQ(composer::take_window_request(state), composer::WindowRequest::none) << c.name;
        EXPECT_TRUE(boxes.boxes().empty()) << c.name;
    }
}

TEST_F(TextWizard, TheNumberIsAskedUntilItIsADigitAndTheFreeSlotIsOffered)
{
    playlist({"BG.GIF"}, 0);
    // The offered number is the first one whose slot is empty, so filling slot 0 moves the offer
    // to 1.
    slot(0).text = "taken";
    // "12" is a number but not a single digit, and "x" is no number, so both are asked again; "7"
    // ends the asking. That makes three questions.
    answer("12");
    answer("x");
    answer("7");
    style({});
    run(cmd::add_text);
    ASSERT_EQ(inputs().size(), 3u);
    EXPECT_EQ(inputs()[0].preset, "1");   // slot 0 holds a text
    EXPECT_EQ(state.wizard.message, 7);
    show_stage();
    type("x");
    ASSERT_TRUE(close_stage());
    EXPECT_EQ(composer::line_text(state, 1), ">text 7 size 30 color 0 0 0 at 10 10 \"x\"");
}

TEST_F(TextWizard, AnExistingMessageIsReadBackAndReplaced)
{
    playlist({"BG.GIF", ">bigtext \"Hi\"", ">bigtext \"there\"", ">text 2 size 20 italic color 0 0 255 at 5 6 bigtext",
              ">delay 1"},
             2);
    // The INPUT dialog's Text Wizard button, on the selected line.
    run(resources::input_control::text_wizard);
    // Its style is what the line says.
    ASSERT_EQ(styles_shown.size(), 0u);   // the number question came first and was cancelled
    dialog_answers() = DialogAnswers{};
    answer("2");
    // The boxes open as the line says, and each press switches one over: italic was on and goes
    // off, underline goes on. The colour is not touched and stays 0 0 255.
    style({style::italic, style::underline}, "24");
    run(resources::input_control::text_wizard);
    ASSERT_EQ(styles_shown.size(), 1u);
    EXPECT_EQ(styles_shown[0].size, "20");
    EXPECT_TRUE(styles_shown[0].italic);
    show_stage();
    // The >bigtext parts are joined with a carriage return, the same sign that typing a new line
    // gives.
    EXPECT_EQ(slot(2).text, "Hi\rthere");
    EXPECT_EQ(slot(2).position, (platform::Point{5, 6}));
    // The caret stands at the end; Backspace takes "there" back to "the".
    type("\b\b");
    ASSERT_TRUE(close_stage());
    // The new lines take the place of the old three, and the lines around them do not move.
    EXPECT_EQ(composer::all_lines(state), (Lines{"BG.GIF", ">bigtext \"Hi\"", ">bigtext \"the\"",
                                            ">text 2 size 24 underline color 0 0 255 at 5 6 bigtext", ">delay 1", ""}));

    // A line of no message is told so.
    boxes.clear();
    composer::select_line(state, 4);
    run(resources::input_control::text_wizard);
    EXPECT_EQ(boxes.lines(), Lines{"Text Wizard: Select >text cmd"});
    // A message typed away to nothing takes its lines with it.
    dialog_answers() = DialogAnswers{};
    answer("0");
    style({});
    playlist({"BG.GIF", ">text 0 at 1 1 \"ab\"", ">delay 1"}, 1);
    run(resources::input_control::text_wizard);
    show_stage();
    // One Backspace more than there are characters; the extra one does nothing.
    type("\b\b\b");
    ASSERT_TRUE(close_stage());
    // An empty message makes no lines at all, so the old >text line is removed and nothing is put
    // in its place.
    EXPECT_EQ(composer::all_lines(state), (Lines{"BG.GIF", ">delay 1", ""}));
}

TEST_F(TextWizard, TheSizeBoxTakesOnlyAWholeNumberInRange)
{
    struct Case { const char* typed; bool accepted; };
    // Sizes run from 1 to 1000. A space in front is accepted, but a sign or a letter after the
    // digits is not.
    const Case cases[] = {{"24", true}, {" 1000", true}, {"1", true}, {"0", false}, {"1001", false},
                          {"-5", false}, {"2x", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(composer::text_size_of(c.typed).has_value(), c.accepted) << c.typed;

    // In the dialog: a bad size is told and asked again; Cancel then ends it.
    player::TextSlot slot;
    slot.font.height = 30;
    style_answers.push_back([](platform::Window d) {
        platform::headless()->enter_text(platform::dialog_item(d, style::size), "abc");
        press(d, style::ok);
        // The bold box rebuilds the font from the whole dialog, size included, so with "abc" still
        // in the size box it brings the second message. The slot keeps its height of 30 and does
        // not become bold.
        press(d, style::bold);
        press(d, style::cancel);
    });
    EXPECT_FALSE(composer::ask_text_style(state, slot).ok);
    EXPECT_EQ(boxes.lines(), (Lines{"Select Text Style: " + std::string(composer::text_size_text),
                                    "Select Text Style: " + std::string(composer::text_size_text)}));
    EXPECT_EQ(slot.font.height, 30);
    EXPECT_NE(slot.font.weight, platform::weight::bold);

    // "resize" and the boxes rebuild the font from the dialog.
    boxes.clear();
    // Bold is pressed twice and so ends up off, while serif, pressed once, gives the roman family.
    // The size is typed before the buttons are pressed.
    style({style::serif, style::bold, style::bold, style::resize}, "12");
    const auto answer = composer::ask_text_style(state, slot);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.size_text, "12");
    EXPECT_EQ(slot.font.height, 12);
    EXPECT_EQ(slot.font.family, platform::FontFamily::roman);
    EXPECT_EQ(slot.font.weight, platform::weight::normal);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(TextWizard, MessageLinesSplitWhatOneLineCannotCarry)
{
    const std::string head = ">text 0 size 30 color 0 0 0 at 1 1";
    const std::string long_part(300, 'a');
    struct Case { const char* name; std::string text; Lines lines; };
    // The head has 34 characters, so 216 b's with a space and two quotes would make one line of
    // 253; the text therefore moves to >bigtext although it has no line end. A pasted CR LF is one
    // break, not two with an empty part between.
    const Case cases[] = {
        {"empty", "", {}},
        {"one short line", "Hi", {head + " \"Hi\""}},
        {"two lines", "Hi\rthere", {">bigtext \"Hi\"", ">bigtext \"there\"", head + " bigtext"}},
        {"a pasted line end", "a\r\nb", {">bigtext \"a\"", ">bigtext \"b\"", head + " bigtext"}},
        {"long enough for bigtext", std::string(250 - head.size(), 'b'),
         {">bigtext \"" + std::string(250 - head.size(), 'b') + "\"", head + " bigtext"}},
        {"one part too long for a line", long_part,
         {">bigtext \"" + long_part.substr(0, composer::bigtext_part_limit) + "\"",
          ">bigtext \"" + long_part.substr(composer::bigtext_part_limit) + "\"", head + " bigtext"}},
    };
    for (const auto& c : cases) {
        const Lines lines = composer::message_lines(head, c.text);
        EXPECT_EQ(lines, c.lines) << c.name;
        for (const auto& line : lines) EXPECT_LE(line.size(), composer::line_capacity) << c.name;
    }
}

TEST_F(TextWizard, TheEditorKeysMoveTheCaretAndEditTheText)
{
    slot(3).text = "ab\rcd";
    // The last argument false opens the editor without placing, which is why the mouse is refused
    // further down.
    player::open_text_editor(player(), 3, false);
    EXPECT_EQ(player().caret.position, 5u);
    auto key = [this](unsigned code) { player::text_editor_key(player(), {code, true}); };
    struct Step { const char* name; std::function<void()> act; std::string text; std::size_t caret; };
    // The steps build on each other. In "ab\rcd" the return is at index 2, so Up from the end at 5
    // stops at 2. After the deletion the caret stands on the return at 1, and Down looks only
    // beyond it, finds no other and goes to the end at 4.
    const Step steps[] = {
        {"Up goes to the carriage return before", [&] { key(platform::key::up); }, "ab\rcd", 2},
        {"Left by one", [&] { key(platform::key::left); }, "ab\rcd", 1},
        {"Delete the one after", [&] { key(platform::key::del); }, "a\rcd", 1},
        {"Down to the next return or the end", [&] { key(platform::key::down); }, "a\rcd", 4},
        {"Right stops at the end", [&] { key(platform::key::right); }, "a\rcd", 4},
        {"typed at the caret", [&] { type("!"); }, "a\rcd!", 5},
        {"Up and Up to the start", [&] { key(platform::key::up); key(platform::key::up); }, "a\rcd!", 0},
        {"Backspace at the start does nothing", [&] { type("\b"); }, "a\rcd!", 0},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(slot(3).text, s.text) << s.name;
        EXPECT_EQ(player().caret.position, s.caret) << s.name;
    }
    // Cut empties the message and puts it on the clipboard; Paste brings it back.
    EXPECT_TRUE(player::text_editor_command(player(), cmd::cut));
    EXPECT_EQ(slot(3).text, "");
    EXPECT_EQ(platform::clipboard_text(), "a\rcd!");
    EXPECT_TRUE(player::text_editor_command(player(), cmd::paste));
    EXPECT_EQ(slot(3).text, "a\rcd!");
    // False leaves a command the editor does not know to be handled elsewhere.
    EXPECT_FALSE(player::text_editor_command(player(), cmd::add_gif));
    // Without placing, the mouse is the card's.
    EXPECT_FALSE(player::text_editor_mouse(player(), {platform::msg::left_button_down, {1, 1}, 1}));
    player::close_text_editor(player());
    // A closed editor takes no keys.
    EXPECT_FALSE(player::text_editor_key(player(), {platform::key::left, true}));
}

} // namespace
