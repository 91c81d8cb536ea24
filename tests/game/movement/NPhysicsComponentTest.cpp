/*
 * Checks a platformer body's jump, gravity, landing, wall and spawn rules by setting the
 * component's state by hand, calling one operation and reading the fields it leaves. A jump runs
 * through InitConstants, which derives the model, InitJumpConstants, which starts one jump,
 * Function1_NeedsName, which settles the gravity blend, and Function2_NeedsName, which turns the
 * blend into acceleration. Contacts are built by hand and passed to Land or HitWall after PreMove.
 * Up is -y by default, so a rising body has a negative y velocity. The tests also steer two values
 * outside the component, the game time and the world's up axis.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "NBasingComponent.h"
#include "NLogicCore.h"
#include "NPhysicsGlobals.h"
#include "PlatformerWorld.h"

// The physics component's operations one at a time, on bodies that are not stepped.

namespace
{
using PhysicsComponent = PlatformerWorld;

// Stands for an unreadable height: it compares false with everything, so a plain "below 0" check
// would let it through into the derived speeds.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// A contact with the geometric normal given, as a swept move reports it.
NCollisionResult Contact(const NVec3& normal, const NVec3& position = NVec3())
{
	// Both normals start out equal, so a test can tell afterwards which of the two an operation
	// has rewritten.
	NCollisionResult hit;
	hit.normal = normal;
	hit.geometricNormal = normal;
	hit.position = position;
	hit.time = 0.5f;
	return hit;
}

// A side-view surface whose normal has this component along the up axis, facing up and left.
NVec3 SurfaceUp(float up)
{
	// The x part is chosen to keep the length at 1: up 0.5 gives about (-0.866, -0.5, 0). The y
	// part is -up with no rounding, so the dot product with the default up axis gives back exactly
	// the number passed in.
	return NVec3(-std::sqrt(1.0f - up * up), -up, 0);
}

// Vetoes the wall altogether: with this installed the body does not even count as touching it.
bool CannotHug(NEntity*, const NCollisionResult&)
{
	return false;
}

// Shows that merely having a callback installed does not block a hug; the result must equal that
// of having none.
bool MayHug(NEntity*, const NCollisionResult&)
{
	return true;
}
} // namespace

TEST_F(PhysicsComponent, StartsWithOneJumpNoModelAndEveryTimerStopped)
{
	// No spatial component and no InitConstants call, so these are the bare defaults of the
	// constructor.
	NPhysicsComponent* physics = Entity()->AddComponent<NPhysicsComponent>();
	EXPECT_EQ(physics->maxJumps, 1);
	EXPECT_EQ(physics->jumpsLeft, 1);
	EXPECT_EQ(physics->gravityBlend, 1.0f);
	EXPECT_EQ(physics->jumpStartTime, -1.0f);
	for (float timer : physics->graceTimers)
	{
		// -1 is the resting value of a timer, the same one jumpStartTime uses for "no jump under
		// way".
		EXPECT_EQ(timer, -1.0f);
	}
	// Negative zero: a landing while falling at any speed is hard.
	EXPECT_EQ(physics->hardLandingSpeed, 0.0f);
	// 0.0f and -0.0f compare equal, so the check above cannot tell them apart; only the sign bit
	// can.
	EXPECT_TRUE(std::signbit(physics->hardLandingSpeed));
	EXPECT_EQ(physics->wallJumpBlendTime, 0.4f);
	EXPECT_EQ(physics->steepProbeScale, 1.0f);
	// The up axis as it was when the component was made.
	EXPECT_EQ(physics->groundNormal, NVec3(0, -1, 0));
	EXPECT_EQ(physics->heightCount, 0);
	EXPECT_EQ(physics->jumpHeights, nullptr);
	EXPECT_FALSE(physics->grounded || physics->touchingWall || physics->wallHugEnabled || physics->atRest ||
	             physics->groundProbe);
	// No jump to decide: the body keeps its normal gravity until its first jump.
	EXPECT_TRUE(physics->jumpWindowClosed);
	EXPECT_EQ(physics->GetJumpCallback(), nullptr);
	EXPECT_EQ(physics->GetLandCallback(), nullptr);
	EXPECT_EQ(physics->GetSlideCallback(), nullptr);
	EXPECT_EQ(physics->GetUngroundCallback(), nullptr);
	EXPECT_EQ(physics->GetWallHugCallback(), nullptr);
	EXPECT_EQ(physics->GetCanWallHugCallback(), nullptr);
}

TEST_F(PhysicsComponent, TheConstantsGiveJumpsOfTheirHeightsInTheirTime)
{
	const float land[] = {51.932159f, 33.38496f};
	const float one[] = {32.0f};
	const float lowFirst[] = {-10.0f, 20.0f};
	const float lowSecond[] = {50.0f, -20.0f};
	const float unreadable[] = {NaN, 20.0f};
	const struct
	{
		const char* what;
		const float* heights;
		int count;
		float apex;
		float release;
		float hard;
		// Take-off speed, gravity, release gravity, fall limit, the second jump's take-off speed, the
		// first jump's lowest height, the hard landing speed.
		float v0, g, releaseGravity, maxFall, secondSpeed, minHeight, hardSpeed;
	} cases[] = {
	    {"the player's land values", land, 2, 0.39f, 0.5f, 0.0f, 266.32f, 682.87f, 1365.74f, 341.35f, 213.53f, 25.97f,
	     0.0f},
	    {"the built-in action's", one, 1, 0.3f, 1.0f, 0.0f, 213.33f, 711.11f, 711.11f, 213.33f, 0.0f, 32.0f, 0.0f},
	    {"a hard factor, negative or not", one, 1, 0.3f, 1.0f, -0.5f, 213.33f, 711.11f, 711.11f, 213.33f, 0.0f, 32.0f,
	     -106.67f},
	    {"no release factor", one, 1, 0.3f, 0.0f, 0.0f, 213.33f, 711.11f, 0.0f, 213.33f, 0.0f, 0.0f, 0.0f},
	    {"no time to the apex", one, 1, 0.0f, 1.0f, 0.0f, 0, 0, 0, 0, 0, 32.0f, 0.0f},
	    // Faults mended: no heights, heights below 0 and values that would not be finite give 0.
	    {"no height array", nullptr, 2, 0.39f, 0.5f, 0.0f, 0, 0, 0, 0, 0, 0, 0},
	    {"a count of 0", land, 0, 0.39f, 0.5f, 0.0f, 0, 0, 0, 0, 0, 0, 0},
	    {"a negative count", land, -3, 0.39f, 0.5f, 0.0f, 0, 0, 0, 0, 0, 0, 0},
	    {"a first height below 0", lowFirst, 2, 0.39f, 0.5f, 0.0f, 0, 0, 0, 0, 0, 0, 0},
	    {"a second height below 0", lowSecond, 2, 0.5f, 1.0f, 0.0f, 200.0f, 400.0f, 400.0f, 200.0f, 0.0f, 50.0f, 0.0f},
	    {"a height that is not a number", unreadable, 2, 0.39f, 0.5f, 0.0f, 0, 0, 0, 0, 0, 0, 0},
	    {"a time to the apex too short to jump in", one, 1, 1e-38f, 1.0f, 0.0f, 0, 0, 0, 0, 0, 32.0f, 0.0f},
	};
	for (const auto& c : cases)
	{
		// A new body for each case, so a value that InitConstants fails to set cannot be hidden by
		// the case before.
		NEntity* body = Entity();
		body->AddComponent<NSpatialComponent>();
		NPhysicsComponent* physics = body->AddComponent<NPhysicsComponent>();
		physics->InitConstants(88.32f, c.heights, c.count, c.apex, c.release, c.hard);
		EXPECT_NEAR(physics->baseJumpSpeed, c.v0, 0.01f) << c.what;
		EXPECT_NEAR(physics->gravity, c.g, 0.01f) << c.what;
		EXPECT_NEAR(physics->releaseGravity, c.releaseGravity, 0.01f) << c.what;
		EXPECT_NEAR(physics->maxFallSpeed, c.maxFall, 0.01f) << c.what;
		// The factor scales the take-off speed and the result is never positive: -0.5 * 213.33 =
		// -106.67.
		EXPECT_NEAR(physics->hardLandingSpeed, c.hardSpeed, 0.01f) << c.what;
		EXPECT_EQ(physics->moveSpeed, 88.32f) << c.what;
		EXPECT_EQ(physics->wallJumpSpeed, 88.32f) << c.what;
		EXPECT_EQ(physics->wallJumpBlendTime, 0.4f) << c.what;
		// The second jump goes first because each call overwrites jumpSpeed; its result is saved
		// before jump 0 is prepared. With a single height, index 1 is out of range and the speed
		// stays at the 213.33 of the first jump.
		physics->InitJumpConstants(1);
		const float secondSpeed = physics->jumpSpeed;
		physics->InitJumpConstants(0);
		EXPECT_NEAR(physics->jumpSpeed, c.v0, 0.01f) << c.what;
		// The lowest height does not depend on the time to the apex, which is why the cases with
		// no usable time still expect 32 while their speeds are 0.
		EXPECT_NEAR(physics->minJumpHeight, c.minHeight, 0.01f) << c.what;
		EXPECT_NEAR(secondSpeed, c.secondSpeed, 0.01f) << c.what;
		for (float value : {physics->baseJumpSpeed, physics->gravity, physics->releaseGravity, physics->maxFallSpeed,
		                    physics->jumpSpeed, secondSpeed, physics->heightSum})
		{
			// heightSum has no expected value in the table, so this is the one check that a bad
			// height does not spoil it.
			EXPECT_TRUE(std::isfinite(value)) << c.what;
		}
		if (c.count <= 0 || c.heights == nullptr)
		{
			// The count must drop to 0 together with the array: a null array passed with a count
			// of 2 would otherwise leave indexes that look valid but have nothing behind them.
			EXPECT_EQ(physics->heightCount, 0) << c.what;
			EXPECT_EQ(physics->jumpHeights, nullptr) << c.what;
		}
	}
}

TEST_F(PhysicsComponent, EachJumpStartsFromWhereAndWhenItIsPreparedAndExtraJumpsReuseTheLast)
{
	NEntity* body = Entity();
	// Each coordinate differs, so the check of jumpStartY shows that it is the y position that is
	// taken.
	body->AddComponent<NSpatialComponent>()->currentState.position = NVec3(3, -40, 7);
	NPhysicsComponent* physics = body->AddComponent<NPhysicsComponent>();
	physics->InitConstants(RunSpeed, LandHeights, 2, ApexTime, ReleaseFactor, 0);
	game.gameTime = 2.5f;
	// The closed window and the blend of 0.25 are leftovers of an earlier jump; preparing the next
	// one must clear both.
	physics->jumpWindowClosed = true;
	physics->gravityBlend = 0.25f;
	physics->InitJumpConstants(1);
	EXPECT_EQ(physics->jumpHeight, LandHeights[1]);
	EXPECT_EQ(physics->jumpStartY, -40.0f);
	EXPECT_EQ(physics->jumpStartTime, 2.5f);
	EXPECT_FALSE(physics->jumpWindowClosed);
	EXPECT_EQ(physics->gravityBlend, 1.0f);

	// A third jump of two heights keeps the second's, and its start; only the window reopens.
	const float speed = physics->jumpSpeed;
	// The clock moves on so that a start time wrongly written again would show as 3.0 instead of
	// 2.5.
	game.gameTime = 3.0f;
	physics->jumpWindowClosed = true;
	// One index past the end and one before the start: both must be refused before jumpHeights is
	// read.
	for (int index : {2, -1})
	{
		physics->InitJumpConstants(index);
		EXPECT_EQ(physics->jumpSpeed, speed) << index;
		EXPECT_EQ(physics->jumpStartTime, 2.5f) << index;
		EXPECT_FALSE(physics->jumpWindowClosed) << index;
	}

	// The component's own heights, given back to it, are copied before the old array goes.
	physics->InitConstants(RunSpeed, physics->jumpHeights.get(), physics->heightCount, ApexTime, 1.0f, 0);
	// Passing the component's own array is the risky case: freeing it before copying would read
	// released memory.
	EXPECT_EQ(physics->heightCount, 2);
	EXPECT_EQ(physics->jumpHeights[1], LandHeights[1]);
}

TEST_F(PhysicsComponent, ThePhysicsTagsMakeOneComponentAndTheActionGivesItTheBuiltInModel)
{
	DrivenBody* body = Body("<Spatial/><Physics/><Jump/><Gravity/>");
	NPhysicsComponent* physics = body->GetComponent<NPhysicsComponent>();
	ASSERT_NE(physics, nullptr);
	// Two components for four tags: the spatial one and a single physics component shared by the
	// other three.
	EXPECT_EQ(body->GetAllComponents().count, 2u);

	// Without an entity the action does nothing.
	NLogicCore::Action("initphysics", body->GetHandle(), NHandle());
	// A height count of 0 means InitConstants has not given the component a model.
	EXPECT_EQ(physics->heightCount, 0);
	NLogicCore::Action("initphysics self", body->GetHandle(), NHandle());
	ASSERT_EQ(physics->heightCount, 1);
	EXPECT_EQ(physics->jumpHeights[0], 32.0f);
	EXPECT_EQ(physics->moveSpeed, 0.0f);
	EXPECT_EQ(physics->apexTime, 0.3f);
	EXPECT_EQ(physics->releaseFactor, 1.0f);
	// 2 * 32 / 0.3 = 213.33, and below 2 * 32 / 0.09 = 711.11.
	EXPECT_NEAR(physics->baseJumpSpeed, 213.33f, 0.01f);
	EXPECT_NEAR(physics->gravity, 711.11f, 0.01f);
	// Equal because the release factor is 1: letting go of the jump early makes no difference to
	// the gravity in this model.
	EXPECT_EQ(physics->releaseGravity, physics->gravity);
	// With one height the fall limit is the speed gained falling from the apex, which is the
	// take-off speed again.
	EXPECT_EQ(physics->maxFallSpeed, physics->baseJumpSpeed);

	// Resting freezes a shadow; it leaves the physics alone.
	NLogicCore::Action("rest", body->GetHandle(), NHandle());
	EXPECT_FALSE(physics->atRest);
}

// The blend is the climb's place between the lowest and the full height, held to 0..1. With a
// factor of 0.5 the lowest is 25.966, so a climb of 38.949 gives (38.949 - 25.966) / (51.932 -
// 25.966) = 0.5. With a factor of 1 that range is empty and the division must be avoided, so the
// blend is 0 up to the height and 1 beyond it.
TEST_F(PhysicsComponent, ReleasingTheJumpPicksTheGravityForTheHeightClimbedSoFar)
{
	const struct
	{
		const char* what;
		float release;
		float climb;
		float blend;
	} cases[] = {
	    {"below the lowest height", 0.5f, 10.0f, 0.0f},
	    {"at the lowest height", 0.5f, 25.966f, 0.0f},
	    {"half way up to the full height", 0.5f, 38.949f, 0.5f},
	    {"at the full height", 0.5f, 51.932159f, 1.0f},
	    {"beyond it", 0.5f, 60.0f, 1.0f},
	    // With a release factor of 1 the lowest and the full heights are one.
	    {"short of a jump with one height", 1.0f, 51.0f, 0.0f},
	    {"exactly at it", 1.0f, 51.932159f, 0.0f},
	    {"beyond it", 1.0f, 52.0f, 1.0f},
	};
	for (const auto& c : cases)
	{
		NEntity* body = Entity();
		NSpatialComponent* spatial = body->AddComponent<NSpatialComponent>();
		NPhysicsComponent* physics = body->AddComponent<NPhysicsComponent>();
		physics->InitConstants(RunSpeed, LandHeights, 2, ApexTime, c.release, 0);
		// Must come before the body is moved: it records the y position from which the climb is
		// measured.
		physics->InitJumpConstants(0);
		// The climb is along -y whatever the up axis.
		NPhysicsGlobals::WorldUp = NVec3(0, 0, 1);
		// Subtracting raises the body, since up is -y. With the up axis turned to z just before, a
		// climb measured along that axis would come out as 0.
		spatial->currentState.position.y -= c.climb;
		physics->Function1_NeedsName(false);
		EXPECT_NEAR(physics->gravityBlend, c.blend, 1e-3f) << c.what << " " << c.release;
		EXPECT_TRUE(physics->jumpWindowClosed);
		// The window stays closed: climbing further changes nothing.
		spatial->currentState.position.y -= 100.0f;
		// A further 100 units would give a blend of 1 if the height were looked at again.
		physics->Function1_NeedsName(false);
		EXPECT_NEAR(physics->gravityBlend, c.blend, 1e-3f) << c.what << " " << c.release;
		NPhysicsGlobals::WorldUp = NVec3(0, -1, 0);
	}
}

TEST_F(PhysicsComponent, HoldingTheJumpClosesTheWindowOnlyAfterTheTimeToTheApex)
{
	NEntity* body = Entity();
	body->AddComponent<NSpatialComponent>();
	NPhysicsComponent* physics = body->AddComponent<NPhysicsComponent>();
	// 0.375 and the elapsed times are exact in binary, so the last pass of the loop tests equality
	// itself: at exactly the time to the apex the window is still open.
	physics->InitConstants(RunSpeed, LandHeights, 2, 0.375f, ReleaseFactor, 0);
	game.gameTime = 1.0f;
	physics->InitJumpConstants(0);
	for (float elapsed : {0.0f, 0.25f, 0.375f})
	{
		game.gameTime = 1.0f + elapsed;
		physics->Function1_NeedsName(true);
		EXPECT_FALSE(physics->jumpWindowClosed) << elapsed;
	}
	game.gameTime = 1.5f;
	// Half a second has passed, more than 0.375, so the window closes although the button is still
	// held, and the blend stays at 1.
	physics->Function1_NeedsName(true);
	EXPECT_TRUE(physics->jumpWindowClosed);
	EXPECT_EQ(physics->gravityBlend, 1.0f);
	// A late release keeps the full gravity.
	physics->Function1_NeedsName(false);
	// The body has not climbed at all, so a release that still counted would set the blend to 0.
	EXPECT_EQ(physics->gravityBlend, 1.0f);
}

TEST_F(PhysicsComponent, GravityBlendsFromTheReleaseValueToTheNormalOneAlongTheUpAxis)
{
	NEntity* body = Entity();
	NSpatialComponent* spatial = body->AddComponent<NSpatialComponent>();
	NPhysicsComponent* physics = body->AddComponent<NPhysicsComponent>();
	physics->InitConstants(RunSpeed, LandHeights, 2, ApexTime, ReleaseFactor, 0);
	const struct
	{
		NVec3 up;
		float blend;
		NVec3 acceleration;
	} cases[] = {
	    {NVec3(0, -1, 0), 1.0f, NVec3(0, 682.87f, 0)},
	    {NVec3(0, -1, 0), 0.0f, NVec3(0, 1365.74f, 0)},
	    {NVec3(0, -1, 0), 0.5f, NVec3(0, 1024.3f, 0)},
	    {NVec3(0, 0, 1), 1.0f, NVec3(0, 0, -682.87f)},
	};
	for (const auto& c : cases)
	{
		// The up axis is changed after InitConstants, so the direction has to be read at the time
		// of the call and not kept from set-up.
		NPhysicsGlobals::WorldUp = c.up;
		physics->gravityBlend = c.blend;
		physics->Function2_NeedsName(false);
		const NVec3& a = spatial->currentState.acceleration;
		EXPECT_NEAR(a.x, c.acceleration.x, 0.01f) << c.blend;
		EXPECT_NEAR(a.y, c.acceleration.y, 0.01f) << c.blend;
		EXPECT_NEAR(a.z, c.acceleration.z, 0.01f) << c.blend;
	}
}

// The limit is the cosine of 60 degrees, 0.5, and belongs to the walkable side.
TEST_F(PhysicsComponent, GroundUpToSixtyDegreesIsWalkableAndSteeperGroundSlides)
{
	const struct
	{
		float up;
		bool walkable;
	} cases[] = {{1.0f, true}, {0.5f, true}, {0.4999f, false}, {0.1f, false}};
	for (const auto& c : cases)
	{
		PlatformerActor* body = Player(NVec3());
		NPhysicsComponent* physics = Physics(body);
		// Drops whatever making the player recorded, so the counts below come from this one
		// contact.
		ForgetCalls();
		physics->PreMove();
		const NCollisionResult hit = Contact(SurfaceUp(c.up));
		// Guards the table: a rounding error in the normal would move the 0.5 case to the other
		// side of the limit.
		ASSERT_EQ(Dot(NPhysicsGlobals::WorldUp, hit.geometricNormal), c.up);
		physics->Land(hit);
		EXPECT_EQ(physics->grounded, c.walkable) << c.up;
		EXPECT_EQ(physics->onSteepGround, !c.walkable) << c.up;
		EXPECT_EQ(physics->landed, c.walkable) << c.up;
		EXPECT_EQ(Calls("land").size(), c.walkable ? 1u : 0u) << c.up;
		EXPECT_EQ(Calls("slide").size(), c.walkable ? 0u : 1u) << c.up;
		// A steep contact does not become the ground normal, which stays at the up axis.
		EXPECT_EQ(physics->groundNormal, c.walkable ? hit.geometricNormal : NVec3(0, -1, 0)) << c.up;
		DeleteBody(body);
	}
}

// Only a body that jumped can land hard. It then needs either downward speed before the contact or
// a jump at least as old as the time to the apex; the speed must be truly downward, as a jump
// ending at 0 is soft.
TEST_F(PhysicsComponent, ALandingIsHardWhenItEndsAFallOrAJumpThatLastedItsTimeToTheApex)
{
	const struct
	{
		const char* what;
		bool jumped;
		float fall;
		float jumpAge;
		bool hard;
	} cases[] = {
	    {"a jump ending in a fall", true, 10.0f, 0.1f, true},
	    {"a jump ending on the way up", true, -10.0f, 0.1f, false},
	    {"a jump ending at rest", true, 0.0f, 0.1f, false},
	    {"a jump that lasted past its time to the apex", true, -10.0f, 0.5f, true},
	    {"a fall without a jump", false, 10.0f, 0.5f, false},
	};
	for (const auto& c : cases)
	{
		PlatformerActor* body = Player(NVec3());
		NPhysicsComponent* physics = Physics(body);
		game.gameTime = 5.0f;
		physics->jumped = c.jumped;
		physics->jumpStartTime = c.jumped ? 5.0f - c.jumpAge : -1.0f;
		// The speed is set in the previous state, because the landing is judged by the motion
		// before the contact.
		Spatial(body)->previousState.velocity = NVec3(0, c.fall, 0);
		// Spent jumps and a blend of 0 are what a jump leaves behind, so the checks below show
		// that the landing restores them.
		physics->jumpsLeft = 0;
		physics->gravityBlend = 0.0f;
		ForgetCalls();
		physics->PreMove();
		physics->Land(Contact(NVec3(0, -1, 0)));
		const std::vector<PhysicsCall> lands = Calls("land");
		ASSERT_EQ(lands.size(), 1u) << c.what;
		EXPECT_EQ(lands[0].flag, c.hard) << c.what;
		EXPECT_FALSE(physics->jumped) << c.what;
		EXPECT_EQ(physics->jumpStartTime, -1.0f) << c.what;
		EXPECT_EQ(physics->jumpsLeft, physics->maxJumps) << c.what;
		EXPECT_EQ(physics->gravityBlend, 1.0f) << c.what;
		DeleteBody(body);
	}
}

TEST_F(PhysicsComponent, ALandingSnapsOntoTheContactOnlyWithoutSpeedAcrossTheUpAxis)
{
	const struct
	{
		float across;
		bool snaps;
	} cases[] = {{0.0f, true}, {0.03f, true}, {0.04f, false}, {-0.04f, false}};
	for (const auto& c : cases)
	{
		PlatformerActor* body = Player(NVec3(5, 5, 0));
		// The falling speed of 200 must not count against the snap; only the part across the up
		// axis does, in either direction, with the limit between 0.03 and 0.04.
		Spatial(body)->previousState.velocity = NVec3(c.across, 200, 0);
		Physics(body)->PreMove();
		Physics(body)->Land(Contact(NVec3(0, -1, 0), NVec3(1, 2, 0)));
		EXPECT_EQ(Position(body), c.snaps ? NVec3(1, 2, 0) : NVec3(5, 5, 0)) << c.across;
		DeleteBody(body);
	}
}

TEST_F(PhysicsComponent, WallsAreTouchedOnlyInTheAirAndHuggedOnlyWhenHuggingIsOn)
{
	const struct
	{
		const char* what;
		bool grounded;
		bool hugging;
		bool (*canHug)(NEntity*, const NCollisionResult&);
		bool wasTouching;
		bool touches;
		size_t hugCalls;
	} cases[] = {
	    {"in the air, hugging", false, true, nullptr, false, true, 1},
	    {"in the air, hugging, a callback that allows it", false, true, MayHug, false, true, 1},
	    {"still on the wall from the step before", false, true, nullptr, true, true, 0},
	    {"in the air, not hugging", false, false, nullptr, false, true, 0},
	    {"walking into it", true, true, nullptr, false, false, 0},
	    {"refused by the callback", false, true, CannotHug, false, false, 0},
	};
	for (const auto& c : cases)
	{
		// Three jumps, so that "every jump but one" gives 2 and cannot be mistaken for a full
		// refill or a single jump.
		PlatformerActor* body = Player(NVec3(), 3);
		NPhysicsComponent* physics = Physics(body);
		physics->wallHugEnabled = c.hugging;
		physics->SetCanWallHugCallback(c.canHug);
		physics->jumpsLeft = 0;
		physics->gravityBlend = 0.0f;
		physics->PreMove();
		// Set after PreMove so that HitWall reads the case's own values and not those the start of
		// a step leaves.
		physics->grounded = c.grounded;
		physics->wasTouchingWall = c.wasTouching;
		ForgetCalls();
		// The normal leans slightly off the horizontal, which gives the push direction something
		// to flatten: (-1, 0.1, 0) must become (-1, 0, 0).
		const NCollisionResult hit = Contact(NVec3(-1, 0.1f, 0));
		physics->HitWall(hit);
		EXPECT_EQ(physics->touchingWall, c.touches) << c.what;
		EXPECT_EQ(physics->wallNormal, c.touches ? hit.geometricNormal : NVec3()) << c.what;
		EXPECT_EQ(Calls("hug").size(), c.hugCalls) << c.what;
		// Also true for the body already on the wall the step before: its jumps and grace are
		// renewed, and only the callback is held back.
		const bool hugs = c.touches && c.hugging;
		// A hug leaves every jump but one, and a moment's grace to jump off.
		EXPECT_EQ(physics->jumpsLeft, hugs ? 2 : 0) << c.what;
		// The grace is written anew on contact, so it begins to run out only once the body has
		// left the wall.
		EXPECT_EQ(physics->graceTimers[NPhysicsComponent::Grace_Wall], hugs ? 0.15f : -1.0f) << c.what;
		EXPECT_EQ(physics->gravityBlend, hugs ? 1.0f : 0.0f) << c.what;
		if (hugs)
		{
			// Away from the wall, across the up axis only.
			EXPECT_EQ(physics->wallPushDir, NVec3(-1, 0, 0)) << c.what;
		}
		DeleteBody(body);
	}
}

// Steep ground met while walking has the up part of its normal removed and the rest brought back
// to length 1: (-0.954, -0.3, 0) becomes (-1, 0, 0). Without this a walking body would be
// deflected up the slope. Walkable ground, ceilings, and bodies in the air or already sliding keep
// the normal they were given.
TEST_F(PhysicsComponent, AWalkingBodyMeetsWhatItCannotWalkOnAsAWall)
{
	const struct
	{
		const char* what;
		bool wasGrounded;
		bool steep;
		NVec3 normal;
		NVec3 seen;
	} cases[] = {
	    {"walking into a steep slope", true, false, SurfaceUp(0.3f), NVec3(-1, 0, 0)},
	    {"walking onto a walkable one", true, false, SurfaceUp(0.5f), SurfaceUp(0.5f)},
	    {"walking under a ceiling", true, false, NVec3(0, 1, 0), NVec3(0, 1, 0)},
	    {"falling onto a steep slope", false, false, SurfaceUp(0.3f), SurfaceUp(0.3f)},
	    {"sliding down steep ground", true, true, SurfaceUp(0.3f), SurfaceUp(0.3f)},
	};
	for (const auto& c : cases)
	{
		NPhysicsComponent* physics = Entity()->AddComponent<NPhysicsComponent>();
		physics->wasGrounded = c.wasGrounded;
		physics->onSteepGround = c.steep;
		NCollisionResult hit = Contact(c.normal);
		physics->OverrideCollisionResult(hit);
		EXPECT_NEAR(hit.normal.x, c.seen.x, 1e-6f) << c.what;
		EXPECT_NEAR(hit.normal.y, c.seen.y, 1e-6f) << c.what;
		EXPECT_EQ(hit.normal.z, 0.0f) << c.what;
		// Only the normal used for the response is bent; the geometric one still describes the
		// real surface.
		EXPECT_EQ(hit.geometricNormal, c.normal) << c.what;

		// The world sweep gives a walking body none of a slide's lost height back.
		for (bool fromSweptMove : {false, true})
		{
			// Both factors start at 1, so a factor that is left alone reads 1 and one that is
			// cleared reads 0.
			float horizontal = 1.0f;
			float vertical = 1.0f;
			physics->OverrideSlideAlphas(horizontal, vertical, fromSweptMove);
			EXPECT_EQ(horizontal, 1.0f) << c.what;
			// The vertical factor is cleared only for a body that was walking on ground that is
			// not steep, and only outside a swept move.
			EXPECT_EQ(vertical, !fromSweptMove && c.wasGrounded && !c.steep ? 0.0f : 1.0f) << c.what;
		}
	}
}

// The body is refused only if the mover itself is rising and the body rises faster: 200 against
// 100 is refused, while 200 against a mover at rest is allowed.
TEST_F(PhysicsComponent, ABodyRisingFasterThanTheMoverThatStruckItIsNotBasedOn)
{
	const struct
	{
		float own;
		float mover;
		bool allowed;
	} cases[] = {
	    // Velocities along y: up is -y.
	    {-200, -100, false}, {-100, -200, true}, {-200, 0, true}, {0, -100, true}, {50, 100, true},
	};
	for (const auto& c : cases)
	{
		NEntity* own = Entity();
		own->AddComponent<NSpatialComponent>()->currentState.velocity = NVec3(0, c.own, 0);
		NPhysicsComponent* physics = own->AddComponent<NPhysicsComponent>();
		NBasingComponent* ownBasing = own->AddComponent<NBasingComponent>();
		NEntity* mover = Entity();
		mover->AddComponent<NSpatialComponent>()->currentState.velocity = NVec3(0, c.mover, 0);
		NBasingComponent* moverBasing = mover->AddComponent<NBasingComponent>();
		const NCollisionResult hit = Contact(NVec3(0, -1, 0));
		EXPECT_EQ(physics->AllowBasingCollision(moverBasing, ownBasing, hit), c.allowed) << c.own << " " << c.mover;
		// Asked about another entity's basing, or without velocities to compare, it allows it.
		EXPECT_TRUE(physics->AllowBasingCollision(ownBasing, moverBasing, hit));
		// This new entity has a basing component but no spatial one, so there is no velocity to
		// compare with.
		EXPECT_TRUE(physics->AllowBasingCollision(Entity()->AddComponent<NBasingComponent>(), ownBasing, hit));
	}
}

// The share is added only when the base rises: with an impart of 0.5 and a base rising at 100,
// take-off is 266.32 + 50. A sinking base takes nothing away, so the jump never gets weaker than
// its own speed.
TEST_F(PhysicsComponent, AJumpOffARisingBaseTakesItsImpartShareOfTheRise)
{
	const struct
	{
		float impart;
		float baseVelocity;
		float takeOff;
	} cases[] = {{0.5f, -100.0f, -266.32f - 50.0f}, {0.5f, 100.0f, -266.32f}, {0.0f, -100.0f, -266.32f}};
	for (const auto& c : cases)
	{
		NEntity* base = Entity();
		base->AddComponent<NSpatialComponent>()->currentState.velocity = NVec3(0, c.baseVelocity, 0);
		base->AddComponent<NBasingComponent>()->impart = c.impart;
		PlatformerActor* rider = Player(NVec3());
		rider->AddComponent<NBasingComponent>()->parent = base;
		Physics(rider)->DoJump_Outer();
		EXPECT_NEAR(Velocity(rider).y, c.takeOff, 0.01f) << c.impart << " " << c.baseVelocity;
		DeleteBody(rider);
	}
}

// The fall limit is 341.35, and a fifth of it, 68.27, applies only when the body touches a wall
// with hugging on. Upward speed is not limited.
TEST_F(PhysicsComponent, TheFallIsHeldToTheTerminalSpeedAndToAFifthOfItOnAWall)
{
	const struct
	{
		const char* what;
		NVec3 velocity;
		bool touching;
		bool hugging;
		NVec3 limited;
	} cases[] = {
	    {"falling too fast", NVec3(30, 500, 0), false, false, NVec3(30, 341.35f, 0)},
	    {"falling slower", NVec3(30, 300, 0), false, false, NVec3(30, 300, 0)},
	    {"rising fast", NVec3(30, -500, 0), false, false, NVec3(30, -500, 0)},
	    {"hugging a wall", NVec3(30, 100, 0), true, true, NVec3(30, 68.27f, 0)},
	    {"touching a wall without hugging", NVec3(30, 100, 0), true, false, NVec3(30, 100, 0)},
	};
	for (const auto& c : cases)
	{
		PlatformerActor* body = Player(NVec3());
		NPhysicsComponent* physics = Physics(body);
		physics->touchingWall = c.touching;
		physics->wallHugEnabled = c.hugging;
		Velocity(body) = c.velocity;
		physics->Function4_Apply_Terminal_Velocity();
		// Compared exactly, as the limit must leave the speed across the up axis untouched.
		EXPECT_EQ(Velocity(body).x, c.limited.x) << c.what;
		EXPECT_NEAR(Velocity(body).y, c.limited.y, 0.01f) << c.what;
		DeleteBody(body);
	}
}

// The steering's factor is never below 0: after the timer's last step it went negative and pushed
// the body away from the push-off velocity.
TEST_F(PhysicsComponent, TheWallJumpSteersTheVelocityAcrossTheUpAxisTowardThePushOff)
{
	const struct
	{
		float timer;
		float across;
	} cases[] = {
	    // Pulled from 88.32 toward -88.32 by the time left over the blend time.
	    {0.4f + StepLength, -88.32f},
	    {0.2f + StepLength, 0.0f},
	    {0.1f + StepLength, 44.16f},
	    {StepLength, 88.32f},
	    {0.01f, 88.32f},
	};
	for (const auto& c : cases)
	{
		PlatformerActor* body = Player(NVec3());
		NPhysicsComponent* physics = Physics(body);
		physics->wallPushDir = NVec3(-1, 0, 0);
		// The step is taken off the timer before the factor is worked out, hence the added
		// StepLength in the table. With 0.2 left of 0.4 the factor is 0.5, and 88.32 moved half
		// way to -88.32 is 0.
		physics->wallJumpTimer = c.timer;
		Velocity(body) = NVec3(88.32f, -50, 0);
		physics->Function3_Commit_Upkeep(StepLength);
		EXPECT_NEAR(Velocity(body).x, c.across, 0.01f) << c.timer;
		// The y speed must come through exactly: the steering works across the up axis and leaves
		// the rise or fall to gravity.
		EXPECT_EQ(Velocity(body).y, -50.0f) << c.timer;
		DeleteBody(body);
	}
}

TEST_F(PhysicsComponent, GraceTimersRunDownToMinusOneAndOnlyTheFourCanBeSet)
{
	NPhysicsComponent* physics = Entity()->AddComponent<NPhysicsComponent>();
	// Just below the range, just above it and far above it: each must be ignored without writing
	// outside the four timers.
	for (int index : {-1, 4, 100})
	{
		physics->SetGracePeriod(index, 5.0f);
	}
	for (float timer : physics->graceTimers)
	{
		EXPECT_EQ(timer, -1.0f);
	}
	physics->SetGracePeriod(0, 0.25f);
	// A timer may be set below 0 and still runs on: -0.5 less 0.125 is -0.625, since only -1 is
	// the floor.
	physics->SetGracePeriod(3, -0.5f);
	// The timers already at -1 must not sink further, or "stopped" would no longer be one fixed
	// value.
	physics->Function5_TickGracePeriods(0.125f);
	EXPECT_EQ(physics->graceTimers[0], 0.125f);
	EXPECT_EQ(physics->graceTimers[1], -1.0f);
	EXPECT_EQ(physics->graceTimers[3], -0.625f);
	physics->Function5_TickGracePeriods(2.0f);
	for (float timer : physics->graceTimers)
	{
		EXPECT_EQ(timer, -1.0f);
	}
}

TEST_F(PhysicsComponent, ASpawnStartsTheMotionAfreshOnTheGroundOrInTheAir)
{
	for (bool airborne : {false, true})
	{
		PlatformerActor* body = Player(NVec3(), 2);
		NPhysicsComponent* physics = Physics(body);
		// Every field set from here on is a leftover of an earlier life that the spawn has to
		// clear.
		physics->jumpsLeft = 0;
		physics->gravityBlend = 0.0f;
		physics->onSteepGround = true;
		physics->groundNormal = NVec3(1, 0, 0);
		Position(body) = NVec3(7, 8, 0);
		Velocity(body) = NVec3(1, 2, 0);
		Spatial(body)->currentState.acceleration = NVec3(3, 4, 0);
		// The position is the one thing kept: it is set before the call, and the spawn starts from
		// it.
		physics->OnSpawn(airborne);
		// A body spawned in the air has already used the jump it would have made from the ground,
		// so one of its two is gone.
		EXPECT_EQ(physics->jumpsLeft, airborne ? 1 : 2);
		EXPECT_EQ(physics->grounded, !airborne);
		EXPECT_EQ(physics->wasGrounded, !airborne);
		EXPECT_FALSE(physics->onSteepGround);
		EXPECT_EQ(physics->groundNormal, NVec3(0, -1, 0));
		EXPECT_EQ(physics->gravityBlend, 1.0f);
		EXPECT_EQ(Velocity(body), NVec3());
		EXPECT_EQ(Spatial(body)->currentState.acceleration, NVec3());
		// The previous position is brought up to the current one, so the first step does not see a
		// move from the old place to the spawn point.
		EXPECT_EQ(Spatial(body)->previousState.position, NVec3(7, 8, 0));
		DeleteBody(body);
	}
}
