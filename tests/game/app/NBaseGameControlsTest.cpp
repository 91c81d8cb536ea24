/*
 * Checks the engine's control groups, default bindings and binding file at two levels.
 * EngineControls fills a registry without starting the application and compares groups and inputs
 * as text. The GL fixtures start a whole application instead: some tests send it real X input and
 * run a frame so that the registry takes it in, others compare the per-user file with what
 * start-up reads and shut-down writes.
 */
#include <SDL.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ControlFixture.h"
#include "NControlGroup.h"
#include "NFileHelpers.h"
#include "NNamedControl.h"
#include "StartupFixture.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "XInputWindow.h"

namespace
{
// The engine's own groups, controls and defaults in a fresh registry.
class EngineControls : public ControlFixture
{
protected:
	void SetUp() override
	{
		ControlFixture::SetUp();
		// Naming NBaseGame in the call bypasses virtual dispatch, so the defaults are the engine's
		// own even if the fixture's game class overrides the method.
		game->defaults = [this] { game->NBaseGame::SetUpDefaultControlBindings(); };
		game->CreateControls();
	}

	// What the log printed while the call ran.
	std::string Logged(const std::function<void()>& call)
	{
		// Logging is on only around the call and is read back from stdout, so the result holds
		// that call's output. gtest allows one stdout capturer at a time, so the call must not
		// capture stdout itself.
		game->DoLoggingPref = true;
		testing::internal::CaptureStdout();
		call();
		game->DoLoggingPref = false;
		return testing::internal::GetCapturedStdout();
	}
};
} // namespace

TEST_F(EngineControls, FiveGroupsWithTheirFlagsAndControlsInOrder)
{
	struct Expected
	{
		const char* name;
		bool blockable, clearable, engineTick, hidden;
		// Hidden controls starred.
		const char* controls;
	};
	const Expected groups[] = {
	    {"General", true, false, true, false, "Pause"},
	    {"Utility", false, true, true, false, "OpenConsole, *Screenshot, *DeviceRecognition"},
	    {"Menus", false, false, true, false,
	     "NavUp, NavDown, NavLeft, NavRight, NavNext, Accept, Cancel, Click, PrevTab, NextTab, PageUp, "
	     "PageDown"},
	    {"VisOnly", false, false, true, true, "*PressStart"},
	    {"GameTimeSubs", false, false, false, true, "*Accept, *Cancel, *Click"},
	};
	// The count is checked before the loop, so a sixth group fails here although the loop would
	// never look at it.
	ASSERT_EQ(registry->GetNumGroups(), 5);
	for (int i = 0; i < 5; ++i)
	{
		const Expected& e = groups[i];
		SCOPED_TRACE(e.name);
		// The group is found by name and its index is then compared with the table row, which pins
		// the order of registration as well as the presence of the group.
		const NControlGroup* group = registry->GetGroup(NHashedString(e.name));
		ASSERT_NE(group, nullptr);
		EXPECT_EQ(registry->FindGroupIndex(group->name), i);
		// Names are spelled as the process first interned them ("screenshot" is also a command).
		EXPECT_STRCASEEQ(group->name.getString(), e.name);
		EXPECT_EQ(group->blockable, e.blockable);
		EXPECT_EQ(group->clearable, e.clearable);
		EXPECT_EQ(group->engineTick, e.engineTick);
		EXPECT_EQ(group->hidden, e.hidden);
		// One text covers names, order and hidden flags together. For Utility it becomes
		// "OpenConsole, *Screenshot, *DeviceRecognition".
		std::string controls;
		for (const NNamedControl* control : group->controls)
			controls += (controls.empty() ? "" : ", ") + std::string(control->hidden ? "*" : "") +
			            control->name.getString();
		EXPECT_STRCASEEQ(controls.c_str(), e.controls);
	}
	// VisOnly and GameTimeSubs are hidden, which leaves General, Utility and Menus: 5 - 2 = 3.
	EXPECT_EQ(registry->GetNumVisibleGroups(), 3);
}

