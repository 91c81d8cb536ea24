#include <X11/keysym.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "ControlFixture.h"
#include "NControlGroup.h"
#include "NInputRecorder.h"
#include "NNamedControl.h"
#include "NTickableBase.h"
#include "NTickableManager.h"
#include "TempFolder.h"
#include "XInputWindow.h"

namespace
{
const NHashedString Game("Game");
const char* const Moves[] = {"Up", "Down", "Right", "Left", "Jump"};

// Every game control's value and previous value as bits; the previous values carry the edges.
using Reading = std::vector<uint32_t>;

// Gameplay: an ordinary entry of the game tick list that reads the controls each step.
class GameReader : public NTickableBase
{
public:
	GameReader() : NTickableBase(NTickGroup_Game) {}

	void Tick_CalcUpdate(float, unsigned char) override
	{
		Reading reading;
		for (const NNamedControl* control : NControlConfig::GetInstance()->GetGroup(Game)->controls)
		{
			for (const float* field : {&control->value, &control->previousValue})
			{
				uint32_t bits;
				memcpy(&bits, field, sizeof(bits));
				reading.push_back(bits);
			}
		}
		steps.push_back(reading);
	}
	void Tick_CommitUpdate(float, unsigned char) override {}

	std::vector<Reading> steps;
};

// Real input at given steps of the recording.
struct KeyChange
{
	int step;
	KeySym key;
	bool down;
};
struct PadChange
{
	int step;
	// -1 for the A button.
	int axis;
	int reading;
};

const KeyChange KeyScript[] = {
    {0, XK_j, true},    {4, XK_j, false},   {10, XK_w, true},   {30, XK_d, false},  {31, XK_a, true},
    {45, XK_w, false},  {60, XK_a, false},  {61, XK_j, true},   {62, XK_j, false},  {90, XK_s, true},
    {91, XK_d, true},   {140, XK_s, false}, {141, XK_d, false}, {200, XK_j, true},  {260, XK_j, false},
    {280, XK_w, true},
};
const PadChange PadScript[] = {
    {100, SDL_CONTROLLER_AXIS_LEFTX, 16000}, {110, SDL_CONTROLLER_AXIS_LEFTX, 32767},
    {120, SDL_CONTROLLER_AXIS_LEFTY, -20000}, {150, SDL_CONTROLLER_AXIS_LEFTX, 0},
    {151, SDL_CONTROLLER_AXIS_LEFTY, 0},      {170, -1, 1},
    {175, -1, 0},                             {210, SDL_CONTROLLER_AXIS_LEFTX, -12000},
    {230, SDL_CONTROLLER_AXIS_LEFTX, 0},      {285, SDL_CONTROLLER_AXIS_LEFTY, 9000},
};
const int RecordedSteps = 300;
} // namespace

// A game-like group driven by real keys into a focused window and a virtual controller is
// recorded and played back; every played step must read, bit for bit, as the recorded one.
class InputRecorderXInputGL : public ControlFixture
{
protected:
	void SetUp() override
	{
		ControlFixture::SetUp();
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
		x = std::make_unique<XInputWindow>();
		ASSERT_TRUE(x->Open());
		pad = &Attach(VirtualJoystick::Controller("Pad"));
		StartHandler();
		Group("Menus", false, true, {"Accept"});
		Group("Game", true, false, {"Up", "Down", "Right", "Left", "Jump"});
		ASSERT_NE(registry->RegisterControl2D(Game, NHashedString("Up"), NHashedString("Down"),
		                                      NHashedString("Right"), NHashedString("Left")),
		          nullptr);
		Bind("Menus", "Accept", NDefinedInput::Key(SDL_SCANCODE_RETURN));
		const SDL_Scancode keys[] = {SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_A,
		                             SDL_SCANCODE_J};
		const NDefinedInput sticks[] = {NDefinedInput::Minus(NDefinedInput::Axis_XboxLSY),
		                                NDefinedInput::Plus(NDefinedInput::Axis_XboxLSY),
		                                NDefinedInput::Plus(NDefinedInput::Axis_XboxLSX),
		                                NDefinedInput::Minus(NDefinedInput::Axis_XboxLSX),
		                                NDefinedInput::Pad(SDL_CONTROLLER_BUTTON_A)};
		for (int i = 0; i < 5; ++i)
		{
			Bind("Game", Moves[i], NDefinedInput::Key(keys[i]));
			Bind("Game", Moves[i], sticks[i]);
		}
		// Made before the recorder, so only its priority puts the recorder first.
		reader = std::make_unique<GameReader>();
		recorder = NInputRecorder::GetInstance();
	}

