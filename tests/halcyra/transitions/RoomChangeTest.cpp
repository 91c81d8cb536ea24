/*
 * Takes the player over room edges in the running game and checks what a crossing leaves behind:
 * room, position, cameras, saves, entities and running transition. A test enters a room, makes a
 * step from one point to another and reads the result, running further game steps where the exit
 * scrolls or goes through a door. An instant exit is over when the step returns. A scrolled one
 * has changed the room by then but still moves the cameras, and a door exit keeps the old room
 * until the middle of its transition or an earlier end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BoxBody.h"
#include "NBasingComponent.h"
#include "NCamera.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NSpatialComponent.h"
#include "NSubroutineMgr.h"
#include "RoomEdgesGL.h"
#include "TestFiles.h"
#include "Transition.h"

// Room changes in the running game, the player placed as a game step leaves it and the edge check
// called as the step's commit calls it.

namespace
{
class RoomChangeGL : public RoomEdgesGL
{
protected:
	NVec3 RoomCamera() const { return halcyra->roomCamera->pos; }
	NVec3 TransitionCamera() const { return halcyra->transitionCamera->pos; }

	// EXPECT_FLOAT_EQ allows a few units in the last place, which results with fractions such as
	// -40 + 2 / 3 need.
	static void ExpectAt(const NVec3& actual, const NVec3& expected, const std::string& what)
	{
		EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
		EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
		EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
	}

	// A missing sprite counts as hidden, so a true result also shows that there is one.
	bool SpriteVisible() const
	{
		const NRenderableInterface* sprite = player->renderableComp->GetRenderableByName(NHashedString());
		return sprite && sprite->visible;
	}
};
} // namespace

TEST_F(RoomChangeGL, WalkingOutOfALoneRoomEntersTheNextAtTheCrossingAndSaves)
{
	// The edge at 256 lies 0.5 into a step of 2, a quarter of the way, so y is 100 + 4 / 4 = 101
	// and x starts at 0 in the new room.
	Step(NVec3(255.5f, 100, 0), NVec3(257.5f, 104, 0));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{1, 0}));
	ExpectAt(Position(), NVec3(0, 101, 0), "a quarter through the step");
	ExpectAt(player->spatialComp->previousState.position, NVec3(0, 101, 0),
	         "no interpolation across the jump");
	ExpectAt(player->transitionEntry, NVec3(255.5f, 100, 0), "where the step began");
	EXPECT_FALSE(Running("Room Transition")) << "an instant exit ends at once";
	ExpectAt(RoomCamera(), NVec3(128, 112, -17), "room camera on the new room");
	ExpectAt(TransitionCamera(), NVec3(128 + 256, 112, -17), "the old room scrolled a room to the left");
	EXPECT_FALSE(player->cameraSoftFollow);
	EXPECT_EQ(saves->Count(), 1);
	EXPECT_EQ(player->GetCheckpointRoom(true).x, 1);
	EXPECT_EQ(player->GetCheckpointPosition(true).y, 101.0f);
}

TEST_F(RoomChangeGL, FallingOutOfTheBottomEntersTheRoomBelowAtItsTopWithoutSaving)
{
	// The edge at 224 lies 1 into a fall of 4, so x is 100 + 2 / 4 = 100.5.
	Step(NVec3(100, 223, 0), NVec3(102, 227, 0));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{0, 1}));
	ExpectAt(Position(), NVec3(100.5f, 0, 0), "at the top of the room below");
	EXPECT_EQ(saves->Count(), 0);
}

TEST_F(RoomChangeGL, AboveATopWithNothingAboveOnlyTheSideEdgeLeadsOnKeepingTheHeight)
{
	Step(NVec3(100, 4, 0), NVec3(101, -4, 0));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{0, 0}));
	ExpectAt(Position(), NVec3(101, -4, 0), "left where it rose");
	Step(NVec3(100, 4, 0), NVec3(100, -4, 0));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{0, 0})) << "straight up neither";

	// The side edge at 256 is reached a third of the way, when y has come down by 2 / 3 of the
	// step's 2 / 1.
	Step(NVec3(255, -40, 0), NVec3(258, -38, 0));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{1, 0}));
	ExpectAt(Position(), NVec3(0, -40 + 2.0f / 3.0f, 0), "still above the top");
	EXPECT_EQ(saves->Count(), 0);
}

TEST_F(RoomChangeGL, OutOfTheRightRoomOfAWideRegionTheScrollIsOneRoom)
{
	// The region is two rooms wide, 512, so the exit from its right half leads to room 4 and the
	// offset counts from room 2.
	EnterRoom(2, 0);
	halcyra->roomCamera->setPos(NVec3(384, 112, -17));
	Step(NVec3(510, 100, 0), NVec3(514, 100, 0));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{4, 0})) << "room offset 2";
	ExpectAt(Position(), NVec3(0, 100, 0), "at the new room's left edge");
	const Transition* scroll = RunningScroll();
	ASSERT_NE(scroll, nullptr);
	ExpectAt(scroll->transitionEnd - scroll->transitionAligned, NVec3(256, 0, 0), "scroll offset 1");
	ExpectAt(scroll->transitionStart, NVec3(384, 112, -17), "the room camera's place before");
	EXPECT_EQ(scroll->duration, 1.25f);
	EXPECT_TRUE(player->cameraSoftFollow);
	EXPECT_TRUE(player->IsTransitioning());
	EXPECT_TRUE(player->IsIndisposed());

	// A step is a sixteenth of a second, so 20 of them fill the 1.25 seconds. Both cameras move
	// 256 in that time, from -128 to 128 and from 384 to 640, and so stay 512 apart, the width of
	// the old region.
	RunSteps(10);
	ExpectAt(RoomCamera(), NVec3(0, 112, -17), "halfway");
	ExpectAt(TransitionCamera(), NVec3(384 + 128, 112, -17), "halfway, in the old region's coordinates");
	RunSteps(10);
	EXPECT_FALSE(Running("Room Transition"));
	ExpectAt(RoomCamera(), NVec3(128, 112, -17), "at the end");
	EXPECT_FALSE(player->IsIndisposed());
}

TEST_F(RoomChangeGL, AScrolledExitToAFarRoomEntersItScrollingOneRoom)
{
	EnterRoom(1, 0);
	Step(NVec3(255, 100, 0), NVec3(257, 100, 0));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{9, 0}));
	const Transition* scroll = RunningScroll();
	ASSERT_NE(scroll, nullptr);
	ExpectAt(scroll->transitionEnd - scroll->transitionAligned, NVec3(256, 0, 0), "one room, not eight");
	// The camera on the new room starts one room's width before its final 128: 128 - 256 = -128.
	ExpectAt(scroll->roomStart, NVec3(-128, 112, -17), "from the room on the left");
}

TEST_F(RoomChangeGL, RidingAPlatformOverAnEdgePutsThePlayerBackUnbased)
{
	EnterRoom(1, 0);
	NEntity platform;
	BoxBody(platform, NVec3(250, 120, 0), NVec3(16, 4, 1));
	platform.AddComponent<NBasingComponent>()->canCarry = true;
	player->spatialComp->currentState.position = NVec3(250, 100, 0);
	player->spatialComp->Init();
	NBasingComponent* basing = player->GetComponent<NBasingComponent>();
	basing->TryBaseOn(platform.GetHandle());
	ASSERT_EQ(basing->parent, &platform);

	NSpatialComponent* carrier = platform.GetComponent<NSpatialComponent>();
	// At 128 a second, 0.0625 seconds carry the player 8 along, from 250 to 258 and so past the
	// edge at 256.
	carrier->currentState.velocity = NVec3(128, 0, 0);
	carrier->Integrate(0.0625f);
	EXPECT_EQ(basing->parent, nullptr);
	ExpectAt(Position(), NVec3(250, 100, 0), "put back");
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{1, 0}));
	EXPECT_FALSE(Running("Room Transition"));

	// On its own in a later step it crosses.
	Step(NVec3(255, 100, 0), NVec3(257, 100, 0));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{9, 0}));
}

TEST_F(RoomChangeGL, ADoorExitStartsTheDoorTransitionAndLeavesTheRoomToIt)
{
	EnterRoom(5, 0);
	// A recognisable value, so that a write by the door exit would show.
	player->transitionEntry = NVec3(1, 2, 3);
	Step(NVec3(255, 100, 0), NVec3(257, 100, 0));
	EXPECT_TRUE(Running("Door Transition"));
	EXPECT_FALSE(Running("Room Transition"));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{5, 0}));
	ExpectAt(player->transitionEntry, NVec3(1, 2, 3), "the entry position stays");
	EXPECT_FALSE(player->cameraSoftFollow);
	EXPECT_FALSE(SpriteVisible()) << "hidden behind the wipe";
	EXPECT_TRUE(EffectPlaying(120)) << "footsteps";
	EXPECT_TRUE(player->IsTransitioning());

	// Well past the edge at 256, so it is the running door transition that keeps this call from
	// changing the room.
	player->spatialComp->currentState.position = NVec3(300, 100, 0);
	player->CheckTransitionRooms();
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{5, 0})) << "no edge check during a door transition";

	// The map changes in the fifth step and the transition is over by the tenth; 0x0b is made
	// between the two checks.
	RunSteps(4);
	EXPECT_EQ(halcyra->world.loadedMap, NString("Edges")) << "the move waits for the middle";
	RunSteps(1);
	EXPECT_EQ(halcyra->world.loadedMap, NString("Far"));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{1, 0}));
	ExpectAt(Position(), NVec3(100, 50, 0), "on Alpha");
	EXPECT_EQ(EntityIds(), (std::vector<unsigned int>{0x0a, 0x0d})) << "the named ones first";
	EXPECT_EQ(saves->Count(), 2) << "the checkpoint at Alpha, then the one at the arrival";
	RunSteps(5);
	EXPECT_FALSE(Running("Door Transition"));
	EXPECT_EQ(EntityIds(), (std::vector<unsigned int>{0x0a, 0x0d, 0x0b}));
	EXPECT_TRUE(SpriteVisible());
}

TEST_F(RoomChangeGL, AnExitWithMapAndTargetEntersOnTheTargetAndMakesTheRestWhenTheScrollEnds)
{
	// The three exits share one target and differ in type: instant, scrolled and unknown, the last
	// handled as instant.
	const struct
	{
		int room;
		bool scrolls;
	} cases[] = {{6, false}, {7, true}, {8, false}};
	for (const auto& c : cases)
	{
		// The round before ended on the map Far, so this also has to bring back the map with the
		// numbered rooms.
		EnterRoom(c.room, 0);
		Step(NVec3(255, 100, 0), NVec3(257, 100, 0));
		EXPECT_EQ(halcyra->world.loadedMap, NString("Far")) << c.room;
		EXPECT_EQ(CurrentRoom(), (std::vector<int>{1, 0})) << c.room;
		ExpectAt(Position(), NVec3(100, 50, 0), "on Alpha");
		EXPECT_EQ(Running("Room Transition"), c.scrolls) << c.room;
		if (c.scrolls)
		{
			EXPECT_EQ(EntityIds(), (std::vector<unsigned int>{0x0a, 0x0d})) << "the named ones first";
			RunSteps(40);
		}
		EXPECT_EQ(EntityIds(), (std::vector<unsigned int>{0x0a, 0x0d, 0x0b})) << c.room;
		EXPECT_EQ(saves->Count(), 1) << c.room;
	}
}

TEST_F(RoomChangeGL, AnUnknownExitTypeIsInstantAndLogged)
{
	halcyra->SetDoLogging(true);
	EnterRoom(8, 0);
	Step(NVec3(255, 100, 0), NVec3(257, 100, 0));
	EXPECT_FALSE(Running("Room Transition")) << "would never end";
	EXPECT_FALSE(player->IsTransitioning());
	// The file is read while the game still runs, so the line has to be written out by now.
	const std::string log = ReadBytes(QuintarraFolder() + "Logs/Log.txt");
	EXPECT_NE(log.find("Room exit of unknown transition type 7 taken as an instant one"), std::string::npos);
}

TEST_F(RoomChangeGL, APositionThatIsNotFiniteChangesNoRoomAndIsLoggedOnce)
{
	halcyra->SetDoLogging(true);
	for (int step = 0; step < 3; ++step)
		Step(NVec3(250, 100, 0), NVec3(NAN, 100, 0));
	// 3e38 is still finite as a float, whose largest value is about 3.4e38, but far beyond the
	// range of an int, so a test for NaN alone would not stop it. Following straight on the NaN
	// steps, it adds no second line.
	Step(NVec3(250, 100, 0), NVec3(3e38f, 100, 0));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{0, 0}));
	EXPECT_EQ(saves->Count(), 0);
	const std::string log = ReadBytes(QuintarraFolder() + "Logs/Log.txt");
	const std::string line = "Room edges not checked: the player stands at";
	const size_t first = log.find(line);
	ASSERT_NE(first, std::string::npos);
	EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "once while it lasts";
}

TEST_F(RoomChangeGL, ADoorTransitionEndedBeforeItsMiddleStillMakesItsMove)
{
	EnterRoom(5, 0);
	Step(NVec3(255, 100, 0), NVec3(257, 100, 0));
	RunSteps(2);
	// No game step follows, so this call alone has to do what the remaining steps would have done:
	// load the map, place the player, make all the entities and show the sprite again.
	NSubroutineMgr::GetInstance()->FinishSubroutine(NHashedString("Door Transition"));
	EXPECT_EQ(halcyra->world.loadedMap, NString("Far"));
	EXPECT_EQ(CurrentRoom(), (std::vector<int>{1, 0}));
	ExpectAt(Position(), NVec3(100, 50, 0), "on Alpha");
	EXPECT_EQ(EntityIds(), (std::vector<unsigned int>{0x0a, 0x0d, 0x0b}));
	EXPECT_TRUE(SpriteVisible());
	EXPECT_FALSE(player->IsTransitioning());
}