// The order within a control is the order prompts choose from, so it is part of the defaults.
TEST_F(EngineControls, TheDefaultsGiveEachControlItsInputsInOrder)
{
	// Accept, Cancel and Click exist in both Menus and GameTimeSubs with equal inputs, so one
	// string serves both rows and the table cannot let the two groups drift apart.
	const std::string accept = "key 40, key 88, pad 0, pad 6, joy 1, joy 9";
	const std::string cancel = "key 41, pad 1, joy 2";
	const std::string click = "mouse 0, mouse 1, mouse 2";
	const struct
	{
		const char* group;
		const char* control;
		std::string inputs;
	} controls[] = {
	    {"General", "Pause", "key 41, pad 6, joy 9"},
	    {"Utility", "OpenConsole", "key 53, key 148"},
	    {"Utility", "Screenshot", "key 70, key 86, key 69"},
	    // Mouse, both sticks, then the joystick's position, velocity and acceleration axes, their
	    // rotations and the hat, each way.
	    {"Utility", "DeviceRecognition",
	     "axis 1+, axis 1-, axis 2+, axis 2-, axis 34+, axis 34-, axis 35+, axis 35-, axis 36+, axis 36-, "
	     "axis 37+, axis 37-, axis 4+, axis 4-, axis 5+, axis 5-, axis 11+, axis 11-, axis 12+, axis 12-, "
	     "axis 18+, axis 18-, axis 19+, axis 19-, axis 7+, axis 7-, axis 8+, axis 8-, axis 14+, axis 14-, "
	     "axis 15+, axis 15-, axis 21+, axis 21-, axis 22+, axis 22-, axis 32+, axis 32-, axis 33+, axis "
	     "33-"},
	    {"Menus", "NavUp", "key 26, key 82, key 96, pad 11, axis 35+, axis 33+, axis 5-"},
	    {"Menus", "NavDown", "key 22, key 81, key 90, pad 12, axis 35-, axis 33-, axis 5+"},
	    {"Menus", "NavLeft", "key 4, key 80, key 92, pad 13, axis 34-, axis 32-, axis 4-"},
	    {"Menus", "NavRight", "key 7, key 79, key 94, pad 14, axis 34+, axis 32+, axis 4+"},
	    {"Menus", "NavNext", "key 43"},
	    {"Menus", "Accept", accept},
	    {"Menus", "Cancel", cancel},
	    {"Menus", "Click", click},
	    {"Menus", "PrevTab", "key 20, pad 9, joy 4"},
	    {"Menus", "NextTab", "key 8, pad 10, joy 5"},
	    {"Menus", "PageUp", "key 75, axis 38+, joy 6"},
	    {"Menus", "PageDown", "key 78, axis 39+, joy 7"},
	    {"VisOnly", "PressStart", "key 40, pad 6, joy 9"},
	    {"GameTimeSubs", "Accept", accept},
	    {"GameTimeSubs", "Cancel", cancel},
	    {"GameTimeSubs", "Click", click},
	};
	// The reset has to go through the hook installed in SetUp. The defaults log their own name, so
	// finding that name in the output shows that they ran.
	EXPECT_NE(Logged([&] { registry->ResetToDefaults(); }).find(": SetUpDefaultControlBindings"),
	          std::string::npos);
	int bound = 0;
	for (const auto& c : controls)
	{
		EXPECT_EQ(Inputs(c.group, c.control), c.inputs) << c.group << "/" << c.control;
		bound += (int)registry->GetControl(NHashedString(c.group), NHashedString(c.control))->count;
	}
	// General and Utility bind 48 inputs, Menus 53, VisOnly 3 and GameTimeSubs 12, which makes
	// 116. Adding or removing a default means changing this total along with its row.
	EXPECT_EQ(bound, 116);
	// Counting what is registered catches a control that has no row above, which the loop over the
	// table cannot notice. The groups hold 1 + 3 + 12 + 1 + 3 = 20 controls.
	int registered = 0;
	for (const NControlGroup* group : registry->groups)
		registered += (int)group->controls.count;
	EXPECT_EQ(registered, (int)(sizeof(controls) / sizeof(controls[0]))) << "every control is listed";
}

