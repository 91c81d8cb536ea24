/*
 * Sends real key presses to an X window and checks what the control registry answers after a
 * frame. The fixture starts SDL's video, opens the window, starts the handler and then binds J in
 * two groups: Play, which a subroutine can block, and Menus, which it cannot. A test changes keys
 * through the window, calls Frame so that the controls tick, and queries the registry by group and
 * control name. The order is press, Frame, query, as values and edges belong to a tick.
 */
#include <X11/keysym.h>

#include <cmath>
#include <memory>

#include "ControlFixture.h"
#include "NControlGroup.h"
#include "NNamedControl.h"
#include "NSubroutine.h"
#include "NSubroutineMgr.h"
#include "XInputWindow.h"

namespace
{
const NHashedString Play("Play");
const NHashedString Menus("Menus");
const NHashedString Jump("Jump");
} // namespace

// The registry read through real key events from the test command's X server into a
// focused window; these suites share the "xinput" lock with every window-showing test.
class ControlKeysXInputGL : public ControlFixture
{
protected:
	void SetUp() override
	{
		ControlFixture::SetUp();
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
		x = std::make_unique<XInputWindow>();
		ASSERT_TRUE(x->Open());
		StartHandler();
		Group("Play", true, false, {"Jump", "North", "South", "East", "West"});
		Group("Menus", false, true, {"Jump"});
		Bind("Play", "Jump", Key(SDL_SCANCODE_J));
		Bind("Menus", "Jump", Key(SDL_SCANCODE_J));
	}

	void TearDown() override
	{
		// The window goes first, while what the base fixture set up still exists.
		x.reset();
		ControlFixture::TearDown();
	}

	float Value(const char* control) { return registry->GetValue(Play, NHashedString(control)); }

	std::unique_ptr<XInputWindow> x;
};

TEST_F(ControlKeysXInputGL, TwoKeysOfOneControlStartAtOneRiseTowardTwoAndFallStraightToZero)
{
	Bind("Play", "Jump", Key(SDL_SCANCODE_K));
	x->PressKey(XK_j);
	Frame();
	EXPECT_EQ(Value("Jump"), 1.0f);
	x->PressKey(XK_k);
	Frame();
	EXPECT_EQ(Value("Jump"), 1.0f) << "the ramp starts at 1";
	float last = 1.0f;
	// The first step gives 1 + 1/64 = 1.015625 and the 64th about 1.635, so the value keeps rising
	// without reaching 2.
	for (int tick = 1; tick <= 64; ++tick)
	{
		Frame();
		ASSERT_GT(Value("Jump"), last) << tick;
		last = Value("Jump");
	}
	// Each game step closes 1/64 of the gap to 2.
	EXPECT_NEAR(last, 2.0 - std::pow(63.0 / 64.0, 64.0), 1e-5);
	x->ReleaseKey(XK_j);
	x->ReleaseKey(XK_k);
	Frame();
	EXPECT_EQ(Value("Jump"), 0.0f);
	x->PressKey(XK_j);
	Frame();
	EXPECT_EQ(Value("Jump"), 1.0f) << "the cap went back to its start";
}

TEST_F(ControlKeysXInputGL, EdgesAndUpReadTheTickBefore)
{
	// The rows run in order on one key, and each starts from the state the row before left. IsUp
	// answers for the previous tick: it is still true on the frame of the press and still false on
	// the frame of the release.
	const struct
	{
		const char* frame;
		void (XInputWindow::*change)(KeySym);
		bool down, up, downEdge, upEdge;
	} frames[] = {
	    {"pressed", &XInputWindow::PressKey, true, true, true, false},
	    {"held", nullptr, true, false, false, false},
	    {"released", &XInputWindow::ReleaseKey, false, false, false, true},
	    {"idle", nullptr, false, true, false, false},
	};
	for (const auto& f : frames)
	{
		SCOPED_TRACE(f.frame);
		// A null change leaves the key as it is, for the held and idle rows.
		if (f.change)
			(x.get()->*f.change)(XK_j);
		Frame();
		EXPECT_EQ(registry->IsDown(Play, Jump, 0.5f), f.down);
		EXPECT_EQ(registry->IsUp(Play, Jump, 0.5f), f.up);
		EXPECT_EQ(registry->IsDownEdge(Play, Jump, 0.5f), f.downEdge);
		EXPECT_EQ(registry->IsUpEdge(Play, Jump, 0.5f), f.upEdge);
	}
}

TEST_F(ControlKeysXInputGL, NorthAndEastHeldGiveTheDiagonal)
{
	ASSERT_NE(registry->RegisterControl2D(Play, NHashedString("North"), NHashedString("South"),
	                                      NHashedString("East"), NHashedString("West")),
	          nullptr);
	Bind("Play", "North", Key(SDL_SCANCODE_W));
	Bind("Play", "South", Key(SDL_SCANCODE_S));
	Bind("Play", "East", Key(SDL_SCANCODE_D));
	Bind("Play", "West", Key(SDL_SCANCODE_A));
	x->PressKey(XK_w);
	x->PressKey(XK_d);
	Frame();
	// Two full presses make the vector (1, 1) of length 1.4142; scaled to length 1, each part is
	// 0.7071.
	EXPECT_NEAR(Value("North"), 0.7071f, 1e-4);
	EXPECT_NEAR(Value("East"), 0.7071f, 1e-4);
	EXPECT_EQ(Value("South"), 0.0f);
	EXPECT_EQ(Value("West"), 0.0f);
}

TEST_F(ControlKeysXInputGL, AKeyHeldThroughABlockingSubroutineGivesNoEdgeWhenItEnds)
{
	NSubroutine* cutscene = new NSubroutine();
	cutscene->blocksInput = true;
	NSubroutineMgr::GetInstance()->RunSubroutine(cutscene, NHashedString("Cutscene"), 0);
	x->PressKey(XK_j);
	Frame();
	EXPECT_FALSE(registry->IsDown(Play, Jump, 0.5f));
	EXPECT_FALSE(registry->IsDownEdge(Play, Jump, 0.5f));
	EXPECT_FALSE(registry->IsUp(Play, Jump, 0.5f)) << "every query answers false, this one too";
	EXPECT_EQ(registry->GetValue(Play, Jump), 0.0f);
	EXPECT_FALSE(registry->IsRepeating(Play, Jump));
	// Read from the control itself, past the registry's blocking check.
	EXPECT_EQ(registry->GetGroup(Play)->FindControl(Jump)->value, 1.0f) << "the control ticks on";
	EXPECT_TRUE(registry->IsDownEdge(Menus, Jump, 0.5f)) << "a group that ignores blocking";
	Frame();
	NSubroutineMgr::GetInstance()->FinishSubroutine(NHashedString("Cutscene"));
	// The control has ticked with J down during the block, so its previous value is already 1 and
	// there is no rise to report as an edge.
	Frame();
	EXPECT_TRUE(registry->IsDown(Play, Jump, 0.5f));
	EXPECT_FALSE(registry->IsDownEdge(Play, Jump, 0.5f));
}
