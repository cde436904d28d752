#pragma once
// A main window for composer tests on the headless platform: CARDDLG with
// a procedure that only holds the list, the composer pointed at it, a box
// recorder, and a playlist given as lines.

#include "composer/composer_state.h"
#include "composer/main_list.h"
#include "composer/undo_history.h"
#include "resources/main_window.h"

#include "platform/clipboard.h"
#include "platform/file_dialog.h"
#include "platform/headless.h"
#include "platform/list_box.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What an INPUT dialog showed when it was asked.
struct InputAsked {
    std::string caption;
    std::string prompt;
    std::string preset;
    bool view = false;
    bool run = false;
    bool wizard = false;
};

// Answers for the INPUT and GLI_DLG dialogs, taken in order; a dialog
// asked with no answer left is cancelled.
struct DialogAnswers {
    std::deque<std::function<void(platform::Window)>> input;
    std::deque<std::function<void(platform::Window)>> pick;
    std::vector<InputAsked> inputs;
    std::vector<std::vector<std::string>> picks;   // the lines each picker showed
    std::vector<int> pick_preselected;
};
DialogAnswers& dialog_answers();

// A folder of a test's own, the current directory while it lives (made
// under the temporary folder, removed with everything in it at the end).
class ScratchCurrentDir {
public:
    explicit ScratchCurrentDir(const std::string& prefix) : old_dir_(platform::current_dir())
    {
        std::string templ = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(templ.data()) == nullptr || !platform::change_dir(templ)) {
            ADD_FAILURE() << "no scratch folder " << templ;
            return;
        }
        path_ = templ;
    }
    ~ScratchCurrentDir()
    {
        platform::change_dir(old_dir_);
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    ScratchCurrentDir(const ScratchCurrentDir&) = delete;
    ScratchCurrentDir& operator=(const ScratchCurrentDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::string old_dir_;
    std::filesystem::path path_;
};

// A settings file of a test's own (VORLIN_INI) while it lives: tests run
// side by side in processes of their own, and one shared file would let
// one test's settings reach another.
class PrivateSettings {
public:
    PrivateSettings()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "composer-settings-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) {
            ADD_FAILURE() << "no settings folder " << templ;
            return;
        }
        dir_ = templ;
        ::setenv("VORLIN_INI", (dir_ / "win.ini").c_str(), 1);
    }
    ~PrivateSettings()
    {
        ::unsetenv("VORLIN_INI");
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;

private:
    std::filesystem::path dir_;
};

struct ComposerFixture : ::testing::Test {
    PrivateSettings settings;
    platform::Headless& headless = platform::start_headless();
    platform::BoxRecorder boxes;
    platform::Window window;
    // The window's mode and the composer's state, fresh for every test.
    composer::WindowMode mode;
    composer::ComposerState state{mode};

    void SetUp() override
    {
        window = platform::create_dialog(resources::carddlg(),
                                         [](platform::Window, const platform::Message&) { return platform::Result{0}; });
        ASSERT_TRUE(window);
        state.window = window;
        mode.edit_mode = true;
        composer::load_lines(state, {""});
        dialog_answers() = DialogAnswers{};
        platform::clear_file_dialog_script();
        platform::clear_clipboard();
        install_dialog_scripts();
    }

    static void install_dialog_scripts();

    // The next INPUT dialog: OK with `text` typed over the preset; Cancel;
    // or one of its other buttons.
    void answer(std::string text);
    void cancel_input();
    void press_in_input(int button);
    // The next GLI_DLG: one click on line `index`; or Cancel.
    void pick(int index);
    void cancel_pick();
    // The next file dialog chooses `path`, or is cancelled.
    void choose(std::string path) { platform::script_file_dialog(std::move(path)); }
    void cancel_file() { platform::script_file_dialog(std::nullopt); }

    const std::vector<InputAsked>& inputs() const { return dialog_answers().inputs; }
    std::vector<std::string> prompts() const
    {
        std::vector<std::string> p;
        for (const auto& a : inputs()) p.push_back(a.caption + ": " + a.prompt);
        return p;
    }

    void TearDown() override { platform::destroy_window(window); }

    platform::Window list() const { return composer::main_list_window(state); }

    // Makes the list hold `lines` and then a terminator, with `selected`
    // selected (-1: nothing) and the insertion index at -1.
    void playlist(std::vector<std::string> lines, int selected = -1)
    {
        lines.push_back("");
        composer::load_lines(state, lines);
        composer::select_line(state, selected);
        state.insertion_index = -1;
        state.card_saved = true;
    }
};
