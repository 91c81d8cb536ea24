/*
 * Tests NGameOctree::Sweep, which moves a shape from a start to an end through the listed shapes,
 * and the path it takes once something blocks it. Sweep results hold the contacts in path order
 * and then one closing entry whose position is where the move ended, so most tests read the
 * contacts through Contacts and the end through Last. Movers and walls come from the fixture, and
 * callbacks on the walls decide whether they ping, block or are ignored. Contacts are held 0.015
 * in front of a surface. The last tests use callbacks that change their answer or start queries of
 * their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "CollisionWorld.h"
#include "LogCapture.h"
#include "MathTestHelpers.h"
#include "NCollisionPoint.h"
#include "NPhysicsGlobals.h"

namespace
{
// Shares a bit with every filter type except 0.
const unsigned int ALL = 0xFFFFFFFF;
const float EPSILON = 1e-4f;

// A wall whose outline against the tests' movers (half size 0.5) has its left face at x = 8.5 and
// reaches from y = -4.5 to 4.5.
const NVec3 WALL_CENTRE(10, 0, 0);
const NVec3 WALL_HALF(1, 4, 0);

// Contacts recorded, without the closing entry.
unsigned int Contacts(const NUtilVector<NCollisionResult>& results)
{
	// Relies on the closing entry being there: on an empty list the unsigned subtraction would
	// wrap to a huge number.
	return results.count - 1;
}

// Refers into the list passed in. Reading it from a temporary list is fine within one expression,
// but the reference must not be kept beyond that.
const NCollisionResult& Last(const NUtilVector<NCollisionResult>& results)
{
	return results[results.count - 1];
}

// Refuses a contact after its wall has already agreed to block.
bool ResultNo(NCollisionInterface*, NCollisionInterface*, const NCollisionResult&)
{
	return false;
}
} // namespace

using NGameOctreeSweepTest = CollisionWorld;

TEST_F(NGameOctreeSweepTest, EmptyListEndsAtTheEndWithOneDefaultEntry)
{
	NCollisionBox mover;
	bool answer = false;
	NUtilVector<NCollisionResult> results = Sweep(&mover, NVec3(1, 2, 3), NVec3(4, 5, 6), 0, ALL, &answer);
	// True means that nothing was met on the way.
	EXPECT_TRUE(answer);
	ASSERT_EQ(results.count, 1u);
	EXPECT_EQ(results[0].other, nullptr);
	EXPECT_EQ(results[0].position, NVec3(4, 5, 6));
	EXPECT_EQ(results[0].normal, NVec3());
	EXPECT_EQ(results[0].geometricNormal, NVec3());
	// The closing entry keeps the default time, so it cannot be taken for a contact, whose time is
	// finite.
	EXPECT_EQ(results[0].time, std::numeric_limits<float>::infinity());
	EXPECT_EQ(results[0].name, NHashedString());
}

TEST_F(NGameOctreeSweepTest, ResponsesTurnWhatIsLeftOfTheMotionAtAWall)
{
	NCollisionBox* wall = Wall(WALL_CENTRE, WALL_HALF);
	// From (0, 0) to (20, 10) the mover meets the wall's left face, held 0.015 in front of it, at
	// t = 8.485 / 20 and y = 4.2425; 11.515 by 5.7575 is left.
	const NVec3 contact(8.485f, 4.2425f, 0);
	// Passing through puts the mover 0.03 further along its direction, twice the distance it is
	// held off, which brings it behind the face it just met.
	const NVec3 passedThrough = contact + Normalize(NVec3(20, 10, 0)) * 0.03f;
	struct Case
	{
		int response;
		unsigned int flags;
		NVec3 end;
	};
	// Sliding drops the x part of what is left and keeps y: 4.2425 + 5.7575 = 10. Bouncing turns
	// the x part round: 8.485 - 11.515 = -3.03. Responses outside the known values act as a stop.
	// With the stop flag the move ends at the contact whatever the response, except that passing
	// through still takes its small step beyond.
	const Case cases[] = {
	    {CollisionResponse_Stop, 0, contact},
	    {CollisionResponse_Slide, 0, NVec3(8.485f, 10, 0)},
	    {CollisionResponse_SlideAlt, 0, NVec3(8.485f, 10, 0)},
	    {CollisionResponse_Bounce, 0, NVec3(-3.03f, 10, 0)},
	    {CollisionResponse_PassThrough, 0, NVec3(20, 10, 0)},
	    {7, 0, contact},
	    {-1, 0, contact},
	    {CollisionResponse_Slide, NGameOctree::SWEEP_STOP_AT_FIRST_BLOCK, contact},
	    {CollisionResponse_Bounce, NGameOctree::SWEEP_STOP_AT_FIRST_BLOCK, contact},
	    {CollisionResponse_PassThrough, NGameOctree::SWEEP_STOP_AT_FIRST_BLOCK, passedThrough},
	    // Bits other than bit 0 change nothing.
	    {CollisionResponse_Slide, 2, NVec3(8.485f, 10, 0)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "response " << c.response << ", flags " << c.flags);
		NCollisionBox* mover = Mover((CollisionResponse)c.response);
		bool answer = true;
		NUtilVector<NCollisionResult> results =
		    Sweep(mover, NVec3(), NVec3(20, 10, 0), c.flags, ALL, &answer);
		EXPECT_FALSE(answer);
		ASSERT_EQ(Contacts(results), 1u);
		EXPECT_EQ(results[0].other, wall);
		EXPECT_TRUE(VecNear(results[0].position, contact, EPSILON));
		EXPECT_TRUE(VecNear(results[0].geometricNormal, NVec3(-1, 0, 0)));
		EXPECT_TRUE(VecNear(results[0].normal, NVec3(-1, 0, 0)));
		// The time is a fraction of the move: 8.485 of the 20 units in x.
		EXPECT_NEAR(results[0].time, 8.485f / 20, 1e-6f);
		EXPECT_TRUE(VecNear(Last(results).position, c.end, EPSILON));
		EXPECT_EQ(Last(results).other, nullptr);
	}
}

TEST_F(NGameOctreeSweepTest, MoverIsHeldASkinWidthInFrontOfAWall)
{
	Wall(WALL_CENTRE, WALL_HALF);
	NCollisionBox* mover = Mover(CollisionResponse_Slide);
	struct Case
	{
		const char* what;
		NVec3 start;
		NVec3 end;
		float time;
		NVec3 rest;
	};
	// An end inside the held-off distance counts as a contact even though the face at 8.5 is not
	// reached. A start inside it hits at time 0 and rests where it is, without being pushed back
	// to 8.485.
	const Case cases[] = {
	    {"ending 0.01 short", NVec3(0, 0, 0), NVec3(8.49f, 0, 0), 8.485f / 8.49f, NVec3(8.485f, 0, 0)},
	    {"starting 0.01 in front", NVec3(8.49f, 1, 0), NVec3(20, 1, 0), 0, NVec3(8.49f, 1, 0)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		bool answer = true;
		NUtilVector<NCollisionResult> results = Sweep(mover, c.start, c.end, 0, ALL, &answer);
		EXPECT_FALSE(answer);
		ASSERT_EQ(Contacts(results), 1u);
		EXPECT_NEAR(results[0].time, c.time, 1e-5f);
		EXPECT_TRUE(VecNear(Last(results).position, c.rest, EPSILON));
	}
	// Ending 0.02 short touches nothing.
	bool answer = false;
	NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(8.48f, 0, 0), 0, ALL, &answer);
	EXPECT_TRUE(answer);
	EXPECT_EQ(results.count, 1u);
}

TEST_F(NGameOctreeSweepTest, SlideFactorsGiveBackLengthAcrossAndAlongTheUpAxis)
{
	Wall(WALL_CENTRE, WALL_HALF);
	NCollisionBox* mover = Mover(CollisionResponse_Slide);
	// What is left after the contact, 11.515 by 5.7575, slides along the face, which keeps its
	// 5.7575 along y; the full length is 12.87415.
	const float pure = 10.0f;
	// At a factor of 1 the slide is stretched to the whole length that was left, which gives
	// 4.2425 + 12.87415, about 17.117.
	const float full = 4.2425f + std::sqrt(11.515f * 11.515f + 5.7575f * 5.7575f);
	struct Case
	{
		const char* what;
		NVec3 up;
		float horizontal;
		float vertical;
		float endY;
	};
	// The face lets the mover slide along y only. Whether that is horizontal or vertical depends
	// on the up axis, so each factor is tried with y across it and along it, and the factor for
	// the other direction must have no effect. Half a factor ends half way between, at about
	// 13.558. Without an up axis the vertical factor applies.
	const Case cases[] = {
	    {"pure slide", NVec3(0, 0, 1), 0, 0, pure},
	    {"y lies across +z: horizontal factor", NVec3(0, 0, 1), 1, 0, full},
	    {"y lies across +z: vertical factor", NVec3(0, 0, 1), 0, 1, pure},
	    {"y runs along -y: vertical factor", NVec3(0, -1, 0), 0, 1, full},
	    {"y runs along -y: horizontal factor", NVec3(0, -1, 0), 1, 0, pure},
	    {"half way", NVec3(0, -1, 0), 0, 0.5f, (pure + full) / 2},
	    {"no up axis", NVec3(), 0, 1, full},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// These globals keep their values between rounds, so each case sets all three.
		NPhysicsGlobals::WorldUp = c.up;
		NPhysicsGlobals::SlideAlphaHorizontal = c.horizontal;
		NPhysicsGlobals::SlideAlphaVertical = c.vertical;
		NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(20, 10, 0));
		EXPECT_TRUE(VecNear(Last(results).position, NVec3(8.485f, c.endY, 0), EPSILON));
	}
	// The mover's controller has the last word on the factors.
	NPhysicsGlobals::WorldUp = NVec3(0, 0, 1);
	NPhysicsGlobals::SlideAlphaHorizontal = 1;
	// Zero factors from the controller must undo the horizontal factor of 1 set just before, which
	// alone would carry the mover to about 17.117.
	PlacementOf(mover)->slideAlphas = NVec2(0, 0);
	EXPECT_TRUE(
	    VecNear(Last(Sweep(mover, NVec3(), NVec3(20, 10, 0))).position, NVec3(8.485f, pure, 0), EPSILON));
}

TEST_F(NGameOctreeSweepTest, ControllerRewritesTheReportedNormalOnly)
{
	NCollisionBox* wall = Wall(WALL_CENTRE, WALL_HALF);
	NCollisionBox* mover = Mover(CollisionResponse_Slide);
	// Differs from the wall's true normal of (-1, 0, 0), so that a slide along the wrong one would
	// show in the end position.
	PlacementOf(mover)->rewrittenNormal = NVec3(0, 1, 0);
	NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(20, 10, 0));
	ASSERT_EQ(Contacts(results), 1u);
	EXPECT_EQ(results[0].other, wall);
	EXPECT_EQ(results[0].normal, NVec3(0, 1, 0));
	EXPECT_TRUE(VecNear(results[0].geometricNormal, NVec3(-1, 0, 0)));
	// The slide follows the true surface.
	EXPECT_TRUE(VecNear(Last(results).position, NVec3(8.485f, 10, 0), EPSILON));
	// At least one, since the test does not fix how often the controller is shown a contact during
	// a sweep.
	EXPECT_GE(PlacementOf(mover)->contactsShown, 1);
}

TEST_F(NGameOctreeSweepTest, FifthBlockingContactEndsTheMoveWhereItHappens)
{
	// A channel 4 wide for a move of 100: the outlines' faces stand at x = -2 and x = 2.
	NCollisionBox* left = Wall(NVec3(-3, 0, 0), NVec3(0.5f, 50, 0));
	NCollisionBox* right = Wall(NVec3(3, 0, 0), NVec3(0.5f, 50, 0));
	// The mover is held at x = 1.985 and -1.985 in turn, so five contacts take 1.985 + 4 * 3.97 =
	// 17.865 of the 100 units. The limit ends the move, not its length.
	NCollisionBox* mover = Mover(CollisionResponse_Bounce);
	NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(100, 0, 0));
	ASSERT_EQ(Contacts(results), 5u);
	for (unsigned int i = 0; i < 5; ++i)
	{
		EXPECT_EQ(results[i].other, i % 2 == 0 ? right : left) << i;
	}
	EXPECT_TRUE(VecNear(results[4].position, NVec3(1.985f, 0, 0), EPSILON));
	// What is left after the fifth contact is dropped, so the mover is not bounced once more.
	EXPECT_TRUE(VecNear(Last(results).position, results[4].position));
}

TEST_F(NGameOctreeSweepTest, PassingThroughCountsAsBlockingAndGoesOnJustBeyond)
{
	NCollisionBox* walls[6];
	for (int i = 0; i < 6; ++i)
	{
		// Faces stand at 9, 19 and so on once the mover's half size is added, so contacts come at
		// 8.985, 18.985 and on. Six walls are one more than the limit allows.
		walls[i] = Wall(NVec3(10.0f + 10 * i, 0, 0), NVec3(0.5f, 4, 0));
	}
	NCollisionBox* mover = Mover(CollisionResponse_PassThrough);
	NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(100, 0, 0));
	ASSERT_EQ(Contacts(results), 5u);
	for (int i = 0; i < 5; ++i)
	{
		EXPECT_EQ(results[i].other, walls[i]) << i;
		EXPECT_TRUE(VecNear(results[i].position, NVec3(8.985f + 10 * i, 0, 0), EPSILON)) << i;
	}
	// On the fifth contact the move ends at the contact itself, without the step beyond.
	EXPECT_TRUE(VecNear(Last(results).position, results[4].position));

	results = Sweep(mover, NVec3(), NVec3(100, 0, 0), NGameOctree::SWEEP_STOP_AT_FIRST_BLOCK);
	ASSERT_EQ(Contacts(results), 1u);
	// Here the step is taken: 8.985 + 0.03 = 9.015, behind the first face and still inside the
	// wall.
	EXPECT_TRUE(VecNear(Last(results).position, NVec3(9.015f, 0, 0), EPSILON));
}

TEST_F(NGameOctreeSweepTest, TriggersAreReportedOnceInPathOrderUntilAWallStopsTheMove)
{
	// Listed far to near, so that the order of the results is the path's.
	NCollisionBox* beyondWall = Trigger(NVec3(30, 0, 0), NVec3(1, 1, 0));
	NCollisionBox* far = Trigger(NVec3(10, 0, 0), NVec3(1, 1, 0));
	NCollisionBox* near = Trigger(NVec3(5, 0, 0), NVec3(1, 1, 0));
	NCollisionBox* mover = Mover(CollisionResponse_Stop);

	bool answer = true;
	NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(20, 0, 0), 0, ALL, &answer);
	// False although nothing blocked: a ping alone is enough to count as having met something.
	EXPECT_FALSE(answer);
	ASSERT_EQ(Contacts(results), 2u);
	EXPECT_EQ(results[0].other, near);
	// Pings are held off like blocks: 5 - 1 - 0.5 - 0.015 = 3.485.
	EXPECT_TRUE(VecNear(results[0].position, NVec3(3.485f, 0, 0), EPSILON));
	EXPECT_EQ(results[1].other, far);
	EXPECT_TRUE(VecNear(results[1].position, NVec3(8.485f, 0, 0), EPSILON));
	// Pings leave the move as it was.
	EXPECT_EQ(Last(results).position, NVec3(20, 0, 0));

	NCollisionBox* wall = Wall(NVec3(20, 0, 0), NVec3(1, 4, 0));
	// Now aims at 40, past the trigger at 30, but the wall holds the mover at 18.485. The results
	// must end with the wall and leave that trigger out.
	results = Sweep(mover, NVec3(), NVec3(40, 0, 0));
	ASSERT_EQ(Contacts(results), 3u);
	EXPECT_EQ(results[0].other, near);
	EXPECT_EQ(results[1].other, far);
	EXPECT_EQ(results[2].other, wall);
	EXPECT_NE(results[2].other, beyondWall);
	EXPECT_TRUE(VecNear(Last(results).position, NVec3(18.485f, 0, 0), EPSILON));
}

TEST_F(NGameOctreeSweepTest, OnlyEnabledPlacedShapesOfTheMaskAreMet)
{
	struct Case
	{
		const char* what;
		unsigned int filterType;
		bool enabled;
		bool placed;
		unsigned int mask;
		bool met;
	};
	const Case cases[] = {
	    {"matching", 1, true, true, 1, true},
	    {"sharing one bit", 6, true, true, 3, true},
	    {"sharing no bit", 2, true, true, 1, false},
	    {"disabled", 1, false, true, ALL, false},
	    {"without a controller", 1, true, false, ALL, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		NCollisionBox* wall = Wall(WALL_CENTRE, WALL_HALF);
		wall->SetCollisionFilterType(c.filterType);
		wall->SetCollision(c.enabled);
		if (!c.placed)
		{
			// An enabled wall with a fitting filter is still passed over when it has no placement
			// to say where it stands.
			wall->SetController(nullptr);
		}
		NCollisionBox* mover = Mover(CollisionResponse_Stop);
		NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(20, 0, 0), 0, c.mask);
		EXPECT_EQ(Contacts(results), c.met ? 1u : 0u);
		// The wall stays listed for the rest of the test, so it is switched off lest it block the
		// next case's mover.
		wall->SetCollision(false);
	}
}

TEST_F(NGameOctreeSweepTest, CandidateCallbacksDecideBetweenPingBlockAndNothing)
{
	using Pair = NCollisionInterface::PairCallback;
	using Result = NCollisionInterface::ResultCallback;
	struct Case
	{
		const char* what;
		Pair responds;
		Pair blocks;
		Result blocksResult;
		unsigned int contacts;
		bool stopped;
	};
	// A shape that both pings and blocks gives one entry, not two. If its result callback refuses
	// the contact, the contact is dropped altogether and does not fall back to a ping. A result
	// callback without a blocking one has no effect.
	const Case cases[] = {
	    {"no callbacks", nullptr, nullptr, nullptr, 0, false},
	    {"pings", Yes, nullptr, nullptr, 1, false},
	    {"blocks", nullptr, Yes, nullptr, 1, true},
	    {"pings and blocks", Yes, Yes, nullptr, 1, true},
	    {"blocks, refusing the contact, though it pings", Yes, Yes, ResultNo, 0, false},
	    {"a block result without blocking", nullptr, nullptr, ResultNo, 0, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		NCollisionBox* wall = Box(WALL_CENTRE, WALL_HALF);
		wall->respondsCallback = c.responds;
		wall->blocksCallback = c.blocks;
		wall->blocksResultCallback = c.blocksResult;
		NCollisionBox* mover = Mover(CollisionResponse_Stop);
		NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(20, 0, 0));
		EXPECT_EQ(Contacts(results), c.contacts);
		EXPECT_TRUE(
		    VecNear(Last(results).position, c.stopped ? NVec3(8.485f, 0, 0) : NVec3(20, 0, 0), EPSILON));
		// Each case adds its own wall at the same place, so the old one must drop out of the way.
		wall->SetCollision(false);
	}
}

TEST_F(NGameOctreeSweepTest, EqualTimesGoToTheEarlierShapeAndTheEarlierPrimitive)
{
	NCollisionBox* mover = Mover(CollisionResponse_Stop);
	for (int order = 0; order < 2; ++order)
	{
		SCOPED_TRACE(order);
		// Faces at the same place; which one is listed first changes between the rounds.
		NCollisionBox* first = Wall(WALL_CENTRE, NVec3(1, order == 0 ? 4.0f : 2.0f, 0));
		NCollisionBox* second = Wall(WALL_CENTRE, NVec3(1, order == 0 ? 2.0f : 4.0f, 0));
		NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(20, 0, 0));
		ASSERT_EQ(Contacts(results), 1u);
		EXPECT_EQ(results[0].other, first);
		first->SetCollision(false);
		second->SetCollision(false);
	}
	// Straight into a corner both faces are met at once; the outline's first line, facing -y, wins.
	Wall(NVec3(10, 10, 0), NVec3(1, 1, 0));
	NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(17, 17, 0));
	ASSERT_EQ(Contacts(results), 1u);
	EXPECT_TRUE(VecNear(results[0].geometricNormal, NVec3(0, -1, 0)));
}

TEST_F(NGameOctreeSweepTest, SphereMoverMeetsOnlyShapesInTheBoxOfItsMove)
{
	NCollisionSphere* mover = Sphere(NVec3(), 0.5f);
	mover->responseType = CollisionResponse_Slide;
	// The two radii add up to 1, so with centres 0.6 apart in y the spheres touch near x = 5 - 0.8
	// = 4.2. The normal there is about (-0.8, -0.6), which turns the slide downwards and well away
	// from the line of the move.
	NCollisionSphere* ball = Sphere(NVec3(5, 0.6f, 0), 0.5f);
	ball->blocksCallback = Yes;
	NUtilVector<NCollisionResult> alone = Sweep(mover, NVec3(), NVec3(10, 0, 0));
	ASSERT_EQ(Contacts(alone), 1u);
	EXPECT_EQ(alone[0].other, ball);
	const NVec3 slideEnd = Last(alone).position;
	// Guards the set-up: the slide must leave the box of the move, which reaches down to y = -0.5,
	// or the second half would prove nothing.
	ASSERT_LT(slideEnd.y, -2.0f);

	// Where the slide ends, but outside the box of the start and end given.
	NCollisionSphere* aside = Sphere(slideEnd + NVec3(0, 0.25f, 0), 0.5f);
	aside->blocksCallback = Yes;
	NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(10, 0, 0));
	ASSERT_EQ(Contacts(results), 1u);
	EXPECT_TRUE(VecNear(Last(results).position, slideEnd));
	// Met when the move itself heads for it.
	EXPECT_EQ(Sweep(mover, slideEnd + NVec3(0, 5, 0), slideEnd)[0].other, aside);
}

TEST_F(NGameOctreeSweepTest, MoverNeverMeetsItself)
{
	// A blocking box placed at the middle of its own path, so it would stop itself if it were not
	// left out.
	NCollisionBox* mover = Wall(NVec3(), NVec3(0.5f, 0.5f, 0));
	mover->responseType = CollisionResponse_Stop;
	EXPECT_EQ(Contacts(Sweep(mover, NVec3(-5, 0, 0), NVec3(5, 0, 0))), 0u);
	// A probe without a controller moves through the list all the same.
	NCollisionPoint probe;
	// The same box does stop another mover, which shows that it was listed and able to block in
	// the sweep before.
	EXPECT_EQ(Sweep(&probe, NVec3(-5, 0, 0), NVec3(5, 0, 0))[0].other, mover);
}

TEST_F(NGameOctreeSweepTest, NonFiniteMovesEndWhereTheyStartWithoutContact)
{
	Wall(WALL_CENTRE, WALL_HALF);
	NCollisionBox* mover = Mover(CollisionResponse_Slide);
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const float inf = std::numeric_limits<float>::infinity();
	struct Case
	{
		NVec3 start;
		NVec3 end;
	};
	// Infinity, not-a-number and a bad start are each tried, in different components.
	const Case cases[] = {
	    {NVec3(0, 0, 0), NVec3(inf, 0, 0)},
	    {NVec3(0, 0, 0), NVec3(20, nan, 0)},
	    {NVec3(0, 0, -inf), NVec3(20, 0, 0)},
	};
	for (const Case& c : cases)
	{
		LogCapture log;
		bool answer = false;
		NUtilVector<NCollisionResult> results = Sweep(mover, c.start, c.end, 0, ALL, &answer);
		// A refused move answers like a free one, so a caller must look at the end position to see
		// that the mover has not moved.
		EXPECT_TRUE(answer);
		ASSERT_EQ(results.count, 1u);
		EXPECT_EQ(results[0].other, nullptr);
		// Compares the bytes, as the start has to come back untouched even when one of its
		// components is infinite.
		EXPECT_EQ(std::memcmp(&results[0].position, &c.start, sizeof(NVec3)), 0);
		EXPECT_NE(log.Text().find("not finite"), std::string::npos) << log.Text();
	}
}

namespace
{
// A wall whose blocking answer for a contact flips every time it is asked.
bool Fickle(NCollisionInterface*, NCollisionInterface*, const NCollisionResult&)
{
	// Static, so the answer carries over from call to call and from one sweep to the next.
	static bool answer = false;
	answer = !answer;
	return answer;
}

// Starts a sweep and an overlap query of its own from inside another query.
NCollisionInterface* gNestedMover = nullptr;
// Written by the callback during the outer sweep and read by the test after it.
bool gNestedAnswer = false;
unsigned int gNestedCount = 0;

// Runs while the outer sweep is still going. It still agrees to block at the end, so the outer
// sweep has a contact whose handling can be checked.
bool BlocksAfterQueryingAgain(NCollisionInterface*, NCollisionInterface*)
{
	NUtilVector<NCollisionResult> nested;
	gNestedAnswer =
	    NGameOctree::GetInstance()->Sweep(nested, gNestedMover, NVec3(0, 0, 0), NVec3(20, 0, 0), 0, ALL);
	// Adds up the entries of both queries, so a single number shows what they produced.
	gNestedCount = nested.count;
	NUtilVector<NCollisionResult> overlaps;
	// Asks at the wall's own centre, where the mover would overlap it, so an empty answer must
	// come from the refusal.
	NGameOctree::GetInstance()->Intersects(overlaps, gNestedMover, NVec3(10, 0, 0), 0, ALL);
	gNestedCount += overlaps.count;
	return true;
}
} // namespace

TEST_F(NGameOctreeSweepTest, ShapeChangingItsBlockAnswerCannotKeepASweepGoing)
{
	NCollisionBox* wall = Wall(WALL_CENTRE, WALL_HALF);
	wall->blocksResultCallback = Fickle;
	NCollisionBox* mover = Mover(CollisionResponse_Slide);
	LogCapture log;
	NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(20, 0, 0));
	// Bounds the entries by the blocking limit plus one for each listed shape and one more. The
	// exact number depends on how often the callback is asked, so it is left open.
	EXPECT_LE(Contacts(results), NGameOctree::BLOCKING_CONTACTS_LIMIT + list->collisions.count + 1);
	// Giving up must not let the mover slip through: it still rests in front of the wall.
	EXPECT_TRUE(VecNear(Last(results).position, NVec3(8.485f, 0, 0), EPSILON));
	EXPECT_NE(log.Text().find("keep changing"), std::string::npos) << log.Text();
}

TEST_F(NGameOctreeSweepTest, QueriesStartedFromInsideAQueryAreRefused)
{
	NCollisionBox* wall = Box(WALL_CENTRE, WALL_HALF);
	wall->blocksCallback = BlocksAfterQueryingAgain;
	NCollisionBox* mover = Mover(CollisionResponse_Stop);
	// Must be set before the sweep, as the callback uses it at once.
	gNestedMover = mover;
	LogCapture log;
	NUtilVector<NCollisionResult> results = Sweep(mover, NVec3(), NVec3(20, 0, 0));
	// The refused sweep ends where it starts, and the refused overlap query adds nothing.
	EXPECT_TRUE(gNestedAnswer);
	// The one entry is the closing entry of the refused sweep.
	EXPECT_EQ(gNestedCount, 1u);
	EXPECT_NE(log.Text().find("NGameOctree::Sweep: refused"), std::string::npos) << log.Text();
	EXPECT_NE(log.Text().find("NGameOctree::Intersects: refused"), std::string::npos) << log.Text();
	// The outer sweep goes on unharmed, and later queries run again.
	ASSERT_EQ(Contacts(results), 1u);
	EXPECT_EQ(results[0].other, wall);
	EXPECT_TRUE(VecNear(Last(results).position, NVec3(8.485f, 0, 0), EPSILON));
	// An ordinary callback takes over, so a refusal now would mean that the outer sweep had not
	// given up its hold when it ended.
	wall->blocksCallback = Yes;
	EXPECT_EQ(Contacts(Sweep(mover, NVec3(), NVec3(20, 0, 0))), 1u);
}
