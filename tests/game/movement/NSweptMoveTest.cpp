#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "MovementWorld.h"
#include "NBasingComponent.h"
#include "NCollisionBox.h"
#include "NPhysicsComponent.h"
#include "NPhysicsGlobals.h"
#include "TestActions.h"

namespace
{
const float EPSILON = 1e-4f;

// What the spatial component's two callbacks were called with, and how many event actions had run
// by then.
struct Notice
{
	NEntity* mover;
	NCollisionInterface* shape;
	NEntity* struck;
	size_t eventsBefore;
};
std::vector<Notice> CollisionNotices;
std::vector<Notice> GlobalNotices;

void NoteCollision(NEntity* owner, const NCollisionResult& hit)
{
	CollisionNotices.push_back({owner, hit.other, nullptr, TestActions::Calls.size()});
}

void NoteGlobal(NEntity* mover, NEntity* struck)
{
	GlobalNotices.push_back({mover, nullptr, struck, TestActions::Calls.size()});
}

// Places the mover that struck the shape anew, as a teleport run by the shape's touch does.
const NVec3 PLACED_AT(-20, 7, 0);
bool PlaceStriker(NCollisionInterface*, NCollisionInterface* striker, const NCollisionResult&)
{
	NEntity* mover = NSpatialComponent::ResolveEntityFromCollisionInterface(striker);
	NSpatialComponent* spatial = mover != nullptr ? mover->GetComponent<NSpatialComponent>() : nullptr;
	if (spatial != nullptr)
	{
		spatial->currentState.position = PLACED_AT;
		spatial->Init();
	}
	return true;
}

// Starts another swept move of the owner from inside the callbacks of its own.
void MoveAgain(NEntity* owner, const NCollisionResult&)
{
	NSpatialComponent* spatial = owner->GetComponent<NSpatialComponent>();
	spatial->DoSweptMove(spatial->currentState.position, spatial->currentState.position + NVec3(0, 50, 0));
}
} // namespace

class SweptMove : public MovementWorld
{
protected:
	SweptMove()
	{
		CollisionNotices.clear();
		GlobalNotices.clear();
		NSpatialComponent::MyGlobalCallback = NoteGlobal;
	}

	// A box of half size 0.5 to move, starting at the origin, whose hits are noted.
	DrivenBody* Mover(const std::string& keys = "", const std::string& children = "")
	{
		DrivenBody* mover = Body("<Spatial/>" + Box(NVec3(0.5f, 0.5f, 0), keys, children));
		mover->Spatial()->SetCollisionCallback(NoteCollision);
		return mover;
	}
	DrivenBody* Trigger(const NVec3& centre, const NVec3& halfExtents, const std::string& children = "")
	{
		return Body(At(centre) + Box(halfExtents, "", children));
	}
	DrivenBody* Blocker(const NVec3& centre, const NVec3& halfExtents, const std::string& children = "")
	{
		return Body(At(centre) + Box(halfExtents, "Blocker=\"true\"", children));
	}
};

TEST_F(SweptMove, AMoveThatMeetsNothingEndsExactlyAtItsEndAndCallsNothing)
{
	DrivenBody* mover = Mover("", Recording("OnTouch", "touched"));
	Blocker(NVec3(0, 10, 0), NVec3(4, 1, 0));
	const NVec3 to(3.3f, 1.7f, -0.1f);
	mover->Spatial()->DoSweptMove(NVec3(), to);
	EXPECT_EQ(mover->Position(), to);
	EXPECT_TRUE(TestActions::Calls.empty());
	EXPECT_TRUE(CollisionNotices.empty());
	EXPECT_TRUE(GlobalNotices.empty());

	// Without a main shape, or without a collision component, nothing moves.
	mover->Collision()->DeletePrimitives();
	mover->Spatial()->DoSweptMove(to, NVec3());
	EXPECT_EQ(mover->Position(), to);
	DrivenBody* shapeless = Body(At(NVec3(1, 2, 3)));
	shapeless->Spatial()->DoSweptMove(NVec3(1, 2, 3), NVec3(9, 9, 9));
	EXPECT_EQ(shapeless->Position(), NVec3(1, 2, 3));
}

