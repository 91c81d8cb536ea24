/*
 * Tests the ghost at two levels. GhostPlayback::At turns samples, a course time and a cursor into
 * a place, moving the caller's cursor on as it searches. GhostPlacement runs the same through the
 * component: a test fills the speedrun's samples and sets its time, Place sets the room and scroll
 * area and commits one update, and the outcome is read from the ghost's render state, facing and
 * sprite.
 */
#include <gtest/gtest.h>

#include "Ghost.h"
#include "GhostPlayback.h"
#include "NFacingComponent.h"
#include "NRenderableComponent.h"
#include "NRenderableInst.h"
#include "NSpatialComponent.h"
#include "PlayerWorld.h"

// Playback of a raced ghost: the pair of samples around the course time, searched forward, and the
// ghost placed in the current room's frame, shown only inside the scroll area.

namespace
{
// y is kept 100 above x; linear blending preserves that, so one expected x checks both axes.
GhostSample Sample(float time, float x, int facing, int roomX = 0, int roomY = 0)
{
	GhostSample sample;
	sample.time = time;
	sample.x = x;
	sample.y = 100.0f + x;
	sample.facing = facing;
	sample.roomX = roomX;
	sample.roomY = roomY;
	return sample;
}
} // namespace

// One course time after the other, the cursor carried along as the component carries it.
TEST(GhostPlayback, ThePairAroundTheTimeIsUsedAndTheSearchOnlyGoesForward)
{
	NUtilVector<GhostSample> samples;
	for (const GhostSample& sample :
	     {Sample(0.0f, 0.0f, 1), Sample(1.0f, 10.0f, 2, 1), Sample(1.0f, 20.0f, 1, 1),
	      Sample(2.0f, 30.0f, 2, 1), Sample(4.0f, 50.0f, 1, 2, -1)})
		samples.push(sample);
	const struct
	{
		const char* moment;
		float elapsed;
		float x;
		int facing;
		// The index of the earlier sample of the pair last found.
		int cursor;
		POINT from;
		POINT to;
	} steps[] = {
	    {"exactly the first sample's time", 0.0f, 0.0f, 1, 0, {0, 0}, {1, 0}},
	    {"just before halfway", 0.375f, 3.75f, 1, 0, {0, 0}, {1, 0}},
	    {"halfway takes the later facing", 0.5f, 5.0f, 2, 0, {0, 0}, {1, 0}},
	    {"equal times form no pair", 1.0f, 20.0f, 1, 2, {1, 0}, {1, 0}},
	    {"the last pair", 3.0f, 40.0f, 1, 3, {1, 0}, {2, -1}},
	    {"after the end: the last sample", 5.0f, 50.0f, 1, 3, {2, -1}, {2, -1}},
	    {"back in time: no pair ahead", 0.5f, 50.0f, 1, 3, {2, -1}, {2, -1}},
	};
	// The rows depend on their order: the last gives x 50 because the cursor already stands at 3,
	// where a cursor of 0 gives 5 for the same 0.5 s. A pair holds from its first time up to, but
	// not including, its second: at 1.0 the search passes pairs 0-1 and 1-2 and starts pair 2-3 at
	// x 20.
	int32_t cursor = 0;
	for (const auto& s : steps)
	{
		const GhostPlayback::Place place = GhostPlayback::At(samples, s.elapsed, cursor);
		EXPECT_EQ(place.x, s.x) << s.moment;
		EXPECT_EQ(place.y, 100.0f + s.x) << s.moment;
		EXPECT_EQ(place.facing, s.facing) << s.moment;
		EXPECT_EQ(cursor, s.cursor) << s.moment;
		EXPECT_EQ(place.fromRoom.x, s.from.x) << s.moment;
		EXPECT_EQ(place.fromRoom.y, s.from.y) << s.moment;
		EXPECT_EQ(place.toRoom.x, s.to.x) << s.moment;
		EXPECT_EQ(place.toRoom.y, s.to.y) << s.moment;
	}
	// Reset so that the last sample comes from the time lying before the first one, not from a
	// cursor already moved on.
	cursor = 0;
	EXPECT_EQ(GhostPlayback::At(samples, -1.0f, cursor).x, 50.0f) << "before the first time: the last sample";

	NUtilVector<GhostSample> one;
	one.push(Sample(3.0f, 7.0f, 1, 4, 5));
	cursor = 0;
	const GhostPlayback::Place alone = GhostPlayback::At(one, 0.0f, cursor);
	EXPECT_EQ(alone.x, 7.0f);
	EXPECT_EQ(alone.facing, 1);
	EXPECT_EQ(alone.toRoom.x, 4);
	EXPECT_EQ(alone.fromRoom.y, 5);
}

