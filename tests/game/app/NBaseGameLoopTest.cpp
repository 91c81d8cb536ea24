/*
 * Runs the main loop frame by frame and checks how engine time becomes game steps, when start-up
 * throttling lets time run, when typed text is delivered and how the loop ends. A stepping game
 * logs the length of each game step, and the fixture turns one frame into a record of steps,
 * interpolation and added game time. The engine rate is mostly fixed in the configuration, which
 * makes the time of a frame exact whatever the machine does. Timing expectations begin with the
 * frame that ends throttling, because engine time stands still before it.
 */
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "NInputRecorder.h"
#include "NWindowSub.h"
#include "QELTTextInput.h"
#include "StartupFixture.h"
#include "TestFiles.h"

namespace
{
// Notes the length of every game step it runs and each end of start-up throttling.
class SteppingGame : public StartupGame
{
public:
	// The length is noted before the base class runs the step, so the list holds it as the loop
	// set it.
	void update_game() override
	{
		steps.push_back(stepDelta);
		NBaseGame::update_game();
	}
	void OnStartupThrottlingDisabled() override { ++throttlingEnds; }

	std::vector<float> steps;
	int throttlingEnds = 0;
};

// What one frame did: the steps it ran, the interpolation it left and the game time it added.
struct Frame
{
	std::vector<float> steps;
	float alpha = 0.0f;
	float gameTimeAdded = 0.0f;
};

class LoopGL : public StartupFixture
{
protected:
	// The configuration file has to exist before StartUp, which reads it.
	void Start(const std::string& config)
	{
		WriteUserFile("Config/", "Config.ini", config);
		stepper = new SteppingGame();
		StartUp(stepper);
	}

	// Clears the step log and measures the total game time from before the frame, so the result
	// belongs to this frame alone. The clock is paced last before the frame, since time passing in
	// between would count towards it.
	Frame RunOne()
	{
		if (paced)
			PaceClock();
		stepper->steps.clear();
		const float before = stepper->gameTimeTotal;
		stepper->RunFrame();
		return {stepper->steps, stepper->interpolationAlpha, stepper->gameTimeTotal - before};
	}

	// Frames until start-up throttling lets engine time run; the frame that releases it.
	Frame RunUntilThrottlingEnds()
	{
		// The flag is read again after each frame, so the frame that sets it is the one returned.
		// If throttling had already ended before the call, no frame runs and the test fails. The
		// limit of 1000 frames turns an endless wait into a failure.
		for (int i = 0; i < 1000 && !stepper->throttlingDone; ++i)
		{
			Frame frame = RunOne();
			if (stepper->throttlingDone)
				return frame;
		}
		ADD_FAILURE() << "start-up throttling never ended";
		return {};
	}

	std::string Log() { return ReadBytes(UserFolder() + "Logs/Log.txt"); }

	// Sets the engine clock as if every frame so far had taken 1/64 s, so that the start-up
	// throttling rule, which reads only the clock, sees the same frames on a loaded machine.
	void PaceClock()
	{
		// A duration divided by the seconds per count gives counts. On the third paced frame the
		// last frame lies 1/64 s back and the start 3/64 s back, so the delta and the total time
		// agree on 64 frames a second.
		const uint64_t frame = (uint64_t)(1.0 / 64.0 / gTimer->secondsPerCount);
		const uint64_t now = SDL_GetPerformanceCounter();
		++pacedFrames;
		gTimer->last = now - frame;
		gTimer->start = now - pacedFrames * frame;
	}

	SteppingGame* stepper = nullptr;
	bool paced = false;
	uint64_t pacedFrames = 0;
};

// The step length is checked for each step of the frame. Alpha is the share of a step left over
// with fixed steps, and 1 with variable ones, where no time is left to carry.
struct Expected
{
	int steps;
	float stepLength;
	float alpha;
	float gameTimeAdded;
};

struct TimingCase
{
	const char* name;
	const char* config;
	// Null when the configuration alone sets up the case.
	void (*prepare)(NBaseGame&);
	// From the frame that ends start-up throttling on.
	std::vector<Expected> frames;
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* out)
{
	*out << c.name;
}

class TimingGL : public LoopGL, public testing::WithParamInterface<TimingCase>
{
};
} // namespace

