#include <gtest/gtest.h>

#include <cmath>

#include "CameraWorld.h"
#include "Transition.h"

// The room scroll's camera paths and durations, with the player placed as a room change leaves it
// and both cameras of the game.

namespace
{
class TransitionTest : public CameraWorld
{
protected:
	// The player where the room change put it, entered from entry in the old room's coordinates;
	// the transition camera where the room camera stood, the room camera moved on by the shift.
	void Place(NVec3 at, NVec3 entry, NVec3 camera, NVec3 shift)
	{
		PlacePlayer(at);
		player->transitionEntry = entry;
		game.transitionCamera->setPos(camera);
		game.roomCamera->setPos(camera + shift);
	}
};
} // namespace

TEST_F(TransitionTest, ASidewaysScrollBetweenLoneRoomsNeedsNoAlignment)
{
	Place(NVec3(0, 112, 0), NVec3(255.5f, 112, 0), NVec3(128, 112, -17), NVec3());
	Transition scroll(TRANSITION_SCROLLED, POINT{1, 0}, NVec3(), false);
	EXPECT_EQ(scroll.duration, 1.25f);
	EXPECT_EQ(scroll.alignmentTime, 0.0f);
	EXPECT_EQ(scroll.skipAfter, -1.0f) << "cannot be skipped";
	ExpectAt(scroll.transitionEnd, NVec3(384, 112, -17), "transition camera end");
	ExpectAt(scroll.roomStart, NVec3(-128, 112, -17), "room camera start");

	scroll.UpdateCameras(0.625f);
	ExpectAt(game.roomCamera->pos, NVec3(0, 112, -17), "room camera halfway: 128 px on");
	ExpectAt(game.transitionCamera->pos, NVec3(256, 112, -17), "transition camera halfway");
	scroll.UpdateCameras(5.0f);
	ExpectAt(game.roomCamera->pos, NVec3(128, 112, -17), "room camera at the end");
	ExpectAt(game.transitionCamera->pos, NVec3(384, 112, -17), "transition camera at the end");
}

TEST_F(TransitionTest, ScrollingOutOfATallRegionFirstCentresTheRoomLeft)
{
	// Left at y 250 of a region two rooms high while the camera showed the boundary at 224; the
	// room camera already moved up a room, as the rows do not scroll.
	Place(NVec3(0, 26, 0), NVec3(255.5f, 250, 0), NVec3(128, 224, -17), NVec3(0, -224, 0));
	Transition scroll(TRANSITION_SCROLLED, POINT{1, 0}, NVec3(0, -224, 0), false);
	EXPECT_EQ(scroll.alignmentTime, 112 * Transition::SECONDS_PER_PIXEL);
	EXPECT_EQ(scroll.duration, 112 * Transition::SECONDS_PER_PIXEL + 1.25f);
	ExpectAt(scroll.transitionAligned, NVec3(128, 336, -17), "the room left, centred");
	ExpectAt(scroll.transitionEnd, NVec3(384, 336, -17), "then scrolled");
	ExpectAt(scroll.roomStart, NVec3(-128, 0, -17), "where the room camera stood");
	ExpectAt(scroll.roomScrollStart, NVec3(-128, 112, -17), "aligned with it");
	ExpectAt(scroll.roomEnd, NVec3(128, 112, -17), "centred on the new room");

	scroll.UpdateCameras(56 * Transition::SECONDS_PER_PIXEL);
	ExpectAt(game.transitionCamera->pos, NVec3(128, 280, -17), "half aligned");
	ExpectAt(game.roomCamera->pos, NVec3(-128, 56, -17), "moving with it");
	// The two cameras keep one difference all the way.
	scroll.UpdateCameras(scroll.alignmentTime + 0.5f);
	ExpectAt(game.transitionCamera->pos - game.roomCamera->pos, NVec3(256, 224, 0), "constant difference");
}

TEST_F(TransitionTest, AnInstantTransitionEndsAtOnceWithTheCamerasAtTheirEnds)
{
	Place(NVec3(0, 112, 0), NVec3(255.5f, 112, 0), NVec3(128, 112, -17), NVec3());
	Transition instant(TRANSITION_INSTANT, POINT{1, 0}, NVec3(), false);
	EXPECT_EQ(instant.duration, 0.0f);
	EXPECT_FALSE(instant.NeedsRecord());
	instant.UpdateCameras(instant.duration);
	ExpectAt(game.transitionCamera->pos, NVec3(384, 112, -17), "the start plus the scroll");
	ExpectAt(game.roomCamera->pos, NVec3(128, 112, -17), "the camera rule's place");
}

TEST_F(TransitionTest, TransitionSpeedScalesTheDurationAndNothingMakesItEndless)
{
	const struct
	{
		float speed;
		float duration;
	} cases[] = {{1.0f, 1.25f}, {2.0f, 2.5f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {INFINITY, 0.0f}};
	Place(NVec3(0, 112, 0), NVec3(255.5f, 112, 0), NVec3(128, 112, -17), NVec3());
	for (const auto& c : cases)
	{
		game.TransitionSpeed = c.speed;
		EXPECT_EQ(Transition(TRANSITION_SCROLLED, POINT{1, 0}, NVec3(), false).duration, c.duration)
		    << c.speed;
	}
	game.TransitionSpeed = 1.0f;
	EXPECT_EQ(Transition((TransitionType)7, POINT{1, 0}, NVec3(), false).duration, 0.0f)
	    << "an unknown type is instant";
}

TEST_F(TransitionTest, TheDeltaToTheNearestAxisCentresTheRoomOfTheReference)
{
	const struct
	{
		NVec3 reference;
		NVec3 camera;
		NVec3 delta;
	} cases[] = {
	    {NVec3(-10, 100, 0), NVec3(100, 112, -17), NVec3(-228, 0, -17)},
	    {NVec3(300, 250, 0), NVec3(384, 336, -17), NVec3(0, 0, -17)},
	    {NVec3(600, -300, 0), NVec3(0, 0, -17), NVec3(128 + 512, 112 - 448, -17)},
	    {NVec3(-3e38f, 1e30f, 0), NVec3(0, 0, -17), NVec3(128 - 3e38f / 256 * 256, 112, -17)},
	    {NVec3(NAN, INFINITY, 0), NVec3(10, 20, -17), NVec3(118, 92, -17)},
	};
	for (const auto& c : cases)
	{
		player->transitionEntry = c.reference;
		const NVec3 delta = player->GetDeltaToNearestAxis(c.camera, true, TRANSITION_SCROLLED);
		EXPECT_FLOAT_EQ(delta.x, c.delta.x) << c.reference.x;
		EXPECT_EQ(delta.z, c.delta.z) << c.reference.x;
		if (std::fabs(c.reference.y) < 1e6f || !std::isfinite(c.reference.y))
		{
			EXPECT_FLOAT_EQ(delta.y, c.delta.y) << c.reference.y;
		}
	}
	EXPECT_EQ(player->GetDeltaToNearestAxis(NVec3(1, 2, 3), true, TRANSITION_INSTANT), NVec3());
}