namespace
{
// The player's component on a course with its ghost, which has a stand-in sprite so that its
// visibility shows without a renderer.
class GhostPlacement : public PlayerWorld
{
protected:
	void SetUp() override
	{
		PlayerWorld::SetUp();
		Speedrun().SetProps(true, true, NHashedString("Gallery"));
		ghost = Speedrun().ghost;
		ASSERT_NE(ghost, nullptr);
		sprite = new NRenderableInst();
		ghost->GetComponent<NRenderableComponent>()->AddRenderable(sprite, NHashedString());
	}

	// The current room and the scroll area (left, top, right, bottom), then one commit phase.
	void Place(int roomX, int roomY, RECT area)
	{
		game.world.currentRoomX = roomX;
		game.world.currentRoomY = roomY;
		game.world.currentRegion = area;
		// The step is 0 s long, as the course time comes from the component's elapsed. Room and
		// area have to be set before this call, which applies them.
		ghost->Tick_CommitUpdate(0.0f, NTickGroup_Game);
	}

	NVec3 Position() const { return ghost->GetComponent<NSpatialComponent>()->renderState.position; }
	int Facing() const { return ghost->GetComponent<NFacingComponent>()->facing; }

	Ghost* ghost = nullptr;
	NRenderableInst* sprite = nullptr;
};
} // namespace

TEST_F(GhostPlacement, TheGhostMovesIntoTheCurrentRoomsFrameAndShowsOnlyInsideTheScrollArea)
{
	SpeedrunComponent& run = Speedrun();
	// Halfway between the first two samples, at 1 s, x is 60 and y 160; halfway between the last
	// two, at 3 s, x is 30 and y 130.
	run.playbackSamples.push(Sample(0.0f, 100.0f, 2, 1, 0));
	run.playbackSamples.push(Sample(2.0f, 20.0f, 1, 2, 0));
	run.playbackSamples.push(Sample(4.0f, 40.0f, 1, 2, 1));
	const struct
	{
		const char* where;
		float elapsed;
		int roomX, roomY;
		RECT area;
		// In the current room's frame: the later sample's room minus the current one, times 256
		// across and 224 down, is added. Seen from room 1, a later room 2 gives 60 + 256 = 316.
		float x, y;
		// Both rooms of the pair must lie in the area, whose right and bottom are exclusive: {1,
		// 0, 2, 1} holds room (1, 0) alone, so a pair reaching into room (2, 0) is hidden.
		bool visible;
	} cases[] = {
	    {"the later room right of the current one", 1.0f, 1, 0, {1, 0, 3, 1}, 60.0f + 256.0f, 160.0f, true},
	    {"seen from that room", 1.0f, 2, 0, {1, 0, 3, 1}, 60.0f, 160.0f, true},
	    {"the pair leaves a lone room", 1.0f, 1, 0, {1, 0, 2, 1}, 316.0f, 160.0f, false},
	    {"the later room below", 3.0f, 2, 0, {1, 0, 3, 2}, 30.0f, 130.0f + 224.0f, true},
	    {"the earlier room outside", 3.0f, 2, 1, {2, 1, 3, 2}, 30.0f, 130.0f, false},
	    {"a run longer than the ghost's: the last sample", 9.0f, 2, 1, {2, 1, 3, 2}, 40.0f, 140.0f, true},
	};
	for (const auto& c : cases)
	{
		run.elapsed = c.elapsed;
		run.playbackCursor = 0;
		Place(c.roomX, c.roomY, c.area);
		EXPECT_EQ(Position().x, c.x) << c.where;
		EXPECT_EQ(Position().y, c.y) << c.where;
		EXPECT_EQ(Position().z, 1.0f) << c.where;
		EXPECT_EQ(sprite->visible, c.visible) << c.where;
		EXPECT_EQ(Facing(), 1) << c.where;
	}
	const NVec3 scale = ghost->GetComponent<NSpatialComponent>()->renderState.scale;
	EXPECT_EQ(scale.x, 16.0f);
	EXPECT_EQ(scale.y, 24.0f);
	EXPECT_EQ(scale.z, 1.0f);
}

TEST_F(GhostPlacement, WithoutSamplesTheGhostStandsHiddenAtThePlayer)
{
	player->GetComponent<NSpatialComponent>()->currentState.position = NVec3(77.0f, 33.0f, 0.0f);
	player->GetComponent<NFacingComponent>()->facing = NFacingComponent::FACING_LEFT;
	// The area holds the current room, so the ghost is hidden for want of samples and not because
	// of where it stands.
	Place(4, 2, RECT{4, 2, 5, 3});
	EXPECT_EQ(Position().x, 77.0f);
	EXPECT_EQ(Position().y, 33.0f);
	EXPECT_EQ(Facing(), +NFacingComponent::FACING_LEFT);
	EXPECT_FALSE(sprite->visible);

	Speedrun().playbackSamples.push(Sample(0.0f, 5.0f, 2, 4, 2));
	Place(4, 2, RECT{4, 2, 5, 3});
	EXPECT_TRUE(sprite->visible) << "one sample in the room";
	EXPECT_EQ(Position().x, 5.0f);
}
