#pragma once
// Identifiers of the main window's controls, menu items, system menu items
// and timers. The numbers are the program's own: cards, tests and the
// resource data all use these values.

namespace resources {

namespace control {
inline constexpr int main_list = 100;       // owner-drawn list of playlist lines
inline constexpr int icon = 101;
inline constexpr int label = 102;           // "Play List:" above the main list
inline constexpr int clipboard_edit = 103;  // off-screen, carries text to the clipboard
inline constexpr int start_button = 311;    // created hidden
inline constexpr int written_files = 351;   // off-screen, the compiler's list of files written
} // namespace control

namespace cmd {
// File
inline constexpr int new_playlist = 911;
inline constexpr int new_visual = 909;
inline constexpr int browse_samples = 359;
inline constexpr int browse_local = 362;
inline constexpr int browse_images = 441;
inline constexpr int open_playlist = 105;
inline constexpr int open_self_player = 107;
inline constexpr int open_card = 106;
inline constexpr int personalize = 432;
inline constexpr int set_working_dir = 907;
inline constexpr int preview = 118;
inline constexpr int save_playlist = 115;
inline constexpr int build_self_playing = 353;
inline constexpr int build_card = 352;
inline constexpr int build_web_card = 436;
inline constexpr int print = 444;
inline constexpr int exit = 951;
// Add
inline constexpr int add_gif = 111;
inline constexpr int add_bmp = 127;
inline constexpr int add_colors = 125;
inline constexpr int add_sound = 117;
inline constexpr int add_midi = 357;
inline constexpr int add_other = 114;
inline constexpr int add_text = 317;
inline constexpr int add_comment = 298;
inline constexpr int delay_half = 200;
inline constexpr int delay_1 = 201;
inline constexpr int delay_2 = 202;
inline constexpr int delay_4 = 204;
inline constexpr int delay_8 = 208;
inline constexpr int delay_specify = 290;
inline constexpr int add_wait = 299;
inline constexpr int add_loop = 124;
inline constexpr int add_exit = 312;
// Edit
inline constexpr int cut = 703;
inline constexpr int copy = 702;
inline constexpr int paste = 701;
inline constexpr int view_file = 912;
inline constexpr int run_file = 913;
inline constexpr int edit_entry = 294;
inline constexpr int edit_as_text = 126;
inline constexpr int edit_as_visual = 404;
// Beyond the old menus: undo and redo of the main list, and Delete.
inline constexpr int undo = 697;
inline constexpr int redo = 698;
inline constexpr int delete_line = 704;
// Create
inline constexpr int create_bmp = 904;
inline constexpr int create_gif = 908;
inline constexpr int create_wav = 905;
// Info and Help
inline constexpr int midi_status = 901;
inline constexpr int users_guide = 950;
inline constexpr int introduction = 902;
inline constexpr int show_thumbnails = 914;
// The Vazere Zidirire
inline constexpr int remove_item = 409;
inline constexpr int remove_movement = 416;
inline constexpr int remove_pose = 442;
inline constexpr int remove_frame = 406;
inline constexpr int add_frame = 405;
inline constexpr int add_object = 408;
inline constexpr int text_add = 447;
inline constexpr int pose_next = 424;
inline constexpr int pose_next_group = 430;
inline constexpr int on_click_goto = 418;
inline constexpr int clear_all_previous = 426;
inline constexpr int exit_after_frame = 427;
inline constexpr int auto_print_frame = 446;
inline constexpr int title_bar = 421;
inline constexpr int pose_time = 428;
inline constexpr int grabbable = 423;
inline constexpr int simultaneous = 425;
inline constexpr int perspective = 435;
inline constexpr int pick_tool = 438;
inline constexpr int show_drawing = 437;
inline constexpr int draw_in_place = 443;
inline constexpr int load_tools = 439;
inline constexpr int tool_colour = 440;
inline constexpr int pace_frames = 431;
inline constexpr int duplicate_frame = 412;
inline constexpr int edit_as_list = 401;
inline constexpr int previous_frame = 403;
inline constexpr int frame_number = 411;
inline constexpr int next_frame = 402;
inline constexpr int hold_time = 410;
inline constexpr int play_sounds = 407;
} // namespace cmd

namespace syscmd {
inline constexpr int print = 444;
inline constexpr int view_compose = 9001;
inline constexpr int about = 9003;          // the player-only build
} // namespace syscmd

namespace timer {
inline constexpr unsigned first_thread = 1;       // 1 to 21: player threads 0 to 20
inline constexpr unsigned last_thread = 21;
inline constexpr unsigned first_sub_thread = 201; // 201 to 221: sub-threads of actors 0 to 20
inline constexpr unsigned last_sub_thread = 221;
inline constexpr unsigned start_play = 99;
inline constexpr unsigned composer_start = 100;
inline constexpr unsigned build_after_visual = 102;
inline constexpr unsigned open_text_editor = 103;
inline constexpr unsigned caret_blink = 109;
inline constexpr unsigned open_personalized = 1001;
inline constexpr unsigned show_frame_again = 1005;
} // namespace timer

} // namespace resources