TEST_F(EngineControls, PromptsShowTheFirstDefaultOfTheFamilyInUse)
{
	registry->ResetToDefaults();
	// The first input in a control's list that belongs to the family in use is the one shown.
	// NavUp lists key 26, key 82, key 96, pad 11, axis 35+, axis 33+, axis 5-, so a controller
	// gets pad 11, while a joystick passes over axis 35+ and gets axis 33+. The family may also
	// offer an axis before a button, as PageUp does with axis 38+ for the controller.
	const struct
	{
		EHighLevelDevice device;
		const char* navUp;
		const char* pause;
		const char* pageUp;
	} families[] = {
	    {HLD_KeyboardMouse, "key 26", "key 41", "key 75"},
	    {HLD_GameController, "pad 11", "pad 6", "axis 38+"},
	    {HLD_Joystick, "axis 33+", "joy 9", "joy 6"},
	};
	for (const auto& f : families)
	{
		registry->primaryDevice = f.device;
		EXPECT_EQ(Describe(registry->GetBestInputForControl(NHashedString("Menus"), NHashedString("NavUp"))),
		          f.navUp)
		    << f.device;
		EXPECT_EQ(
		    Describe(registry->GetBestInputForControl(NHashedString("General"), NHashedString("Pause"))),
		    f.pause)
		    << f.device;
		EXPECT_EQ(Describe(registry->GetBestInputForControl(NHashedString("Menus"), NHashedString("PageUp"))),
		          f.pageUp)
		    << f.device;
	}
}

// A per-user path longer than its buffer is refused: the bindings are the defaults, and no file
// of the bare name is read or written in the working folder instead.
TEST_F(EngineControls, APerUserPathTooLongLeavesTheDefaultsAndTouchesNoFile)
{
	game->userFolder = std::string(240, 'n');
	TempFolder working;
	// With a null buffer and size 0, glibc's getcwd allocates the result, which is why it is
	// released with free further down.
	char* before = getcwd(nullptr, 0);
	ASSERT_EQ(chdir(working.Path().c_str()), 0);
	// This decoy has the bare file name, so falling back to a relative path would either read
	// these four bytes or overwrite them, and the checks below would show it.
	WriteBytes("ControlBindings.bnd", "xbnd");
	const std::string log = Logged([&] { game->LoadControlBindings(); });
	// The old folder is restored before the later ASSERT can leave the test, because the working
	// folder belongs to the whole process and later tests depend on it.
	EXPECT_EQ(chdir(before), 0);
	free(before);
	EXPECT_NE(log.find("too long"), std::string::npos) << log;
	EXPECT_EQ(FolderNames(working.Path()), std::vector<std::string>{"ControlBindings.bnd"});
	EXPECT_EQ(ReadBytes(working.File("ControlBindings.bnd")), "xbnd")
	    << "not read as the bindings, nor replaced";
	EXPECT_EQ(Inputs("Menus", "NavUp"), "key 26, key 82, key 96, pad 11, axis 35+, axis 33+, axis 5-");
	EXPECT_EQ(Inputs("General", "Pause"), "key 41, pad 6, joy 9");
	// SDL_GetPrefPath creates the folder if it does not exist, so its existence proves nothing and
	// only its contents are compared. The returned string belongs to the caller and is freed with
	// SDL_free.
	char* perUser = SDL_GetPrefPath(game->GetPublisherName(), game->userFolder.c_str());
	ASSERT_NE(perUser, nullptr);
	EXPECT_EQ(FolderNames(perUser), std::vector<std::string>{}) << "no Config folder";
	SDL_free(perUser);
}

namespace
{
// Counts the pause menus the engine's hotkey asks for.
class PausingGame : public StartupGame
{
public:
	NGameMenu* GetPauseMenu() override
	{
		++pauseMenus;
		return nullptr;
	}

	int pauseMenus = 0;
};

// The started application's bindings, read through real presses from the X server.
class EngineControlsGL : public StartupFixture
{
protected:
	void SetUp() override
	{
		pausing = new PausingGame();
		StartUp(pausing);
		pausing->UnlockCursor();
		// A fatal failure in SetUp makes gtest skip the test body, so no test sends presses over a
		// connection that did not open.
		ASSERT_TRUE(x.Open());
		pausing->RunFrame();
	}

