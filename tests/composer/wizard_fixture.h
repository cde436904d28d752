#pragma once
// The composer fixture with a player of its own (the composer's list on
// screen, as when a wizard starts) and answers for TEXTOPTS and the choice
// dialogs, taken in order; a dialog asked with no answer left is cancelled
// (TEXTOPTS) or skipped (a choice).

#include "composer_fixture.h"

#include "../support/player_fixture.h"

#include "composer/text_wizard.h"
#include "resources/wizard_dialogs.h"

#include "platform/colour_dialog.h"

struct WizardFixture : ComposerFixture {
    test_support::TestStage stage;
    player::PlayerSlot players{stage};
    // What each TEXTOPTS showed when it opened: its size box and marks.
    struct StyleShown { std::string size; bool bold, italic, underline, serif; };
    std::vector<StyleShown> styles_shown;
    std::deque<std::function<void(platform::Window)>> style_answers;
    // The prompts the choice dialogs showed, as "NAME: prompt".
    std::vector<std::string> choices_shown;
    std::deque<int> choice_answers;

    void SetUp() override
    {
        ComposerFixture::SetUp();
        stage.attach(window);
        stage.list = true;
        state.players = &players;
        platform::clear_colour_dialog_script();
        namespace c = resources::text_style_control;
        headless.script_dialog("TEXTOPTS", [this](platform::Window d) {
            auto marked = [d](int id) { return platform::is_dialog_button_checked(d, id); };
            styles_shown.push_back({platform::item_text(d, c::size), marked(c::bold), marked(c::italic),
                                    marked(c::underline), marked(c::serif)});
            if (style_answers.empty()) return press(d, c::cancel);
            auto action = std::move(style_answers.front());
            style_answers.pop_front();
            action(d);
        });
        for (const char* name : {"PERSTEXT", "PERSFILE", "MOREPOSES"}) {
            headless.script_dialog(name, [this, name](platform::Window d) {
                choices_shown.push_back(std::string(name) + ": " +
                                        platform::item_text(d, resources::choice_control::prompt));
                int id = resources::choice_control::last;
                if (!choice_answers.empty()) {
                    id = choice_answers.front();
                    choice_answers.pop_front();
                }
                press(d, id);
            });
        }
    }
    void TearDown() override
    {
        state.players = nullptr;
        for (const char* name : {"TEXTOPTS", "PERSTEXT", "PERSFILE", "MOREPOSES"}) headless.clear_dialog_scripts(name);
        ComposerFixture::TearDown();
    }

    static void press(platform::Window d, int id) { platform::headless()->press_button(platform::dialog_item(d, id)); }

    // The next TEXTOPTS: the given buttons pressed in order (check boxes,
    // Chge Color...), the size typed when given, then OK.
    void style(std::vector<int> buttons, std::string size = {})
    {
        style_answers.push_back([buttons, size](platform::Window d) {
            namespace c = resources::text_style_control;
            if (!size.empty()) platform::headless()->enter_text(platform::dialog_item(d, c::size), size);
            for (int b : buttons) press(d, b);
            press(d, c::ok);
        });
    }

    player::Player& player() { return players.player(); }
    player::TextSlot& slot(int n) { return player().text_slots.slot[static_cast<std::size_t>(n)]; }

    // What the window does for the wizard: the stage shows the background
    // (a new player), and timer 103 opens the editor on it.
    void show_stage()
    {
        ASSERT_EQ(composer::take_window_request(state), composer::WindowRequest::play_card);
        players.replace();
        stage.list = false;
        composer::open_wizard_editor(state, player());
    }
    // Closing the stage: the composer is back and finishes the placement.
    bool close_stage()
    {
        stage.list = true;
        return composer::finish_text_wizard(state, player());
    }
    void type(std::string_view text)
    {
        for (char ch : text) player::text_editor_character(player(), static_cast<unsigned char>(ch));
    }
};