// Rates are binary fractions, so the timing fields hold them exactly.
TEST_P(TimingGL, FramesSplitTheirGameTimeIntoSteps)
{
	const TimingCase& c = GetParam();
	Start(c.config);
	// Runs after start-up and before the first measured frame, so the change already holds while
	// throttling lasts.
	if (c.prepare)
		c.prepare(*stepper);
	for (size_t i = 0; i < c.frames.size(); ++i)
	{
		const Frame frame = i == 0 ? RunUntilThrottlingEnds() : RunOne();
		const Expected& expected = c.frames[i];
		// Fatal, because each frame carries its remainder into the next: after a wrong step count
		// the later rows would mean nothing.
		ASSERT_EQ(frame.steps.size(), (size_t)expected.steps) << "frame " << i;
		for (float length : frame.steps)
			EXPECT_FLOAT_EQ(length, expected.stepLength) << "frame " << i;
		EXPECT_NEAR(frame.alpha, expected.alpha, 1e-4f) << "frame " << i;
		EXPECT_FLOAT_EQ(frame.gameTimeAdded, expected.gameTimeAdded) << "frame " << i;
	}
}

// At 16 frames and 4 steps a second, each frame brings 0.0625 s, a quarter of a 0.25 s step, so
// the fourth one steps and leaves 0. Two frames a second last 0.5 s and are cut to 0.1 s. The
// recorder gets 0.0625 * 60 = 3.75 steps: three run and 0.75 remains. At the huge rate 65536 steps
// would be due and in the stall 128 * 64 = 8192; both stop at the limit with alpha 0, so no
// backlog is carried over, while the game time still counts the full frame.
INSTANTIATE_TEST_SUITE_P(
    Rates, TimingGL,
    testing::Values(
        TimingCase{"FixedGameRateStepsEveryFourthFrame",
                   "FixedEngineFPS: 16\r\nFixedGameFPS: 4\r\n",
                   nullptr,
                   {{0, 0, 0.25f, 0.0625f},
                    {0, 0, 0.5f, 0.0625f},
                    {0, 0, 0.75f, 0.0625f},
                    {1, 0.25f, 0, 0.0625f},
                    {0, 0, 0.25f, 0.0625f}}},
        TimingCase{"LongFramesAreCappedAtTheMinimumRate",
                   "FixedEngineFPS: 2\r\n",
                   nullptr,
                   {{1, 0.1f, 1, 0.1f}, {1, 0.1f, 1, 0.1f}}},
        TimingCase{"AFrameOfExactlyTheCapRunsAsItIs", "FixedEngineFPS: 10\r\n", nullptr, {{1, 0.1f, 1, 0.1f}}},
        TimingCase{"WithoutAFixedRateTheStepIsTheFrame", "FixedEngineFPS: 16\r\n", nullptr, {{1, 0.0625f, 1, 0.0625f}}},
        TimingCase{"PausedFramesRunOneStepOfNoLength",
                   "FixedEngineFPS: 16\r\nFixedGameFPS: 4\r\n",
                   [](NBaseGame& game) { game.ToggleEditMode(); },
                   {{1, 0, 0, 0}, {1, 0, 0, 0}}},
        TimingCase{"SlowMotionScalesTheGameTime",
                   "FixedEngineFPS: 16\r\nFixedGameFPS: 16\r\n",
                   [](NBaseGame& game) { game.slowMotion = 0.5f; },
                   {{0, 0, 0.5f, 0.03125f}, {1, 0.0625f, 0, 0.03125f}}},
        TimingCase{"StoppedSlowMotionRunsFixedStepsOfNoLength",
                   "FixedEngineFPS: 16\r\nFixedGameFPS: 4\r\n",
                   [](NBaseGame& game) { game.slowMotion = 0.0f; },
                   {{1, 0, 0, 0}, {1, 0, 0, 0}}},
        TimingCase{"AnOpenDialogRunsVariableStepsOfNoLength",
                   "FixedEngineFPS: 16\r\n",
                   [](NBaseGame& game) { game.dialogTimeScale = 0.0f; },
                   {{1, 0, 1, 0}}},
        TimingCase{"TheInputRecorderStepsAtSixtyWhateverTheRate",
                   "FixedEngineFPS: 16\r\n",
                   [](NBaseGame&) { NInputRecorder::GetInstance()->ToggleRecording(); },
                   {{3, NBaseGame::RecorderStepDelta, 0.75f, 0.0625f}}},
        TimingCase{"AHugeFixedRateRunsAtMostTheStepLimit",
                   "FixedEngineFPS: 16\r\nFixedGameFPS: 1048576\r\n",
                   nullptr,
                   {{NBaseGame::MaxStepsPerFrame, 1.0f / 1048576.0f, 0, 0.0625f},
                    {NBaseGame::MaxStepsPerFrame, 1.0f / 1048576.0f, 0, 0.0625f}}},
        TimingCase{"AStallWithoutACapRunsAtMostTheStepLimit",
                   "MinGameFPS: 0\r\nFixedGameFPS: 64\r\nFixedEngineFPS: 0.0078125\r\n",
                   nullptr,
                   {{NBaseGame::MaxStepsPerFrame, 0.015625f, 0, 128.0f}}}),
    [](const testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(LoopGL, TheStepLimitIsLoggedOnce)
{
	Start("DoLogging: true\r\nFixedEngineFPS: 16\r\nFixedGameFPS: 1048576\r\n");
	// This frame and the next both have 65536 steps due, so the limit is met at least twice while
	// the line may appear once.
	RunUntilThrottlingEnds();
	RunOne();
	const std::string log = Log();
	const std::string line = "More than 1000 game steps were due in one frame; the game time beyond them is dropped";
	const size_t first = log.find(line);
	EXPECT_NE(first, std::string::npos);
	EXPECT_EQ(log.find(line, first + 1), std::string::npos);
}

TEST_F(LoopGL, RenderTimeInterpolatesWithTheRecorderStep)
{
	Start("FixedEngineFPS: 16\r\n");
	NInputRecorder::GetInstance()->TogglePlayback();
	RunUntilThrottlingEnds();
	// A frame of 1/16 s holds 3.75 recorder steps. Three of them run, and render time leads game
	// time by the remaining 0.75 step.
	EXPECT_NEAR(stepper->renderTime - stepper->gameTime, 0.75f * NBaseGame::RecorderStepDelta, 1e-6f);
	// Without the recorder, and with no fixed game rate in the configuration, the loop goes back
	// to one variable step per frame.
	NInputRecorder::GetInstance()->StopRecordingPlayback();
	RunOne();
	EXPECT_EQ(stepper->renderTime, stepper->gameTime) << "variable steps are not interpolated";
}

TEST_F(LoopGL, EngineTimeStandsStillUntilFramesAreSteady)
{
	Start("DoLogging: true\r\nFixedEngineFPS: 16\r\n");
	// Pacing starts after start-up, so the artificial clock counts just the frames this test runs.
	paced = true;
	const Frame first = RunOne();
	ASSERT_FALSE(stepper->throttlingDone) << "the first frame has no frame rate behind it";
	EXPECT_EQ(stepper->engineDelta, 0.0f);
	EXPECT_EQ(stepper->engineTime, 0.0f);
	EXPECT_EQ(first.steps, std::vector<float>{0.0f}) << "one step of no length";
	RunUntilThrottlingEnds();
	// Sixteenths are exact in binary, so equality holds here. It also proves that none of the
	// throttled frames before added any time.
	EXPECT_EQ(stepper->engineTime, 0.0625f) << "the releasing frame keeps its engine delta";
	EXPECT_EQ(stepper->throttlingEnds, 1);
	RunOne();
	EXPECT_EQ(stepper->engineTime, 0.125f);
	EXPECT_EQ(stepper->throttlingEnds, 1);
	const std::string log = Log();
	const size_t at = log.find("#### Startup throttling threshold reached.\r\n####     True delta: ");
	// Fatal, since the substr below would throw on a position that was not found.
	ASSERT_NE(at, std::string::npos) << log;
	const size_t end = log.find("\r\n", log.find("Average FPS", at));
	const std::string report = log.substr(at, end - at);
	// Report order is delta, absolute time, average rate. The paced frames meet the first and the
	// last, while the absolute time is still short of its threshold, so release does not need all
	// three.
	EXPECT_NE(report.find(" (MET)\r\n####     True absolute: "), std::string::npos) << report;
	EXPECT_NE(report.find(" (not met)\r\n####     Average FPS: "), std::string::npos) << report;
	// The report was cut at the end of the "Average FPS" line, so its last six characters are that
	// line's verdict.
	EXPECT_EQ(report.substr(report.size() - 6), " (MET)") << report;
}

TEST_F(LoopGL, FiveSecondsReleaseEngineTimeWhateverTheFrames)
{
	Start("DoLogging: true\r\n");
	// Start-up began six seconds ago.
	gTimer->start -= (uint64_t)(6.0 / gTimer->secondsPerCount);
	// Pacing stays off, as it would overwrite the start time just moved. The average rate is still
	// 0 in this first frame, so the elapsed time alone must bring the release.
	RunOne();
	EXPECT_TRUE(stepper->throttlingDone);
	EXPECT_GT(stepper->engineTime, 0.0f);
	const std::string log = Log();
	EXPECT_NE(log.find(" (MET)\r\n####     Average FPS: 0.000000 (not met)"), std::string::npos) << log;
}

TEST_F(LoopGL, StepCountsAreAveragedOverTheWholeRing)
{
	Start("FixedEngineFPS: 16\r\nFixedGameFPS: 4\r\n");
	RunUntilThrottlingEnds();
	// Any 32 frames in a row hold 8 that step.
	for (int i = 0; i < 40; ++i)
		RunOne();
	// Eight stepping frames out of 32 give exactly 0.25. Running 40 frames first pushes the
	// start-up frames out of the average.
	EXPECT_EQ(stepper->GetAverageGameSteps(), 0.25f);
	EXPECT_GT(stepper->GetAverageFPS(), 0.0f);
}

namespace
{
// Keeps what it is handed.
class TextReceiver : public QELTTextInput
{
public:
	void EditText(const SDL_TextEditingEvent& event) override { edited.push_back(event.text); }
	void InputText(const SDL_TextInputEvent& event) override { typed.push_back(event.text); }

	std::vector<std::string> edited;
	std::vector<std::string> typed;
};

// Queued as SDL queues it, time stamp included.
void Queue(Uint32 type, Uint32 timestamp, const char* text)
{
	SDL_Event event = {};
	event.type = type;
	// Typed and composed text use different members of the SDL_Event union, each with its own
	// array size.
	if (type == SDL_TEXTINPUT)
	{
		event.text.timestamp = timestamp;
		snprintf(event.text.text, sizeof(event.text.text), "%s", text);
	}
	else
	{
		event.edit.timestamp = timestamp;
		snprintf(event.edit.text, sizeof(event.edit.text), "%s", text);
	}
	// SDL_PushEvent would replace the time stamp with the current tick. Adding through
	// SDL_PeepEvents keeps the given one, which the repeat check depends on. The result is the
	// number of events added.
	ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0), 1) << SDL_GetError();
}
} // namespace