	// Reads the registry's state as of the last frame, so the tests run a frame between a press or
	// release and this query.
	bool Down(const char* group, const char* control)
	{
		return NControlConfig::GetInstance()->IsDown(NHashedString(group), NHashedString(control), 0.5f);
	}

	PausingGame* pausing = nullptr;
	XInputWindow x;
};
} // namespace

TEST_F(EngineControlsGL, TheFirstStartWritesTheDefaults)
{
	const std::string path = UserFolder() + "Config/ControlBindings.bnd";
	ASSERT_TRUE(FileExists(path.c_str()));
	// The bytes are kept before the registry saves over the same path. Equal contents afterwards
	// mean that start-up wrote the same bindings the registry holds now.
	const std::string written = ReadBytes(path);
	NControlConfig* registry = NControlConfig::GetInstance();
	ASSERT_TRUE(registry->SaveControlFile(path.c_str()));
	EXPECT_EQ(ReadBytes(path), written) << "the registry's state at start-up: the defaults";
	// The explicit length keeps the zero bytes, at the first of which a plain C string would end.
	// The 16 bytes are a tag, the version 3, a second tag and the number of groups, 5, with both
	// numbers stored low byte first.
	EXPECT_EQ(written.substr(0, 16), std::string("xbnd\x03\0\0\0qelt\x05\0\0\0", 16));
}

TEST_F(EngineControlsGL, EscapePausesTheGameAndCancelsInMenus)
{
	// Escape is key 41, bound to Pause in General and to Cancel in Menus, so a single press has to
	// show in both groups.
	x.PressKey(XK_Escape);
	pausing->RunFrame();
	EXPECT_EQ(pausing->pauseMenus, 1);
	EXPECT_TRUE(Down("General", "Pause"));
	EXPECT_TRUE(Down("Menus", "Cancel"));
	EXPECT_FALSE(Down("Menus", "Accept"));
	x.ReleaseKey(XK_Escape);
	pausing->RunFrame();
	EXPECT_FALSE(Down("Menus", "Cancel"));
	// The count is still 1 after the release, so the menu is asked for by the press alone.
	EXPECT_EQ(pausing->pauseMenus, 1);
}

TEST_F(EngineControlsGL, TheLeftAndMiddleButtonsClickAndTheRightDoesNot)
{
	// These are X button numbers, which start at 1 with the left button, and not the mouse codes
	// used in the binding table.
	const struct
	{
		unsigned int button;
		const char* name;
		bool clicks;
	} buttons[] = {{1, "left", true}, {2, "middle", true}, {3, "right", false}};
	for (const auto& b : buttons)
	{
		x.PressButton(b.button);
		pausing->RunFrame();
		EXPECT_EQ(Down("Menus", "Click"), b.clicks) << b.name;
		// Releasing the button and running a frame before the next press keeps a click that is
		// still held from being credited to the next button.
		x.ReleaseButton(b.button);
		pausing->RunFrame();
		EXPECT_FALSE(Down("Menus", "Click")) << b.name;
	}
}

namespace
{
// Binds Pause to F1 in its first frame, then quits.
class RebindingGame : public StartupGame
{
public:
	void update_engine() override
	{
		NBaseGame::update_engine();
		// More frames may run before the quit event is handled, so the flag keeps the binding and
		// the event to one each.
		if (!rebound)
		{
			NControlConfig* registry = NControlConfig::GetInstance();
			registry->AddInputForControl(NHashedString("General"), NHashedString("Pause"),
			                             NDefinedInput::Button(NDefinedInput::Button_Key, SDL_SCANCODE_F1));
			rebound = true;
			// Quitting through the event queue ends the run in the regular way, so shut-down gets
			// to save the new binding.
			SDL_Event quit = {};
			quit.type = SDL_QUIT;
			SDL_PushEvent(&quit);
		}
	}

	bool rebound = false;
};

// A start-up that cannot open its window stops before the controls exist; the run ends at once.
class WindowlessGame : public StartupGame
{
public:
	void setupWindow() override {}
	bool isRunning() override { return false; }
};

using ControlBindingsGL = StartupFixture;
} // namespace