TEST_F(SweptMove, ABlockingContactBendsTheVelocityByTheMainShapesResponse)
{
	NPhysicsGlobals::WorldUp = NVec3(0, -1, 0);
	// Both surfaces one unit from the mover's box: a floor below (down is +y) and a wall to the right.
	Blocker(NVec3(0, 2, 0), NVec3(10, 0.5f, 0));
	Blocker(NVec3(7, 0, 0), NVec3(0.5f, 10, 0));
	const struct
	{
		CollisionResponse response;
		NVec3 velocity;
		float horizontal;
		float vertical;
		NVec3 bent;
	} cases[] = {
	    // Onto the floor: the slide keeps the part along it; the vertical factor gives back the fall.
	    {CollisionResponse_Slide, NVec3(64, 64, 0), 0, 0, NVec3(64, 0, 0)},
	    {CollisionResponse_SlideAlt, NVec3(64, 64, 0), 0, 1, NVec3(64, 64, 0)},
	    {CollisionResponse_Slide, NVec3(64, 64, 0), 1, 0, NVec3(64, 0, 0)},
	    {CollisionResponse_Bounce, NVec3(64, 64, 0), 0, 0, NVec3(64, -64, 0)},
	    {CollisionResponse_Stop, NVec3(64, 64, 0), 0, 0, NVec3()},
	    // Into the wall: the horizontal factor gives back the part across the up axis.
	    {CollisionResponse_Slide, NVec3(320, 0, 0), 0, 0, NVec3()},
	    {CollisionResponse_Slide, NVec3(320, -64, 0), 1, 1, NVec3(320, -64, 0)},
	    {CollisionResponse_Bounce, NVec3(320, -64, 0), 0, 0, NVec3(-320, -64, 0)},
	    // Pass-through and unknown responses leave the velocity alone.
	    {CollisionResponse_PassThrough, NVec3(64, 64, 0), 0, 0, NVec3(64, 64, 0)},
	};
	for (const auto& c : cases)
	{
		DrivenBody* mover = Mover();
		mover->Collision()->SetCollisionResponse(c.response);
		NPhysicsGlobals::SlideAlphaHorizontal = c.horizontal;
		NPhysicsGlobals::SlideAlphaVertical = c.vertical;
		mover->Velocity() = c.velocity;
		mover->Spatial()->DoSweptMove(NVec3(), c.velocity * (1.0f / 32.0f));
		const NVec3& bent = mover->Velocity();
		EXPECT_NEAR(bent.x, c.bent.x, EPSILON) << c.response << " " << c.velocity.x << "," << c.velocity.y;
		EXPECT_NEAR(bent.y, c.bent.y, EPSILON) << c.response << " " << c.velocity.x << "," << c.velocity.y;
		EXPECT_EQ(bent.z, 0.0f);
		DeleteBody(mover);
	}
}

TEST_F(SweptMove, BouncesLeftHalveTheReflectedSpeedUntilUsedUp)
{
	Blocker(NVec3(2, 0, 0), NVec3(0.5f, 4, 0));
	DrivenBody* mover = Mover();
	mover->Collision()->SetCollisionResponse(CollisionResponse_Bounce);
	NPhysicsComponent* physics = mover->AddComponent<NPhysicsComponent>();
	physics->bouncesLeft = 2;
	for (float expected : {-32.0f, -32.0f, -64.0f})
	{
		mover->Position() = NVec3();
		mover->Velocity() = NVec3(64, 0, 0);
		mover->Spatial()->DoSweptMove(NVec3(), NVec3(2, 0, 0));
		EXPECT_EQ(mover->Velocity(), NVec3(expected, 0, 0));
	}
	EXPECT_EQ(physics->bouncesLeft, 0);
}

TEST_F(SweptMove, AMoveStopsAtTheContactOnlyForShapesItsMaskMeets)
{
	Body(At(NVec3(3, 0, 0)) + "<Collision Blocker=\"true\"><Primitive Type=\"Box\" Filter=\"4\">" +
	     Vector("Extents", NVec3(0.5f, 4, 0)) + "</Primitive></Collision>");
	const struct
	{
		const char* mask;
		bool met;
	} cases[] = {{"3", false}, {"4", true}, {"ffffffff", true}, {"", false}};
	for (const auto& c : cases)
	{
		DrivenBody* mover = Mover(std::string("Sweep=\"") + c.mask + "\"");
		mover->Velocity() = NVec3(64, 0, 0);
		mover->Spatial()->DoSweptMove(NVec3(), NVec3(6, 0, 0));
		EXPECT_NEAR(mover->Position().x, c.met ? 2 - 0.015f : 6, EPSILON) << c.mask;
		EXPECT_EQ(mover->Velocity(), c.met ? NVec3() : NVec3(64, 0, 0)) << c.mask;
		DeleteBody(mover);
	}
}

