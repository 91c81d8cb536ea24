/*
 * Runs the control registry against a virtual controller and checks what it reports: values,
 * edges, repeats, the primary device, and four directions combined into one 2D control. A test
 * sets buttons or axes on the virtual pad, advances with Frame, or with Poll and Tick where the
 * passes matter separately, and then queries the registry by group and control name. The 2D tests
 * extend the same fixture with a group bound to the d-pad.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "NControl2D.h"
#include "NControlGroup.h"
#include "NNamedControl.h"

namespace
{
constexpr auto Pad = &NDefinedInput::Pad;

const NDefinedInput LeftStickRight = NDefinedInput::Axis(NDefinedInput::Axis_XboxLSX, 1.0f);

const NHashedString FrameGroup("Frame");
const NHashedString StepGroup("Step");
const NHashedString Act("Act");
} // namespace

// The registry ticked over a virtual game controller, as the frame loop ticks it.
class NControlConfigTickTest : public ControlFixture
{
protected:
	void SetUp() override
	{
		ControlFixture::SetUp();
		// The pad is attached before the handler starts, so that the handler can select it, and
		// the default primary device is taken from that selection afterwards.
		pad = &Attach(VirtualJoystick::Controller("Pad"));
		StartHandler();
		registry->SetDefaultPrimaryDevice();
		// The third argument decides the pass that ticks the group: true for pass 1, once per
		// frame, false for pass 2, the game step.
		Group("Frame", false, true, {"Act"});
		Group("Step", false, false, {"Act"});
	}

	// Changes only the virtual device; the registry reports it after the next poll and tick.
	void Press(int button, bool down = true) { pad->SetButton(button, down); }
	NNamedControl* Control(NHashedString group, NHashedString name)
	{
		return registry->GetGroup(group)->FindControl(name);
	}

	VirtualJoystick* pad = nullptr;
};

TEST_F(NControlConfigTickTest, AnAnalogInputReadsAsItIs)
{
	Bind("Frame", "Act", LeftStickRight);
	Bind("Step", "Act", LeftStickRight);
	pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, StickHalf);
	Frame();
	// Exact equality holds because no dead zone or curve alters the half reading. Both groups have
	// it after a single Frame, which therefore runs both passes.
	EXPECT_EQ(registry->GetValue(FrameGroup, Act), 0.5f);
	EXPECT_EQ(registry->GetValue(StepGroup, Act), 0.5f);
}

TEST_F(NControlConfigTickTest, DownIsFromExactlyTheThreshold)
{
	Bind("Frame", "Act", LeftStickRight);
	const struct
	{
		int reading;
		bool down;
	} cases[] = {{StickHalf, true}, {StickBelowHalf, false}, {StickHalf, true}};
	// Each row crosses the threshold, the first one from rest, so every frame has exactly one edge
	// and it matches the new state. A reading of 0.5 against a threshold of 0.5 already counts as
	// down.
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.reading);
		pad->SetAxis(SDL_CONTROLLER_AXIS_LEFTX, c.reading);
		Frame();
		EXPECT_EQ(registry->IsDown(FrameGroup, Act, 0.5f), c.down);
		EXPECT_EQ(registry->IsDownEdge(FrameGroup, Act, 0.5f), c.down);
		EXPECT_EQ(registry->IsUpEdge(FrameGroup, Act, 0.5f), !c.down);
	}
}

TEST_F(NControlConfigTickTest, EachPassTicksItsOwnGroupsAndStepsOfOneFrameShareItsSnapshot)
{
	Bind("Frame", "Act", Pad(SDL_CONTROLLER_BUTTON_A));
	Bind("Step", "Act", Pad(SDL_CONTROLLER_BUTTON_A));
	Press(SDL_CONTROLLER_BUTTON_A);
	// The only poll of this test: the three ticks below all work from this one snapshot.
	Poll(Step);
	registry->Tick(Step, Step, 1);
	EXPECT_TRUE(registry->IsDownEdge(FrameGroup, Act, 0.5f));
	EXPECT_EQ(registry->GetValue(StepGroup, Act), 0.0f) << "not before the game step";
	registry->Tick(Step, Step, 2);
	EXPECT_TRUE(registry->IsDownEdge(FrameGroup, Act, 0.5f)) << "the game pass leaves the frame's group";
	EXPECT_TRUE(registry->IsDownEdge(StepGroup, Act, 0.5f));
	// A second game step of the same frame: the time moves on to 2 * Step without a new poll. The
	// button is still down, but its edge was used up by the first step.
	registry->Tick(Step, 2 * Step, 2);
	EXPECT_TRUE(registry->IsDown(StepGroup, Act, 0.5f));
	EXPECT_FALSE(registry->IsDownEdge(StepGroup, Act, 0.5f)) << "one edge per press, however many steps";
}

TEST_F(NControlConfigTickTest, RepeatingFiresOnPressThenAfterTheDelayThenEveryInterval)
{
	Bind("Frame", "Act", Pad(SDL_CONTROLLER_BUTTON_A));
	Press(SDL_CONTROLLER_BUTTON_A);
	std::vector<int> fired;
	std::vector<int> secondCallerFired;
	for (int tick = 0; tick < 40; ++tick)
	{
		Frame();
		if (registry->IsRepeating(FrameGroup, Act))
			fired.push_back(tick);
		// Asking uses up a timed repeat, so this second query in the same tick misses it. The
		// press itself, at tick 0, is reported to both.
		if (registry->IsRepeating(FrameGroup, Act))
			secondCallerFired.push_back(tick);
	}
	// 0.35 s are passed by tick 23 (0.359 s), each further 0.075 s after five ticks.
	EXPECT_EQ(fired, (std::vector<int>{0, 23, 28, 33, 38}));
	// The tick counts follow from 1/64 s per tick: 22 ticks are 0.344 s, still short of 0.35, and
	// four ticks are 0.0625 s, short of 0.075, so a repeat needs five.
	EXPECT_EQ(secondCallerFired, (std::vector<int>{0})) << "a repeat goes to the first caller of its tick";
	Press(SDL_CONTROLLER_BUTTON_A, false);
	Frame();
	EXPECT_FALSE(registry->IsRepeating(FrameGroup, Act));
	EXPECT_FALSE(registry->IsRepeating(FrameGroup, NHashedString("Missing")));
}

TEST_F(NControlConfigTickTest, PressingAButtonOfANewlySelectedControllerMakesItThePrimaryDevice)
{
	// Started with the controller attached but not selected.
	NInputHandler::DestroyInstance();
	StartHandler(false);
	registry->SetDefaultPrimaryDevice();
	// The pad is attached, but with none selected the default falls to keyboard and mouse.
	ASSERT_EQ(registry->primaryDevice, HLD_KeyboardMouse);
	input->CreateAvailableEnumedJoystick(nullptr, 0);
	ASSERT_TRUE(input->controllerMode);
	Bind("Frame", "Act", Pad(SDL_CONTROLLER_BUTTON_A));
	// The cursor as a keyboard player with a visible mouse has it; a change of device
	// makes the application apply the mouse mode again, which takes it back.
	game->visibleMouse = true;
	game->cursorReleased = true;
	Frame();
	EXPECT_EQ(registry->primaryDevice, HLD_KeyboardMouse) << "selecting is not using";
	EXPECT_TRUE(game->cursorReleased);

	Press(SDL_CONTROLLER_BUTTON_A);
	Frame();
	EXPECT_EQ(registry->primaryDevice, HLD_GameController);
	EXPECT_FALSE(game->cursorReleased) << "the application heard of the change";
	// Set again by hand, so that a second notice of the device change would show by clearing it.
	// Neither holding the button nor releasing it may do so.
	game->cursorReleased = true;
	Frame();
	Press(SDL_CONTROLLER_BUTTON_A, false);
	Frame();
	EXPECT_EQ(registry->primaryDevice, HLD_GameController);
	EXPECT_TRUE(game->cursorReleased) << "told once";
}

TEST_F(NControlConfigTickTest, DefaultPrimaryDeviceIsTheSelectedDevicesFamily)
{
	Attach(VirtualJoystick::Joystick("Stick", 2, 4, 1));
	const struct
	{
		int index;
		EHighLevelDevice device;
	} cases[] = {{-1, HLD_KeyboardMouse}, {0, HLD_GameController}, {1, HLD_Joystick}};
	// Index -1 selects no device, 0 is the fixture's controller and 1 the stick attached above.
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.index);
		// The stick was attached after the handler had started, so the devices are listed anew
		// before one is picked by index.
		input->availableJoysticks = input->EnumJoysticks();
		input->CreateAvailableEnumedJoystick(nullptr, c.index);
		registry->SetDefaultPrimaryDevice();
		EXPECT_EQ(registry->primaryDevice, c.device);
	}
}

// The four d-pad directions as one 2D control of a game-step group.
class NControl2DTest : public NControlConfigTickTest
{
protected:
	void SetUp() override
	{
		NControlConfigTickTest::SetUp();
		Group("Walk", false, false, {"North", "South", "East", "West"});
		// The names go in as north, south, east, west; the group with these controls has to exist
		// first.
		walk =
		    registry->RegisterControl2D(NHashedString("Walk"), NHashedString("North"), NHashedString("South"),
		                                NHashedString("East"), NHashedString("West"));
		ASSERT_NE(walk, nullptr);
		Bind("Walk", "North", Pad(SDL_CONTROLLER_BUTTON_DPAD_UP));
		Bind("Walk", "South", Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
		Bind("Walk", "East", Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
		Bind("Walk", "West", Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
	}

	// Holds exactly the named directions ("NE": north and east) for one frame.
	void Hold(const std::string& directions)
	{
		// A letter that is absent releases its button, so Hold("") lets go of all four. Each call
		// also lets one frame pass, which counts towards a ramp.
		Press(SDL_CONTROLLER_BUTTON_DPAD_UP, directions.find('N') != std::string::npos);
		Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, directions.find('S') != std::string::npos);
		Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, directions.find('E') != std::string::npos);
		Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, directions.find('W') != std::string::npos);
		Frame();
	}

	float Value(const char* direction)
	{
		return registry->GetValue(NHashedString("Walk"), NHashedString(direction));
	}

	NControl2D* walk = nullptr;
};

TEST_F(NControl2DTest, DirectionsShareTheUnitCircle)
{
	// Two directions at right angles get 0.7071 each, since 0.7071² + 0.7071² = 1. Opposites
	// cancel before that scaling: "NSE" leaves east at the full 1, not at 0.7071.
	const float diagonal = std::sqrt(0.5f);
	const struct
	{
		const char* held;
		float north, south, east, west;
	} cases[] = {
	    {"E", 0, 0, 1, 0}, {"SW", 0, diagonal, 0, diagonal}, {"NS", 0, 0, 0, 0}, {"NSE", 0, 0, 1, 0},
	    {"", 0, 0, 0, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.held);
		Hold(c.held);
		EXPECT_NEAR(Value("North"), c.north, 1e-6);
		EXPECT_NEAR(Value("South"), c.south, 1e-6);
		EXPECT_NEAR(Value("East"), c.east, 1e-6);
		EXPECT_NEAR(Value("West"), c.west, 1e-6);
	}
}

TEST_F(NControl2DTest, TurningBackRestartsTheRampAndTurningAsideKeepsIt)
{
	// A ramp from half speed, as a game may give its 2D control.
	walk->rampStartValue = 0.5f;
	walk->rampThreshold = 0.25f;
	const struct
	{
		const char* turn;
		const char* to;
		bool restarts;
	} cases[] = {{"W", "West", true}, {"N", "North", false}, {"SE", "South", false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.turn);
		// Letting go for a frame drops the ramp the previous row built up, so east starts at 0.5
		// again.
		Hold("");
		Hold("E");
		EXPECT_EQ(Value("East"), 0.5f);
		for (int tick = 0; tick < 64; ++tick)
			Hold("E");
		// The turning frame has to exceed this value strictly, so the ramp must still be climbing
		// after these 65 frames.
		const float before = Value("East");
		ASSERT_GT(before, 0.75f);
		Hold(c.turn);
		// Undoes the diagonal scaling to compare ramp speeds: a south reading of 0.6 under "SE"
		// means 0.6 / 0.7071 = 0.849. For a single letter, turn[1] is the terminating zero and the
		// divisor is 1.
		const float after = Value(c.to) / (c.turn[1] ? std::sqrt(0.5f) : 1.0f);
		if (c.restarts)
			EXPECT_EQ(after, 0.5f);
		else
			EXPECT_GT(after, before);
	}
}

TEST_F(NControl2DTest, AGroupLackingOneOfTheFourLeavesTheControlsAlone)
{
	// This group has neither "Gone" nor "West". Registering still returns an object, but north and
	// east are not combined.
	Group("Loose", false, false, {"North", "East"});
	ASSERT_NE(registry->RegisterControl2D(NHashedString("Loose"), NHashedString("North"),
	                                      NHashedString("Gone"), NHashedString("East"),
	                                      NHashedString("West")),
	          nullptr);
	Bind("Loose", "North", Pad(SDL_CONTROLLER_BUTTON_DPAD_UP));
	Bind("Loose", "East", Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
	// Both groups bind the same d-pad buttons, so one press drives both: the loose controls read 1
	// each, where the complete set reads 0.7071.
	Hold("NE");
	EXPECT_EQ(registry->GetValue(NHashedString("Loose"), NHashedString("North")), 1.0f);
	EXPECT_EQ(registry->GetValue(NHashedString("Loose"), NHashedString("East")), 1.0f);
	EXPECT_NEAR(Value("North"), std::sqrt(0.5f), 1e-6) << "the complete 2D control still works";
}