	void TearDown() override
	{
		delete NInputRecorder::Instance;
		reader.reset();
		x.reset();
		ControlFixture::TearDown();
	}

	// A frame of one game step, as the frame loop runs it: the registry's passes, then the game
	// tick list.
	void GameStep()
	{
		Frame();
		NTickableManager* ticks = NTickableManager::GetInstance();
		ticks->Tick_Presort(NTickGroup_Game);
		ticks->Tick_CalcUpdate(Step, NTickGroup_Game);
		ticks->Tick_CommitUpdate(Step, NTickGroup_Game);
	}

	// Records the script, D held from before; answers what gameplay read at each step.
	std::vector<Reading> Record()
	{
		Press(XK_d);
		GameStep();
		GameStep();
		recorder->ToggleRecording();
		reader->steps.clear();
		for (int step = 0; step < RecordedSteps; ++step)
		{
			for (const KeyChange& change : KeyScript)
				if (change.step == step)
					change.down ? Press(change.key) : Release(change.key);
			for (const PadChange& change : PadScript)
				if (change.step == step)
					change.axis < 0 ? pad->SetButton(SDL_CONTROLLER_BUTTON_A, change.reading != 0)
					                : pad->SetAxis(change.axis, change.reading);
			GameStep();
		}
		recorder->ToggleRecording();
		const std::vector<Reading> recorded = reader->steps;
		ReleaseAll();
		return recorded;
	}

	void Press(KeySym key)
	{
		x->PressKey(key);
		held.insert(key);
	}

	void Release(KeySym key)
	{
		x->ReleaseKey(key);
		held.erase(key);
	}

	void ReleaseAll()
	{
		while (!held.empty())
			Release(*held.begin());
		pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
		pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
		pad->SetButton(SDL_CONTROLLER_BUTTON_A, false);
		GameStep();
	}

	// Plays the recording and some steps past its end; compares every step.
	void ExpectPlaybackReads(const std::vector<Reading>& recorded)
	{
		recorder->TogglePlayback();
		ASSERT_EQ(recorder->state, NInputRecorder::State_Playing);
		reader->steps.clear();
		for (int step = 0; step < RecordedSteps + 20; ++step)
			GameStep();
		recorder->TogglePlayback();
		ASSERT_EQ(reader->steps.size(), (size_t)RecordedSteps + 20);
		for (int step = 0; step < RecordedSteps + 20; ++step)
		{
			Reading expected = recorded[std::min(step, RecordedSteps - 1)];
			if (step >= RecordedSteps)
			{
				// Held: each previous value is the value.
				for (size_t i = 0; i < expected.size(); i += 2)
					expected[i + 1] = expected[i];
			}
			ASSERT_EQ(reader->steps[step], expected) << "step " << step;
		}
	}

	std::unique_ptr<XInputWindow> x;
	VirtualJoystick* pad = nullptr;
	std::unique_ptr<GameReader> reader;
	NInputRecorder* recorder = nullptr;
	std::set<KeySym> held;
};

TEST_F(InputRecorderXInputGL, PlaybackReadsAsTheRecordingBitForBitWithAndWithoutLiveInput)
{
	const std::vector<Reading> recorded = Record();
	ASSERT_EQ(recorded.size(), (size_t)RecordedSteps);
	ASSERT_NE(recorded.front(), recorded.back());

	{
		SCOPED_TRACE("no live input");
		ExpectPlaybackReads(recorded);
	}
	{
		SCOPED_TRACE("other input held");
		for (KeySym key : {XK_a, XK_s, XK_j, XK_Return})
			Press(key);
		pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
		GameStep();
		ExpectPlaybackReads(recorded);
		EXPECT_EQ(registry->GetValue(NHashedString("Menus"), NHashedString("Accept")), 1.0f)
		    << "the menus stay live";
		ReleaseAll();
	}
	{
		SCOPED_TRACE("through a file");
		TempFolder folder;
		const std::string path = folder.File("take.nir");
		ASSERT_TRUE(recorder->SaveToDisk(path.c_str()));
		recorder->Clear();
		ASSERT_TRUE(recorder->LoadFromDisk(path.c_str()));
		ExpectPlaybackReads(recorded);
	}
}