TEST_F(SweptMove, EveryHitRunsBothSidesEventsBeforeTheMoversCallbacks)
{
	DrivenBody* mover = Mover("", Recording("OnTouch", "mover Other"));
	DrivenBody* trigger = Trigger(NVec3(2, 0, 0), NVec3(0.5f, 4, 0), Recording("OnTouch", "trigger Other"));
	DrivenBody* wall = Blocker(NVec3(5, 0, 0), NVec3(0.5f, 4, 0));
	// Beyond the wall, never reached.
	Trigger(NVec3(8, 0, 0), NVec3(0.5f, 4, 0), Recording("OnTouch", "beyond"));
	mover->Velocity() = NVec3(64, 0, 0);
	mover->Spatial()->DoSweptMove(NVec3(), NVec3(10, 0, 0));

	// The trigger only pings, so the move goes on to the wall and stops there.
	EXPECT_NEAR(mover->Position().x, 4.5f - 0.5f - 0.015f, EPSILON);
	EXPECT_EQ(TestActions::Lines(),
	          (std::vector<std::string>{"record|mover|Other", "record|trigger|Other", "record|mover|Other"}));
	ASSERT_EQ(TestActions::Calls.size(), 3u);
	EXPECT_EQ(TestActions::Calls[0].other, trigger);
	EXPECT_EQ(TestActions::Calls[1].self, trigger);
	EXPECT_EQ(TestActions::Calls[1].other, mover);
	EXPECT_EQ(TestActions::Calls[2].other, wall);

	ASSERT_EQ(CollisionNotices.size(), 2u);
	ASSERT_EQ(GlobalNotices.size(), 2u);
	const std::pair<DrivenBody*, NCollisionInterface*> hits[] = {{trigger, trigger->Main()}, {wall, wall->Main()}};
	for (size_t i = 0; i < 2; ++i)
	{
		EXPECT_EQ(CollisionNotices[i].mover, mover) << i;
		EXPECT_EQ(CollisionNotices[i].shape, hits[i].second) << i;
		EXPECT_EQ(CollisionNotices[i].eventsBefore, 3u) << i;
		EXPECT_EQ(GlobalNotices[i].mover, mover) << i;
		EXPECT_EQ(GlobalNotices[i].struck, hits[i].first) << i;
	}
}

TEST_F(SweptMove, ShapesThatHitEventsDeleteAreNeverTouchedAgain)
{
	const std::string strip = "<Event Name=\"OnTouch\"><Action Text=\"strip\"/></Event>";
	DrivenBody* mover = Mover();
	DrivenBody* vanishingTrigger = Trigger(NVec3(2, 0, 0), NVec3(0.5f, 4, 0), strip);
	DrivenBody* trigger = Trigger(NVec3(3, 0, 0), NVec3(0.5f, 4, 0));
	DrivenBody* vanishingWall = Blocker(NVec3(5, 0, 0), NVec3(0.5f, 4, 0), strip);
	mover->Velocity() = NVec3(64, 0, 0);
	mover->Spatial()->DoSweptMove(NVec3(), NVec3(10, 0, 0));

	EXPECT_EQ(vanishingTrigger->Collision(), nullptr);
	EXPECT_EQ(vanishingWall->Collision(), nullptr);
	// Placed where the sweep stopped at the wall, whose block the response no longer asks about.
	EXPECT_NEAR(mover->Position().x, 4.5f - 0.5f - 0.015f, EPSILON);
	EXPECT_EQ(mover->Velocity(), NVec3(64, 0, 0));
	// Every hit is still reported to the mover, the vanished ones without a shape or an entity.
	ASSERT_EQ(CollisionNotices.size(), 3u);
	EXPECT_EQ(CollisionNotices[0].shape, nullptr);
	EXPECT_EQ(CollisionNotices[1].shape, trigger->Main());
	EXPECT_EQ(CollisionNotices[2].shape, nullptr);
	ASSERT_EQ(GlobalNotices.size(), 1u);
	EXPECT_EQ(GlobalNotices[0].struck, trigger);

	// A mover whose own event strips it stops at once.
	DrivenBody* selfish = Mover("", strip);
	Trigger(NVec3(-3, 0, 0), NVec3(0.5f, 4, 0));
	CollisionNotices.clear();
	selfish->Spatial()->DoSweptMove(NVec3(), NVec3(-10, 0, 0));
	EXPECT_EQ(selfish->Spatial(), nullptr);
	EXPECT_TRUE(CollisionNotices.empty());
}