// Shut-down writes what the run changed.
TEST_F(ControlBindingsGL, ARunSavesTheBindingsItChanged)
{
	Run(new RebindingGame());
	NControlConfig* registry = NControlConfig::GetInstance();
	game->CreateControls();
	registry->LoadControlFile((UserFolder() + "Config/ControlBindings.bnd").c_str());
	const NInputControl* pause = registry->GetControl(NHashedString("General"), NHashedString("Pause"));
	ASSERT_NE(pause, nullptr);
	// The file holds the three defaults, key 41, pad 6 and joy 9, followed by the F1 added during
	// the run, so F1 is found at index 3.
	ASSERT_EQ(pause->count, 4u);
	EXPECT_EQ((*pause)[0].code, SDL_SCANCODE_ESCAPE);
	EXPECT_EQ((*pause)[3].code, SDL_SCANCODE_F1);
	// The application has already shut down, so the test itself deletes the registry it obtained
	// afterwards.
	delete registry;
}

// Start-up reads the file after the defaults: Pause on F1 alone, the rest as they were.
TEST_F(ControlBindingsGL, StartUpReadsThePlayersFile)
{
	// One group with one control with one input. Name lengths include the closing zero, so General
	// is 8 and Pause is 6, and the last number, 0x3a or 58, is SDL's scancode for F1. The length
	// passed is 16 bytes of header, 16 for the group, 14 for the control and 12 for the input.
	WriteUserFile("Config/", "ControlBindings.bnd",
	              std::string("xbnd\x03\0\0\0qelt\x01\0\0\0"
	                          "\x08\0\0\0General\0\x01\0\0\0"
	                          "\x06\0\0\0Pause\0\x01\0\0\0"
	                          "\x01\0\0\0\x01\0\0\0\x3a\0\0\0",
	                          58));
	StartUp(new StartupGame());
	NControlConfig* registry = NControlConfig::GetInstance();
	const NInputControl* pause = registry->GetControl(NHashedString("General"), NHashedString("Pause"));
	ASSERT_NE(pause, nullptr);
	// A control named in the file loses its three defaults and keeps only the file's input,
	// whereas Cancel is not in the file and still has its three.
	ASSERT_EQ(pause->count, 1u);
	EXPECT_EQ((*pause)[0].code, SDL_SCANCODE_F1);
	EXPECT_EQ(registry->GetControl(NHashedString("Menus"), NHashedString("Cancel"))->count, 3u);
}

TEST_F(ControlBindingsGL, AStartUpThatStoppedWithoutAWindowLeavesThePlayersFile)
{
	const std::string players = std::string("xbnd\x02\0\0\0qelt", 12) + "of an older version";
	WriteUserFile("Config/", "ControlBindings.bnd", players);
	Run(new WindowlessGame());
	// No registry is left after the run. A save during it would have replaced the player's
	// bindings with those of an application that never created its controls, which the byte
	// comparison would reveal.
	EXPECT_EQ(NControlConfig::Instance, nullptr);
	EXPECT_EQ(ReadBytes(UserFolder() + "Config/ControlBindings.bnd"), players);
}

// Nothing reads DeviceRecognition by name; binding the mouse's motion is what makes moving the
// mouse take the prompts back to keyboard and mouse.
TEST_F(EngineControlsGL, MovingTheMouseMakesKeyboardAndMouseTheDeviceInUse)
{
	// Motion is read per second of engine time, which start-up throttling holds at zero at first.
	pausing->throttlingDone = true;
	// A fixed frame time gives the motion a known, non-zero duration to be measured over.
	pausing->fixedEngineDelta = 0.0625f;
	NControlConfig* registry = NControlConfig::GetInstance();
	// The controller is put in use by hand and one frame runs without motion, so the later change
	// of device can be put down to the 40-pixel move alone.
	registry->primaryDevice = HLD_GameController;
	pausing->RunFrame();
	EXPECT_EQ(registry->primaryDevice, HLD_GameController) << "nothing moved";
	x.MoveBy(40, 0);
	pausing->RunFrame();
	EXPECT_EQ(registry->primaryDevice, HLD_KeyboardMouse);
}
