/*
 * Drives the input recorder step by step through the fixture and checks what it records and what
 * it plays back. Most tests hold control values, run steps, then compare the event list or the
 * controls' readings with what was expected. An event is due when a recorded control's value
 * changes, and playback writes those values over live input. The tests also fix which steps count:
 * game steps with a length, or steps a dialog holds, but not render ticks or paused steps.
 */
#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include "NBaseGame.h"
#include "NNamedControl.h"
#include "RecorderFixture.h"

// Found beside RecEvent by argument-dependent lookup.
static bool operator==(const RecEvent& a, const RecEvent& b)
{
	// Values are compared as bits, so 0 and -0 differ and a NaN equals itself, neither of which
	// holds for float comparison.
	return a.channel == b.channel && a.frame == b.frame && memcmp(&a.value, &b.value, 4) == 0;
}

// GoogleTest calls this to print an event when a comparison fails.
static void PrintTo(const RecEvent& event, std::ostream* out)
{
	*out << "{channel " << event.channel << ", value " << event.value << ", step " << event.frame << "}";
}

namespace
{
std::vector<RecEvent> Events(const NInputRecorder& recorder)
{
	return std::vector<RecEvent>(recorder.events.begin(), recorder.events.end());
}
} // namespace

using NInputRecorderTest = RecorderFixture;

TEST_F(NInputRecorderTest, ChannelsCoverEveryGroupButTheFourLiveOnesInRegistrationOrder)
{
	recorder->ToggleRecording();
	ASSERT_EQ(recorder->channels.count, 4u);
	// Pairs of group and control index. The fixture's groups 0, 2, 3 and 4 are the live ones,
	// which leaves Play at 1 and GameTimeSubs at 5. Channels 0 to 3 are therefore Jump, Run, Aim
	// and Skip, the numbering the events in the other tests use.
	const int expected[][2] = {{1, 0}, {1, 1}, {1, 2}, {5, 0}};
	for (unsigned int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(recorder->channels[i].groupIndex, expected[i][0]) << i;
		EXPECT_EQ(recorder->channels[i].controlIndex, expected[i][1]) << i;
	}
}

TEST_F(NInputRecorderTest, AHeldControlGivesOneEventAtItsFirstStepAndOneWhenReleased)
{
	recorder->ToggleRecording();
	Step();
	Step();
	Hold("Play", "Run", 1.0f);
	// Run is down for steps 2 to 11, so its release falls on step 12, and the step after that
	// brings the count to 14. Controls at rest from the start give no event.
	for (int i = 0; i < 10; ++i)
		Step();
	Hold("Play", "Run", 0.0f);
	Step();
	Step();
	EXPECT_EQ(Events(*recorder), (std::vector<RecEvent>{{1, 1.0f, 2}, {1, 0.0f, 12}}));
	EXPECT_EQ(recorder->frame, 14);
}

// Each step is compared bit for bit, -0 and values the registry never made included.
TEST_F(NInputRecorderTest, PlaybackImposesEveryRecordedValueStepForStepAndHoldsTheLastOnes)
{
	const struct
	{
		float jump, run, aim, skip;
	} steps[] = {
	    {0.0f, 0.0f, 0.0f, 0.0f},   {1.0f, 0.0f, 0.25f, 0.0f}, {1.0f, 0.5f, -0.0f, 0.0f},
	    {1.5f, 0.5f, -0.75f, 1.0f}, {0.0f, 0.5f, NAN, 1.0f},   {0.0f, 1e-30f, 0.0f, 0.0f},
	    {1.0f, 1e-30f, 0.0f, 0.0f},
	};
	recorder->ToggleRecording();
	std::vector<std::vector<Reading>> recorded;
	for (const auto& s : steps)
	{
		Hold("Play", "Jump", s.jump);
		Hold("Play", "Run", s.run);
		Hold("Play", "Aim", s.aim);
		Hold("GameTimeSubs", "Skip", s.skip);
		Step();
		recorded.push_back(Readings());
	}
	recorder->TogglePlayback();
	ASSERT_EQ(recorder->state, NInputRecorder::State_Playing);
	// Live input to every control, recorded or not, meanwhile.
	for (const char* name : {"Jump", "Run", "Aim"})
		Hold("Play", name, 0.125f);
	// 0.125 occurs nowhere in the table, so live input that leaks through cannot pass for a
	// recorded value.
	Hold("GameTimeSubs", "Skip", 0.125f);
	Hold("General", "Pause", 1.0f);
	Hold("Menus", "Accept", 0.5f);
	// Five steps run past the end of the recording. There the last values stay imposed and each
	// previous value equals the current one, so no control shows an edge.
	for (size_t i = 0; i < std::size(steps) + 5; ++i)
	{
		SCOPED_TRACE(i);
		Step();
		if (i < std::size(steps))
		{
			EXPECT_EQ(Readings(), recorded[i]);
		}
		else
		{
			for (size_t c = 0; c < 4; ++c)
			{
				EXPECT_EQ(Readings()[c].value, recorded.back()[c].value) << c;
				EXPECT_EQ(Readings()[c].previous, recorded.back()[c].value) << c;
			}
		}
		EXPECT_EQ(Control("General", "Pause")->value, 1.0f) << "excluded groups stay live";
		EXPECT_EQ(Control("Menus", "Accept")->value, 0.5f);
	}
}

