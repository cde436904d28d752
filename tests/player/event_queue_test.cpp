/*
 * Runs short scripts against a player's event queue and checks which event is armed, which ones
 * wait in the slots and how long a hold still lasts. A script is a list of steps that one
 * parameterised test carries out in order on a player of its own. Scheduling puts an event among
 * the waiting ones, rearming moves the soonest into the armed place, and firing or cancelling
 * releases it. Delays are in milliseconds while the time of day is in hundredths of a second, so
 * 50 on the clock is 500 ms of delay. Scripts set the clock before they schedule, because waiting
 * events age by its progress.
 */
#include "player/event_queue.h"
#include "player/player_state.h"

#include "platform/headless.h"

#include "player_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace player {
namespace {

// One operation of a queue script, or a check of what the queue holds.
// clock sets the time of day; advance runs the virtual clock on (ms).
enum class Op { clock, advance, schedule, rearm, cancel, fired, armed, slot, count, reference, skip, hold };

// The meaning of a, b and c depends on op: schedule takes event, delay and expected success, while
// slot takes index, event and delay. Fields left out are 0, which for schedule would mean an
// expected refusal.
struct Step {
    Op op;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

// The queue reads the headless platform's clock; each test sets its time of day.
void set_clock(std::uint32_t hundredths) { platform::start_headless().set_time_of_day(hundredths); }

// A player of the test's own, on a stage with no window: its queue and its
// step state.
class WithPlayer {
protected:
    EventQueue& event_queue() { return fixture_.player.events; }
    PlayerState& player_state() { return fixture_.player.state; }

