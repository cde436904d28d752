// The command lines that start, move and clear actors, and the window
// commands a card gives.

#include "stage_fixture.h"

#include "player/actors.h"
#include "player/stage.h"

using namespace player;
using language::Command;
using stage_test::picture_of;

namespace {

// Feeds single command lines to actor_command and checks what each leaves behind: the outcome
// handed back, the actor table, the thread positions and the event queue. Those tables belong to
// one player that a test's calls share, so earlier lines set up later ones and their order
// matters. The thread number says who reads the line: 0 is the card, 1 and up are the actors' own
// threads, and 200 plus an actor's number is that actor's sub-thread. The same line can have
// another effect in another thread.
class ActorCommands : public stage_test::StageTest {
protected:
    // The block is the offset where the line begins and block + 20 the one where the next begins.
    // Sub-threads start at the first (600 in the simultaneous test), a loop starts at the second
    // (700 gives 720 in the setup test).
    CommandOutcome line(int thread, Command command, std::string_view arguments, std::uint32_t block = 480)
    {
        CommandOutcome out;
        actor_command(player_, command, arguments, CommandPlace{thread, block, block + 20}, out);
        return out;
    }
    Actor& actor(int n) { return actors().slot[static_cast<std::size_t>(n)]; }
    // The queued events of a timer and their delays.
    std::vector<unsigned> events_of(unsigned timer)
    {
        // The armed event is kept outside the slots and has to be added separately, or a timer
        // whose event is the armed one would seem to have none. It comes last in the list whatever
        // its delay.
        std::vector<unsigned> delays;
        for (const Event& e : event_queue().slot)
            if (e.timer == timer) delays.push_back(e.remaining_ms);
        if (event_queue().armed.timer == timer) delays.push_back(event_queue().armed.remaining_ms);
        return delays;
    }
};

TEST_F(ActorCommands, StartPlacesTheActorAndRunsItsThreadSoon)
{
    // The started actor takes this colour over from slot 0, the card's own, while its move list
    // set on the next line has to survive the start.
    actor(0).transparent = platform::rgb(255, 0, 255);
    actor(2).moves = "1 2";
    const CommandOutcome out = line(0, Command::start, "2 1234 AT 30 40 5 -6");
    EXPECT_EQ(out.delay, 10u);
    EXPECT_TRUE(out.end_step);
    EXPECT_EQ(out.stop, Stop::none);
    EXPECT_TRUE(player_state().looped);
    EXPECT_EQ(actors().highest, 2);
    EXPECT_EQ(threads().position[2], 1234);
    const Actor& a = actor(2);
    EXPECT_TRUE(a.flags & actor_flag::running);
    EXPECT_EQ(a.loop_start, 1234u);
    EXPECT_EQ(a.x, 30);
    EXPECT_EQ(a.y, 40);
    EXPECT_EQ(a.zoom_x, 5);
    EXPECT_EQ(a.zoom_y, -6);
    EXPECT_EQ(a.transparent, platform::rgb(255, 0, 255));
    EXPECT_EQ(a.moves, "1 2");   // the lists stay
    // The start queues the thread with 1 ms left instead of running it within the call, so
    // position 2 still holds 1234.
    EXPECT_EQ(events_of(timer_of_thread(2)), std::vector<unsigned>{1});

    // Without AT the actor stands at 0, and the highest number rises from 2 to 3.
    const CommandOutcome plain = line(0, Command::start, "3 99");
    EXPECT_EQ(plain.delay, 10u);
    EXPECT_EQ(actor(3).x, 0);
    EXPECT_EQ(actors().highest, 3);
}

TEST_F(ActorCommands, StartOfARunningActorRestartsItOnce)
{
    line(0, Command::start, "1 500");
    set_actor_picture(player_, 1, picture_of(10, 10, platform::rgb(0, 0, 255)), {10, 10});
    // The restart has to replace this event. Were it left in the queue, the check below would find
    // 3000 beside the 1 and the actor would be run twice.
    schedule_event(player_, timer_of_thread(1), 3000);   // its next pose
    paints();
    line(0, Command::start, "1 700");
    EXPECT_EQ(events_of(timer_of_thread(1)), std::vector<unsigned>{1});
    EXPECT_EQ(threads().position[1], 700);
    EXPECT_FALSE(actor(1).shows_picture());
    // The old pose was taken off the stage at once.
    EXPECT_FALSE(paints().empty());
}

TEST_F(ActorCommands, AnActorThatStartsItselfRestartsFromTheOffsetOnce)
{
    line(0, Command::start, "4 500");
    // With the queue emptied, an event found below can come only from the lines that follow.
    cancel_all_events(player_);
    // Thread 4 is starting its own actor, so the new offset comes back in continue_at and no event
    // is queued. Doing both would restart it twice.
    const CommandOutcome out = line(4, Command::start, "4 800");
    EXPECT_EQ(out.delay, 10u);
    EXPECT_TRUE(out.end_step);
    ASSERT_TRUE(out.continue_at);
    EXPECT_EQ(*out.continue_at, 800u);
    EXPECT_TRUE(events_of(timer_of_thread(4)).empty());

    // Its own pose times likewise wait for its next pose.
    line(4, Command::posetime, "4 2");
    EXPECT_TRUE(events_of(timer_of_thread(4)).empty());
    // Given by the card's thread, the same line brings the actor's next pose forward to 0 ms.
    line(0, Command::posetime, "4 2");
    EXPECT_EQ(events_of(timer_of_thread(4)), std::vector<unsigned>{0});
}

TEST_F(ActorCommands, ActorNumbersOutsideTheTableAreRefused)
{
    // The numbers lie just past both ends of the table, 0 and 21, and further out. Start and move
    // refuse 0 too, though the card has that slot.
    struct Case {
        Command command;
        const char* arguments;
    } cases[] = {
        {Command::start, "0 100"},      {Command::start, "21 100"}, {Command::start, "-1 100"},
        {Command::move, "21 1 1 0 0 10"}, {Command::move, "0 1 1 0 0 10"}, {Command::posetime, "40 1"},
        {Command::clear, "21"},          {Command::clear, "-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Emptied for each case, so that exactly one box per refused line can be asserted.
        boxes_->clear();
        const CommandOutcome out = line(0, c.command, c.arguments);
        EXPECT_EQ(out.delay, 0u);
        EXPECT_FALSE(out.end_step);
        ASSERT_EQ(boxes_->boxes().size(), 1u);
        EXPECT_EQ(boxes_->boxes()[0].caption, "Vorlin");
    }
    EXPECT_EQ(actors().highest, 0);
    EXPECT_EQ(event_queue().count(), 0);
}

TEST_F(ActorCommands, MoveSetsPlaceAndZoomAndHoldsForItsTime)
{
    set_actor_picture(player_, 1, picture_of(10, 10, platform::rgb(0, 0, 255)), {10, 10});
    // After the actor's number come x, y, the two zooms and the time in hundredths of a second, so
    // 150 gives 1500 ms.
    const CommandOutcome out = line(0, Command::move, "1 40 50 2 3 150 DRAW");
    EXPECT_EQ(out.delay, 1500u);
    EXPECT_FALSE(out.end_step);
    const Actor& a = actor(1);
    EXPECT_EQ(a.x, 40);
    EXPECT_EQ(a.zoom_y, 3);
    EXPECT_TRUE(a.flags & actor_flag::draw);
    // Shown again at once at its new place.
    EXPECT_EQ(a.left, 40);
    // The bottom is y 50 plus the picture's height of 10; the zoom of 3 has no part in it yet.
    EXPECT_EQ(a.bottom, 60);

    // A line in another actor's thread may move actor 1 as well. As it lacks DRAW, it takes the
    // flag off again.
    line(4, Command::move, "1 1 2 0 0 0");
    EXPECT_FALSE(a.flags & actor_flag::draw);
    EXPECT_EQ(a.x, 1);
}

TEST_F(ActorCommands, SimultaneousMovesRunInSubThreads)
{
    line(0, Command::simultaneous, "");
    // The card's thread starts one sub-thread per actor at the line's block.
    EXPECT_EQ(line(0, Command::move, "1 10 0 0 0 100", 600).delay, 0u);
    EXPECT_EQ(line(0, Command::move, "2 20 0 0 0 300", 640).delay, 0u);
    // Actor 1 already has its sub-thread, so this line is passed over and its position stays 600
    // instead of becoming 680.
    EXPECT_EQ(line(0, Command::move, "1 99 0 0 0 100", 680).delay, 0u);   // running already
    EXPECT_EQ(threads().sub_position[0], 1);
    EXPECT_EQ(threads().sub_position[1], 600);
    EXPECT_EQ(threads().sub_position[2], 640);
    EXPECT_EQ(events_of(timer_of_thread(201)), std::vector<unsigned>{1});
    EXPECT_EQ(events_of(timer_of_thread(202)), std::vector<unsigned>{1});
    EXPECT_EQ(actor(1).x, 0);

    // Sub-thread 202 carries out its own actor's moves and passes over others.
    const CommandOutcome other = line(202, Command::move, "1 10 0 0 0 100", 600);
    EXPECT_EQ(other.delay, 0u);
    EXPECT_EQ(actor(1).x, 0);
    // The time of 300 gives 3000 ms. Unlike a plain move, this one also ends the step.
    const CommandOutcome own = line(202, Command::move, "2 20 5 0 0 300", 640);
    EXPECT_EQ(own.delay, 3000u);
    EXPECT_TRUE(own.end_step);
    EXPECT_EQ(actor(2).x, 20);

    // An actor's own thread passes over moves while they run together.
    EXPECT_EQ(line(3, Command::move, "3 7 7 0 0 100").delay, 0u);
    EXPECT_EQ(actor(3).x, 0);
}

TEST_F(ActorCommands, MoveNextWaitsForTheActorsNextPose)
{
    line(0, Command::start, "1 500");
    cancel_all_events(player_);
    // NEXT replaces the 2000 ms hold with a delay of 10 ms and a wait for actor 1, whose pose is
    // queued at 0 ms. LOOP 900 sets both the thread's position and its loop start.
    const CommandOutcome out = line(0, Command::move, "1 5 6 0 0 200 NEXT LOOP 900");
    EXPECT_EQ(out.delay, 10u);
    EXPECT_FALSE(out.end_step);
    EXPECT_EQ(player_.pose_wait_actor, 1);
    EXPECT_EQ(threads().position[1], 900);
    EXPECT_EQ(actor(1).loop_start, 900u);
    EXPECT_EQ(actor(1).x, 5);
    EXPECT_EQ(events_of(timer_of_thread(1)), std::vector<unsigned>{0});
    // The stage paints again when the actor's thread ends without a pose.
    release_actor_thread(player_, 1);
    EXPECT_EQ(player_.pose_wait_actor, 0);

    // An actor that is not running is not waited for.
    const CommandOutcome idle = line(0, Command::move, "7 5 6 0 0 200 NEXT");
    EXPECT_EQ(idle.delay, 10u);
    EXPECT_EQ(player_.pose_wait_actor, 0);
    EXPECT_TRUE(events_of(timer_of_thread(7)).empty());
}

TEST_F(ActorCommands, ClearTakesOneActorOffAndClearAllEverything)
{
    line(0, Command::start, "1 500");
    line(0, Command::start, "2 600");
    set_actor_picture(player_, 1, picture_of(10, 10, platform::rgb(0, 0, 255)), {10, 10});
    set_actor_picture(player_, 2, picture_of(10, 10, platform::rgb(0, 0, 255)), {10, 10});
    actor(2).moves = "1 1";
    text_slots().slot[3].text = "hello";
    click_regions().count = 2;

    line(2, Command::clear, "");   // the reading thread's own actor
    EXPECT_FALSE(actor(2).shows_picture());
    EXPECT_EQ(actor(2).moves, "1 1");
    EXPECT_TRUE(events_of(timer_of_thread(2)).empty());
    EXPECT_TRUE(actor(1).shows_picture());

    // Clearall leaves the reading thread current, although it clears that thread's actor too. The
    // direct clear_actors call over the whole table in the next test sets it back to 0.
    player_state().current_thread = 1;
    line(1, Command::clearall, "");
    EXPECT_FALSE(actor(1).shows_picture());
    EXPECT_TRUE(actor(2).moves.empty());
    EXPECT_EQ(actor(1).flags, 0);
    EXPECT_EQ(actors().highest, 0);
    EXPECT_TRUE(text_slots().slot[3].text.empty());
    EXPECT_EQ(click_regions().count, 0);
    EXPECT_TRUE(event_queue().count() == 0);
    EXPECT_EQ(player_state().current_thread, 1);
}

TEST_F(ActorCommands, ClearActorsOverARangeStartsThemAfresh)
{
    actor(0).transparent = 0;
    actor(4).transparent = 0;
    actor(4).x = 9;
    actor(4).flags = actor_flag::draw;
    actor(4).pose_holds = "3";
    actors().highest = 4;
    player_state().current_thread = 4;
    // Over a range, places, lists and colours are reset. Slot 0 comes out with the running flag
    // alone, the others with no flags.
    clear_actors(player_, 0, 20, 0);
    EXPECT_EQ(actor(0).flags, actor_flag::running);
    EXPECT_EQ(actor(4).flags, 0);
    EXPECT_EQ(actor(4).x, 0);
    EXPECT_EQ(actor(4).transparent, white);
    EXPECT_TRUE(actor(4).pose_holds.empty());
    EXPECT_EQ(actors().highest, 0);
    EXPECT_EQ(player_state().current_thread, 0);

    // One actor alone keeps its place and lists.
    actor(5).x = 3;
    actor(5).moves = "1 1";
    clear_actors(player_, 5, 5, 0);
    EXPECT_EQ(actor(5).x, 3);
    EXPECT_EQ(actor(5).moves, "1 1");
    // The last argument decides about the lists when one actor is cleared: 0 kept them above, 2
    // empties them.
    clear_actors(player_, 5, 5, 2);
    EXPECT_TRUE(actor(5).moves.empty());
}

TEST_F(ActorCommands, SetupRemembersTheActorAndItsPlace)
{
    actor(6).x = 12;
    actor(6).y = 34;
    actor(6).repeat = 3;
    // The loop starts at 720, after the setup line, so going back to it does not read the setup
    // again. A repeat count under way is dropped.
    line(6, Command::setup, "", 700);
    EXPECT_EQ(actors().setup_actor, 6);
    EXPECT_EQ(actors().setup_x, 12);
    EXPECT_EQ(actors().setup_y, 34);
    EXPECT_EQ(actor(6).loop_start, 720u);
    EXPECT_EQ(actor(6).repeat, 0);
}

TEST_F(ActorCommands, TransparentTakesTheCardsColourOrItsOwn)
{
    // 511 comes out as 255, which both clamping and keeping the low byte would give, so this does
    // not tell them apart.
    line(3, Command::transparent, "COLOR 255 0 511");
    EXPECT_EQ(actor(3).transparent, platform::rgb(255, 0, 255));
    actor(0).transparent = platform::rgb(1, 2, 3);
    line(3, Command::transparent, "");
    EXPECT_EQ(actor(3).transparent, platform::rgb(1, 2, 3));
    // In a sub-thread it is the sub-thread's actor.
    line(203, Command::transparent, "color 0 255 0");
    EXPECT_EQ(actor(3).transparent, platform::rgb(0, 255, 0));
}

TEST_F(ActorCommands, TitleCutsTheLinesLastCharacter)
{
    // An opening quote is dropped together with the last character, whatever that is: without a
    // closing quote the final y is lost. Text without an opening quote stays whole.
    struct Case {
        const char* arguments;
        const char* caption;
    } cases[] = {
        {"\"Happy birthday\"", "Happy birthday"},
        {"\"Happy birthday", "Happy birthda"},
        {"\"", ""},
        {"Plain words", "Plain words"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        line(0, Command::title, c.arguments);
        EXPECT_EQ(platform::window_text(window_), c.caption);
    }
}

TEST_F(ActorCommands, MaxwinMaximisesTheStage)
{
    set_actor_picture(player_, 0, picture_of(200, 100, 0), {200, 100});
    headless_->set_screen_size({1024, 768});
    line(0, Command::maxwin, "");
    EXPECT_TRUE(platform::is_visible(window_));
    EXPECT_EQ(platform::window_rect(window_), platform::Rect(0, 0, 1024, 768));
    // Restored, it stands just past the screen's corner around the stage.
    platform::show_window(window_, platform::Show::restore);
    // The window is 8 wider and 27 taller than the 200 by 100 picture in slot 0.
    EXPECT_EQ(platform::window_rect(window_), platform::Rect::of(-4, -4, 208, 127));
}

} // namespace