// The rest of the move belongs to the place the body left: later hits, the stop at the wall and the
// mover's own notices are passed over.
TEST_F(SweptMove, AHitThatPlacesTheMoverAnewEndsTheMoveWhereItWasPlaced)
{
	DrivenBody* mover = Mover();
	DrivenBody* teleporter = Trigger(NVec3(2, 0, 0), NVec3(0.5f, 4, 0));
	teleporter->Main()->SetOtherHitMeCallback(PlaceStriker);
	Trigger(NVec3(3, 0, 0), NVec3(0.5f, 4, 0), Recording("OnTouch", "beyond"));
	Blocker(NVec3(5, 0, 0), NVec3(0.5f, 4, 0));
	mover->Velocity() = NVec3(64, 0, 0);
	mover->Spatial()->DoSweptMove(NVec3(), NVec3(10, 0, 0));

	EXPECT_EQ(mover->Position(), PLACED_AT);
	EXPECT_EQ(mover->Velocity(), NVec3(64, 0, 0)) << "no wall's response";
	EXPECT_TRUE(TestActions::Calls.empty());
	EXPECT_TRUE(CollisionNotices.empty());

	// The next move starts from the new place and goes its whole way.
	teleporter->Main()->SetOtherHitMeCallback(nullptr);
	mover->Spatial()->DoSweptMove(PLACED_AT, PLACED_AT + NVec3(0, -3, 0));
	EXPECT_EQ(mover->Position(), PLACED_AT + NVec3(0, -3, 0));
}

TEST_F(SweptMove, ASweptMoveStartedFromInsideAnotherIsRefusedWithALogLine)
{
	DrivenBody* mover = Mover();
	Trigger(NVec3(2, 0, 0), NVec3(0.5f, 4, 0));
	mover->Spatial()->SetCollisionCallback(MoveAgain);
	LogCapture log;
	mover->Spatial()->DoSweptMove(NVec3(), NVec3(4, 0, 0));
	EXPECT_EQ(mover->Position(), NVec3(4, 0, 0));
	EXPECT_NE(log.Text().find("NSpatialComponent::DoSweptMove: refused"), std::string::npos) << log.Text();

	// Afterwards moves run again.
	mover->Spatial()->SetCollisionCallback(nullptr);
	mover->Spatial()->DoSweptMove(NVec3(4, 0, 0), NVec3(5, 0, 0));
	EXPECT_EQ(mover->Position(), NVec3(5, 0, 0));
}

TEST_F(SweptMove, AMoverNeverMeetsItsOwnShapesNorWhatRidesOnIt)
{
	// A blocking shape in the mover's way that answers for the mover's own entity.
	DrivenBody* mover = Mover("Blocker=\"true\"");
	NSpatialComponent elsewhere;
	elsewhere.owner = mover;
	elsewhere.currentState.position = NVec3(3, 0, 0);
	NCollisionBox* own = new NCollisionBox();
	own->halfExtents = NVec3(0.5f, 4, 0);
	own->controller = &elsewhere;
	own->blocksCallback = NCollisionComponent::BlocksOther;
	mover->Collision()->AddPrimitive(own, NHashedString("Own"));
	mover->Spatial()->DoSweptMove(NVec3(), NVec3(4, 0, 0));
	EXPECT_EQ(mover->Position(), NVec3(4, 0, 0));
	DeleteBody(mover);

	// A rider standing in the base's way is passed through only while it rides on a base that has
	// the component too.
	const struct
	{
		bool baseHasBasing;
		bool riderRidesBase;
		bool met;
	} cases[] = {
	    {true, true, false},
	    {true, false, true},
	    {false, true, true},
	};
	for (const auto& c : cases)
	{
		DrivenBody* base = Mover("Blocker=\"true\"");
		DrivenBody* rider = Blocker(NVec3(3, 0, 0), NVec3(0.5f, 0.5f, 0));
		NBasingComponent* riding = rider->AddComponent<NBasingComponent>();
		NBasingComponent* carrying = c.baseHasBasing ? base->AddComponent<NBasingComponent>() : nullptr;
		if (c.riderRidesBase)
		{
			riding->parent = base;
			if (carrying != nullptr)
			{
				carrying->children.push(rider);
			}
		}
		base->Spatial()->DoSweptMove(NVec3(), NVec3(4, 0, 0));
		EXPECT_NEAR(base->Position().x, c.met ? 2 - 0.015f : 4, EPSILON) << c.baseHasBasing << c.riderRidesBase;
		DeleteBody(rider);
		DeleteBody(base);
	}
}