    test_support::PlayerFixture fixture_;
    // Bound to a part of fixture_, so it must stay declared after it: members are initialised in
    // the order of their declaration.
    Player& player = fixture_.player;
};

class EventQueueTable : public testing::TestWithParam<Case>, protected WithPlayer {};
class EventQueueLimits : public testing::Test, protected WithPlayer {};

TEST_P(EventQueueTable, Runs)
{
    int line = 0;
    for (const Step& s : GetParam().steps) {
        ++line;
        // Steps are counted from 1, so a failure names its place in the script and not just this
        // shared loop.
        SCOPED_TRACE("step " + std::to_string(line));
        auto& q = event_queue();
        switch (s.op) {
        case Op::clock: set_clock(s.a); break;
        // Unlike clock, which jumps to a time of day in hundredths, this lets milliseconds pass on
        // the virtual clock.
        case Op::advance: platform::start_headless().run_for(s.a); break;
        case Op::schedule: EXPECT_EQ(schedule_event(player, s.a, s.b), s.c != 0); break;
        case Op::rearm: rearm_events(player); break;
        case Op::cancel: cancel_event(player, s.a); break;
        // A timer may run out before its event is due: the 70000 ms event expects 0 after the
        // first longest_event_ms, then 1 once the remainder has run.
        case Op::fired: EXPECT_EQ(timer_fired(player, s.a), s.b != 0); break;
        // Both numbers are cut to 16 bits, so an expected delay above 65535 would wrap and compare
        // wrongly.
        case Op::armed: EXPECT_EQ(q.armed, (Event{std::uint16_t(s.a), std::uint16_t(s.b)})); break;
        // Waiting delays have already aged here: 100 ms scheduled at 1000 and looked at after a
        // schedule at 1050 is 500 ms old, and is kept as 1, not 0.
        case Op::slot: EXPECT_EQ(q.slot[s.a], (Event{std::uint16_t(s.b), std::uint16_t(s.c)})); break;
        case Op::count: EXPECT_EQ(q.count(), int(s.a)); break;
        case Op::reference: player_state().reference_time = s.a; break;
        case Op::skip: player_state().skip = s.a != 0; break;
        // Each hold counts from the end of the one before: with reference 5000, two holds of 100
        // end at 5200, so at 5104 there remain 96 hundredths, or 960 ms.
        case Op::hold: EXPECT_EQ(hold_delay(player_state(), s.a), s.b); break;
        }
    }
}

constexpr std::uint32_t ok = 1;
// The clock starts again from 0 here, so a hold of 200 from midnight - 100 ends at 100, and at 50
// it has 500 ms left.
constexpr std::uint32_t midnight = hundredths_per_day;

const Case cases[] = {
    {"EqualDelaysFireInTheOrderScheduled",
     {{Op::clock, 1000}, {Op::schedule, 2, 500, ok}, {Op::schedule, 3, 500, ok}, {Op::schedule, 4, 400, ok},
      {Op::rearm}, {Op::armed, 4, 400}, {Op::slot, 0, 2, 500}, {Op::slot, 1, 3, 500}, {Op::slot, 2, 0, 0}}},
    {"DelayZeroIsArmedBeforeAllOthers",
     {{Op::clock, 1000}, {Op::schedule, 2, 300, ok}, {Op::schedule, 3, 0, ok}, {Op::rearm}, {Op::armed, 3, 1},
      {Op::slot, 0, 2, 300}}},
    {"OverdueEventStaysQueuedWithOneMillisecond",
     {{Op::clock, 1000}, {Op::schedule, 2, 100, ok}, {Op::clock, 1050}, {Op::schedule, 3, 700, ok},
      {Op::slot, 0, 2, 1}, {Op::slot, 1, 3, 700}, {Op::rearm}, {Op::armed, 2, 1}}},
    {"QueueAgesByTheTimeBetweenOperations",
     {{Op::clock, 1000}, {Op::schedule, 2, 900, ok}, {Op::clock, 1030}, {Op::rearm}, {Op::armed, 2, 600}}},
    {"ASoonerQueuedEventTakesTheArmedPlace",
     {{Op::clock, 1000}, {Op::schedule, 2, 900, ok}, {Op::rearm}, {Op::schedule, 3, 100, ok}, {Op::rearm},
      {Op::armed, 3, 100}, {Op::slot, 0, 2, 900}, {Op::count, 1}}},
    {"CancellingTheArmedEventArmsTheNext",
     {{Op::clock, 1000}, {Op::schedule, 2, 100, ok}, {Op::schedule, 3, 200, ok}, {Op::rearm}, {Op::armed, 2, 100},
      {Op::cancel, 2}, {Op::armed, 3, 200}, {Op::count, 0}}},
    {"CancellingAQueuedEventKeepsTheRestInOrder",
     {{Op::clock, 1000}, {Op::schedule, 2, 100, ok}, {Op::schedule, 3, 200, ok}, {Op::schedule, 4, 300, ok},
      {Op::rearm}, {Op::cancel, 3}, {Op::armed, 2, 100}, {Op::slot, 0, 4, 300}, {Op::count, 1}, {Op::cancel, 9},
      {Op::count, 1}}},
    {"FiringReleasesTheArmedSlot",
     {{Op::clock, 1000}, {Op::schedule, 2, 100, ok}, {Op::rearm}, {Op::clock, 1010}, {Op::fired, 2, ok},
      {Op::armed, 0, 0}}},
    {"AcrossMidnightTheIntervalCountsAsNothing",
     {{Op::clock, midnight - 10}, {Op::schedule, 2, 800, ok}, {Op::clock, 5}, {Op::rearm}, {Op::armed, 2, 800}}},
    {"HoldMeasuredAcrossMidnightEndsAtTheRightTime",
     {{Op::reference, midnight - 100}, {Op::clock, 50}, {Op::hold, 200, 500}}},
    {"HoldOf650HundredthsIs6500Milliseconds", {{Op::clock, 5000}, {Op::reference, 5000}, {Op::hold, 650, 6500}}},
    {"HoldsFromOneReferenceAddUp",
     {{Op::clock, 5000}, {Op::reference, 5000}, {Op::hold, 100, 1000}, {Op::clock, 5104}, {Op::hold, 100, 960}}},
    {"PassedHoldGivesOne", {{Op::clock, 5000}, {Op::reference, 4000}, {Op::hold, 100, 1}}},
    {"HoldInsideASkippedGroupGivesOne",
     {{Op::clock, 5000}, {Op::reference, 5000}, {Op::skip, 1}, {Op::hold, 300, 1}}},
    {"SeventySecondHoldEndsAtSeventySeconds",
     {{Op::clock, 1000}, {Op::reference, 1000}, {Op::hold, 7000, 70000}, {Op::schedule, 1, 70000, ok},
      {Op::rearm}, {Op::armed, 1, longest_event_ms}, {Op::advance, longest_event_ms}, {Op::fired, 1, 0},
      {Op::rearm}, {Op::armed, 1, 70000 - longest_event_ms}, {Op::advance, 70000 - longest_event_ms},
      {Op::fired, 1, ok}, {Op::count, 0}}},
    {"CancelDropsTheRestOfALongHold",
     {{Op::clock, 1000}, {Op::schedule, 1, 80000, ok}, {Op::rearm}, {Op::cancel, 1}, {Op::schedule, 1, 50, ok},
      {Op::rearm}, {Op::fired, 1, ok}}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Queue, EventQueueTable, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

// A full queue refuses the 100th event and leaves what it holds alone.
TEST_F(EventQueueLimits, FullQueueRefusesAndKeepsItsEvents)
{
    event_queue().clear();
    set_clock(1000);
    // Delays rise with i, so the events are queued in the order scheduled and the first, event 1
    // with 100 ms, is the one armed later.
    for (unsigned i = 0; i < max_events; ++i) ASSERT_TRUE(schedule_event(player, 1 + i % 21, 100 + i));
    const auto before = event_queue().slot;
    // A delay of 1 would go ahead of the others if it were let in, so an accepted event would show
    // in the comparison below.
    EXPECT_FALSE(schedule_event(player, 5, 1));
    EXPECT_EQ(event_queue().slot, before);
    // The array has an element beyond the last usable slot, and it must stay empty even when the
    // queue is full.
    EXPECT_EQ(event_queue().slot[max_events], Event{});
    rearm_events(player);
    EXPECT_EQ(event_queue().armed, (Event{1, 100}));
    // Arming took one event out of the slots, so there is room for one more.
    EXPECT_TRUE(schedule_event(player, 5, 1));
    event_queue().clear();
}

} // namespace
} // namespace player