// Whatever is held as either begins, the played steps read, edges included, as the recorded.
TEST_F(NInputRecorderTest, AControlHeldAcrossTheStartReplaysWithTheSameEdges)
{
	// The previous value has to match too, because edges depend on it. In the first case the
	// recorded step reads 1 after 1, with no press; playback begins with the control at 0, so
	// imposing the value alone would read 1 after 0, a press that was never recorded.
	const struct
	{
		const char* name;
		float beforeRecording, atRecording, beforePlayback;
	} cases[] = {
	    {"held from before the recording", 1.0f, 1.0f, 0.0f},
	    {"released at the recording's first step", 1.0f, 0.0f, 0.0f},
	    {"pressed at the recording's first step", 0.0f, 1.0f, 0.0f},
	    {"held into the playback only", 0.0f, 0.0f, 1.0f},
	    {"held before both", 0.75f, 0.75f, 0.75f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Also ends the playback left running by the case before, so that each case starts idle.
		recorder->Clear();
		Hold("Play", "Jump", c.beforeRecording);
		Step();
		recorder->ToggleRecording();
		Hold("Play", "Jump", c.atRecording);
		Step();
		const std::vector<Reading> recorded = Readings();
		const bool recordedEdge = Control("Play", "Jump")->IsDownEdge(0.5f);
		// The step in between puts Jump at 0, so nothing of the recorded state is left in the
		// control when beforePlayback is applied.
		Hold("Play", "Jump", 0.0f);
		Step();
		Hold("Play", "Jump", c.beforePlayback);
		Step();
		recorder->TogglePlayback();
		Step();
		EXPECT_EQ(Readings(), recorded);
		EXPECT_EQ(Control("Play", "Jump")->IsDownEdge(0.5f), recordedEdge);
	}
}

TEST_F(NInputRecorderTest, ANewRecordingReplacesTheLastOne)
{
	recorder->ToggleRecording();
	Hold("Play", "Jump", 1.0f);
	Step();
	Step();
	Hold("Play", "Jump", 0.0f);
	Step();
	recorder->ToggleRecording();
	// Held while idle, this reaches the control only at the next step, which is step 0 of the
	// second recording. Step numbers start over, so the release is at step 1.
	Hold("Play", "Aim", 0.5f);
	recorder->ToggleRecording();
	Step();
	Hold("Play", "Aim", 0.0f);
	Step();
	recorder->ToggleRecording();
	EXPECT_EQ(Events(*recorder), (std::vector<RecEvent>{{2, 0.5f, 0}, {2, 0.0f, 1}}));
	recorder->TogglePlayback();
	Step();
	EXPECT_EQ(Control("Play", "Jump")->value, 0.0f) << "nothing of the first recording plays";
	EXPECT_EQ(Control("Play", "Aim")->value, 0.5f);
}

// Each row acts on the state the row before left.
TEST_F(NInputRecorderTest, TogglesStopTheOtherActivityAndStopsKeepTheEvents)
{
	Hold("Play", "Jump", 1.0f);
	// The last four numbers are the expected state (0 idle, 1 recording, 2 playing), frame,
	// channel count and event count. Stopping drops the channels and the frame but keeps the
	// events; only clearing empties them. Jump is held at 1 throughout, so the second recording
	// also comes to a single event.
	const struct
	{
		const char* action;
		void (NInputRecorder::*act)();
		int steps;
		int state;
		int frame;
		unsigned int channels;
		unsigned int events;
	} rows[] = {
	    {"record", &NInputRecorder::ToggleRecording, 3, 1, 3, 4, 1},
	    {"play while recording", &NInputRecorder::TogglePlayback, 2, 2, 2, 4, 1},
	    {"stop playing", &NInputRecorder::TogglePlayback, 0, 0, 0, 0, 1},
	    {"idle steps", &NInputRecorder::StopRecordingPlayback, 2, 0, 0, 0, 1},
	    {"play", &NInputRecorder::TogglePlayback, 1, 2, 1, 4, 1},
	    {"record while playing", &NInputRecorder::ToggleRecording, 1, 1, 1, 4, 1},
	    {"stop", &NInputRecorder::StopRecordingPlayback, 0, 0, 0, 0, 1},
	    {"play again", &NInputRecorder::TogglePlayback, 1, 2, 1, 4, 1},
	    {"clear", &NInputRecorder::Clear, 0, 0, 0, 0, 0},
	};
	NInputRecorder& acted = *recorder;
	for (const auto& row : rows)
	{
		SCOPED_TRACE(row.action);
		(acted.*row.act)();
		for (int i = 0; i < row.steps; ++i)
			Step();
		EXPECT_EQ(recorder->state, row.state);
		EXPECT_EQ(recorder->frame, row.frame);
		EXPECT_EQ(recorder->channels.count, row.channels);
		EXPECT_EQ(recorder->events.count, row.events);
	}
}

TEST_F(NInputRecorderTest, RenderTicksNeitherRecordNorPlay)
{
	recorder->ToggleRecording();
	Hold("Play", "Jump", 1.0f);
	Step();
	recorder->Tick_CalcUpdate(1.0f / 64.0f, NTickGroup_Render);
	recorder->Tick_CommitUpdate(1.0f / 64.0f, NTickGroup_Render);
	EXPECT_EQ(recorder->frame, 1);
	EXPECT_EQ(recorder->events.count, 1u);
	recorder->TogglePlayback();
	// Set directly on the control, since a game step would advance the playback. The recorded 1
	// must not replace it during a render tick.
	Control("Play", "Jump")->value = 0.25f;
	recorder->Tick_CalcUpdate(1.0f / 64.0f, NTickGroup_Render);
	EXPECT_EQ(recorder->frame, 0);
	EXPECT_EQ(Control("Play", "Jump")->value, 0.25f);
	EXPECT_EQ(recorder->GetPriority(), -10000) << "before ordinary entries of the game list";
}

// Start-up throttling and pauses give steps of no length; counting them would tie playback to
// the wall clock.
TEST_F(NInputRecorderTest, StepsOfNoLengthAreNeitherRecordedNorPlayed)
{
	recorder->ToggleRecording();
	Step(0.0f);
	Hold("Play", "Run", 1.0f);
	Step();
	Step(0.0f);
	Hold("Play", "Run", 0.0f);
	Step();
	// Four steps were run but the two of no length are skipped, so the press is at step 0 and the
	// release at step 1.
	EXPECT_EQ(Events(*recorder), (std::vector<RecEvent>{{1, 1.0f, 0}, {1, 0.0f, 1}}));
	EXPECT_EQ(recorder->frame, 2);

	recorder->TogglePlayback();
	Step(0.0f);
	EXPECT_EQ(recorder->frame, 0);
	EXPECT_EQ(Control("Play", "Run")->value, 0.0f) << "nothing imposed";
	Step();
	EXPECT_EQ(Control("Play", "Run")->value, 1.0f) << "the first recorded step";
	Step(0.0f);
	Step();
	EXPECT_EQ(Control("Play", "Run")->value, 0.0f) << "the second recorded step";
	EXPECT_EQ(recorder->frame, 2);
}

// While a dialog holds game time its steps have no length, yet the player reads its keys in them:
// they are recorded and played, unless the game is paused as well.
TEST_F(NInputRecorderTest, StepsHeldByADialogAreRecordedAndPlayedButNotWhilePaused)
{
	NBaseGame game;
	NCore* saved = NCore::Instance;
	// The recorder is to see this game's time scale and console. It is a local, so the saved
	// instance must be put back before the test returns.
	NCore::Instance = &game;
	game.engineDelta = 1.0f / 64.0f;
	game.dialogTimeScale = 0.0f;
	recorder->ToggleRecording();
	Hold("Play", "Run", 1.0f);
	Step(0.0f);
	game.console.isOpen = true;
	Hold("Play", "Run", 0.0f);
	Step(0.0f);
	game.console.isOpen = false;
	Step(0.0f);
	// Run already dropped in the paused step, so by the next counted step its own previous value
	// is 0 as well. The release is still expected at step 1, which means changes must be measured
	// against the last value recorded and not against the control's previous value.
	EXPECT_EQ(Events(*recorder), (std::vector<RecEvent>{{1, 1.0f, 0}, {1, 0.0f, 1}}));
	EXPECT_EQ(recorder->frame, 2) << "the paused step is not counted";
	game.dialogTimeScale = 1.0f;
	recorder->TogglePlayback();
	Step(0.0f);
	EXPECT_EQ(recorder->frame, 0) << "a step of no length without a dialog";
	game.dialogTimeScale = 0.0f;
	Step(0.0f);
	EXPECT_EQ(Control("Play", "Run")->value, 1.0f) << "the first recorded step";
	NCore::Instance = saved;
}

// Files made against other groups, or damaged, name channels there are not.
TEST_F(NInputRecorderTest, EventsOfChannelsThatDoNotExistAreNeverApplied)
{
	// Valid channels are 0 to 3, so -1 and 4 lie just outside either end. The valid event comes
	// after them and must still be applied: a bad channel is passed over and does not end the
	// playback.
	recorder->events.push(RecEvent{-1, 1.0f, 0});
	recorder->events.push(RecEvent{4, 1.0f, 0});
	recorder->events.push(RecEvent{3, 0.5f, 1});
	recorder->events.push(RecEvent{1 << 30, 1.0f, 1});
	recorder->TogglePlayback();
	Hold("General", "Pause", 0.75f);
	for (int i = 0; i < 3; ++i)
		Step();
	EXPECT_EQ(Control("General", "Pause")->value, 0.75f);
	EXPECT_EQ(Control("GameTimeSubs", "Skip")->value, 0.5f);
	EXPECT_EQ(Control("Play", "Jump")->value, 0.0f);
}