TEST_F(LoopGL, TypedTextReachesTheTopReceiverAfterTheFrameIsDrawn)
{
	StartUp();
	TextReceiver receiver;
	game->AddQELTTextInterface(&receiver);
	struct Typed
	{
		Uint32 timestamp;
		const char* text;
	};
	struct Case
	{
		const char* what;
		std::vector<Typed> events;
		std::vector<std::string> delivered;
	};
	// An event is dropped when both its time stamp and its text equal those of the one before. The
	// first case shares just the stamp and the third just the text, so both keep all their events.
	const std::vector<Case> cases = {
	    {"an input-method commit cut into events of one time stamp",
	     {{100, "\xE6\x97\xA5\xE6\x9C\xAC"}, {100, "\xE8\xAA\x9E"}},
	     {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE8\xAA\x9E"}},
	    {"SDL's repeat of one event", {{200, "x"}, {200, "x"}}, {"x"}},
	    {"the same text typed again", {{300, "x"}, {301, "x"}}, {"x", "x"}},
	};
	for (const Case& c : cases)
	{
		receiver.typed.clear();
		for (const Typed& typed : c.events)
			Queue(SDL_TEXTINPUT, typed.timestamp, typed.text);
		// isRunning polls the SDL queue and holds the typed text back; RunFrame then hands it
		// over.
		ASSERT_TRUE(game->isRunning());
		EXPECT_TRUE(receiver.typed.empty()) << c.what << ": text waits for the frame";
		game->RunFrame();
		EXPECT_EQ(receiver.typed, c.delivered) << c.what;
	}
	Queue(SDL_TEXTEDITING, 400, "k");
	// Called for its polling alone. No frame follows, so the composed text must have been passed
	// on during the poll.
	game->isRunning();
	EXPECT_EQ(receiver.edited, std::vector<std::string>{"k"}) << "text being composed goes at once";
	// The receiver lives on this function's stack while the game belongs to the fixture, so the
	// game must let go of the pointer before the function returns.
	game->RemoveQELTTextInterface(&receiver);
}

namespace
{
struct QuitCase
{
	const char* name;
	void (*request)(NBaseGame& game);
};

void PrintTo(const QuitCase& c, std::ostream* out)
{
	*out << c.name;
}

// Asks to quit in its third frame, and counts its quits.
class QuitOnRequestGame : public StartupGame
{
public:
	// The request is made once, when the counter equals 3. If it has no effect, the loop is
	// stopped after 300 frames, so the test fails and does not hang. That emergency stop calls the
	// base class directly and leaves the quit count alone.
	void update_engine() override
	{
		NBaseGame::update_engine();
		if (++frames == 3)
			request(*this);
		if (frames > 300)
			NBaseGame::QuitGame();
	}
	void QuitGame() override
	{
		++quits;
		NBaseGame::QuitGame();
	}

	// Must be set before the loop starts, as the third frame calls it without a check.
	void (*request)(NBaseGame&) = nullptr;
	int frames = 0;
	int quits = 0;
};

class QuitGL : public StartupFixture, public testing::WithParamInterface<QuitCase>
{
};
} // namespace

TEST_P(QuitGL, TheLoopEndsAtItsNextTestAndTheGameShutsDown)
{
	QuitOnRequestGame* quitting = new QuitOnRequestGame();
	quitting->request = GetParam().request;
	// Returns after the whole life of the application, from start-up to shutdown. The object is
	// still there to be read afterwards.
	Run(quitting);
	// A count of 3 means that no further frame began after the one that asked to quit.
	EXPECT_EQ(quitting->frames, 3);
	EXPECT_EQ(quitting->quits, 1);
	EXPECT_TRUE(NCore::WantsToQuit);
	EXPECT_FALSE(quitting->windowShown);
	EXPECT_EQ(quitting->window, nullptr) << "shut down";
}

// The window close carries the ID of the game's own window, as SDL's real event would. SIGTERM
// ends a process that has no handler for it, so that case also shows that the signal is caught and
// becomes an orderly quit. Each way has to reach QuitGame exactly once.
INSTANTIATE_TEST_SUITE_P(
    Requests, QuitGL,
    testing::Values(QuitCase{"WindowClose",
                             [](NBaseGame& game)
                             {
	                             SDL_Event close = {};
	                             close.type = SDL_WINDOWEVENT;
	                             close.window.event = SDL_WINDOWEVENT_CLOSE;
	                             close.window.windowID = SDL_GetWindowID(game.window->window);
	                             SDL_PushEvent(&close);
                             }},
                    QuitCase{"QuitEvent",
                             [](NBaseGame&)
                             {
	                             SDL_Event quit = {};
	                             quit.type = SDL_QUIT;
	                             SDL_PushEvent(&quit);
                             }},
                    QuitCase{"TerminationSignal", [](NBaseGame&) { raise(SIGTERM); }},
                    QuitCase{"QuitGame", [](NBaseGame& game) { game.QuitGame(); }}),
    [](const testing::TestParamInfo<QuitCase>& info) { return info.param.name; });
