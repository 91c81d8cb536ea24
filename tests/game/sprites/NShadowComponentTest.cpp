/*
 * Checks where a blob shadow is placed beneath an entity and when that placement is cached. Floor
 * builds a tilted square of triangles, ShadowAt puts an entity with a shadow above it, and the
 * tests compare the world matrix the shadow works out with one made by hand. The later tests
 * freeze the shadow, directly or through the "rest" action, and watch whether the cached matrix
 * follows the entity.
 */
#include <cmath>

#include "MovementWorld.h"
#include "NCollisionTriMesh.h"
#include "NDefaultActionCallbacks.h"
#include "NShadowComponent.h"

namespace
{
// Blob shadows over floors of triangles (box outlines lie in XY, so nothing stops a sweep along -z).
class NShadowComponentTest : public MovementWorld
{
protected:
	// A square floor of two triangles through the point, tilted about the y axis so that its
	// normal is (sin, 0, cos) of the angle; it blocks or only pings what meets it.
	DrivenBody* Floor(float z, float degrees = 0.0f, bool blocks = true)
	{
		DrivenBody* floor = Body(At(NVec3(0, 0, z)) + "<Collision Blocker=\"true\"/>");
		const float radians = degrees * 3.14159265f / 180.0f;
		// The cross product x × y points along (sin, 0, cos). At 30 degrees that is (0.5, 0,
		// 0.866), the normal the slope test expects.
		const NVec3 x(50.0f * std::cos(radians), 0, -50.0f * std::sin(radians));
		const NVec3 y(0, 50.0f, 0);
		NCollisionTriMesh* mesh = new NCollisionTriMesh();
		mesh->vertices = new NVec3[4]{x * -1.0f - y, x - y, x + y, y - x};
		// Both triangles run counter-clockwise seen from above, so their normals point up towards
		// the entity. Reversing the order would turn them down.
		mesh->indices = new unsigned short[6]{0, 1, 2, 0, 2, 3};
		mesh->vertexCount = 4;
		mesh->indexCount = 6;
		// The vertices are laid out around the origin, and the floor's spatial component brings
		// them to their height z.
		mesh->controller = floor->Spatial();
		if (blocks)
		{
			mesh->blocksCallback = NCollisionComponent::BlocksOther;
		}
		else
		{
			mesh->respondsCallback = [](NCollisionInterface*, NCollisionInterface*) { return true; };
		}
		mesh->MakeAABB(false);
		floor->Collision()->AddPrimitive(mesh, gNullStr);
		return floor;
	}

	// An entity with a shadow, drawn at the position.
	NShadowComponent* ShadowAt(const NVec3& position, const std::string& more = "")
	{
		DrivenBody* body = Body(At(position) + "<Shadow/>" + more);
		// The shadow follows the render state, which is set by hand because no tick runs here to
		// bring it up to date.
		body->Spatial()->renderState.position = position;
		return body->GetComponent<NShadowComponent>();
	}

	static void ExpectNear(const NMat4& actual, const NMat4& expected)
	{
		for (int k = 0; k < 16; ++k)
		{
			EXPECT_NEAR(actual.m[k], expected.m[k], 1e-4f) << "element " << k;
		}
	}
};

TEST_F(NShadowComponentTest, OverALevelFloorTheBlobLiesOnItUntilted)
{
	Floor(0.0f);
	NShadowComponent* shadow = ShadowAt(NVec3(5, -4, 3));
	// Straight down from z = 3 to the floor at 0; x and y stay those of the entity.
	ExpectNear(shadow->GetWorldMat(), CreateTranslationMatrix(NVec3(5, -4, 0)));
	shadow->scale = 2.0f;
	Resolve<NSpatialComponent>(shadow)->renderState.scale = NVec3(1, 3, 1);
	// The shadow's scale of 2 multiplies the entity's (1, 3, 1) to (2, 6, 2). Scaling comes before
	// the move, so the position is not scaled with it.
	ExpectNear(shadow->GetWorldMat(),
	           CreateScaleMatrix(NVec3(2, 6, 2)) * CreateTranslationMatrix(NVec3(5, -4, 0)));
}

TEST_F(NShadowComponentTest, OnASlopeTheBlobTiltsToTheNormalAndLiesInTheSlope)
{
	Floor(0.0f, 30.0f);
	NShadowComponent* shadow = ShadowAt(NVec3(2, 1, 10));
	const NMat4 world = shadow->GetWorldMat();
	const NVec3 normal(0.5f, 0.0f, 0.8660254f);
	EXPECT_NEAR(world.m[8], normal.x, 1e-4f) << "the blob's own z is the normal";
	EXPECT_NEAR(world.m[9], normal.y, 1e-4f);
	EXPECT_NEAR(world.m[10], normal.z, 1e-4f);
	// The slope passes through the origin, so a point lies in it when its dot product with the
	// normal is 0. The blob's centre and one point along each of its two axes settle the whole
	// plane.
	for (const NVec3& corner : {NVec3(0, 0, 0), NVec3(1, 0, 0), NVec3(0, 1, 0)})
	{
		const NVec3 placed(corner.x * world.m[0] + corner.y * world.m[4] + world.m[12],
		                   corner.x * world.m[1] + corner.y * world.m[5] + world.m[13],
		                   corner.x * world.m[2] + corner.y * world.m[6] + world.m[14]);
		EXPECT_NEAR(Dot(placed, normal), 0.0f, 0.02f) << "within the skin width of the slope";
	}
}

TEST_F(NShadowComponentTest, TheFirstContactCountsAndNothingBelowLeavesTheBlobAtTheEntity)
{
	NShadowComponent* shadow = ShadowAt(NVec3(1, 1, 3));
	// With no floor yet the blob stays 0.015 below the entity, at 2.985. The tolerance of 1e-4 is
	// fine enough to notice that gap.
	ExpectNear(shadow->GetWorldMat(), CreateTranslationMatrix(NVec3(1, 1, 3 - 0.015f)));
	Floor(0.0f);
	Floor(1.0f, 0.0f, false);
	{
		SCOPED_TRACE("on what only pings");
		// Coming down from 3, the sweep meets the pinging floor at 1 before the blocking one at 0.
		ExpectNear(shadow->GetWorldMat(), CreateTranslationMatrix(NVec3(1, 1, 1)));
	}
	// The nearest floor is now 199 below, so the result is the same as with no floor.
	Resolve<NSpatialComponent>(shadow)->renderState.position = NVec3(1, 1, 200);
	{
		SCOPED_TRACE("beyond 100");
		ExpectNear(shadow->GetWorldMat(), CreateTranslationMatrix(NVec3(1, 1, 200 - 0.015f)));
	}
}

TEST_F(NShadowComponentTest, WithoutASpatialComponentTheMatrixIsTheIdentity)
{
	Floor(0.0f);
	NShadowComponent* shadow = Body("<Shadow/>")->GetComponent<NShadowComponent>();
	ExpectNear(shadow->GetWorldMat(), NMat4());
}

TEST_F(NShadowComponentTest, BecomingStaticCachesOnceAndUpdateStaticOnlyWhileStatic)
{
	Floor(0.0f);
	NShadowComponent* shadow = ShadowAt(NVec3(1, 1, 3));
	// A reference into the component, so the assignments below move the entity the shadow follows.
	NVec3& drawn = Resolve<NSpatialComponent>(shadow)->renderState.position;
	shadow->UpdateStatic();
	// Not static yet, so the call leaves the cache at the identity.
	ExpectNear(shadow->cachedWorldMat, NMat4());
	EXPECT_TRUE(shadow->SetStatic(true));
	ExpectNear(shadow->cachedWorldMat, CreateTranslationMatrix(NVec3(1, 1, 0)));
	drawn = NVec3(4, 1, 3);
	EXPECT_TRUE(shadow->SetStatic(true));
	{
		SCOPED_TRACE("cached on the first change only");
		// The entity has moved to x = 4, but the shadow was static already and keeps x = 1 until
		// UpdateStatic is called.
		ExpectNear(shadow->cachedWorldMat, CreateTranslationMatrix(NVec3(1, 1, 0)));
	}
	shadow->UpdateStatic();
	ExpectNear(shadow->cachedWorldMat, CreateTranslationMatrix(NVec3(4, 1, 0)));
	drawn = NVec3(7, 1, 3);
	EXPECT_FALSE(shadow->SetStatic(false));
	EXPECT_FALSE(shadow->isStatic);
	shadow->UpdateStatic();
	{
		SCOPED_TRACE("the cache stays");
		ExpectNear(shadow->cachedWorldMat, CreateTranslationMatrix(NVec3(4, 1, 0)));
	}
}

// "rest" freezes self's shadow unless other is a shape without bit 0x80.
TEST_F(NShadowComponentTest, RestFreezesTheShadowUnlessTouchedByAShapeThatIsNoRestingPlace)
{
	DrivenBody* floor = Floor(0.0f);
	NCollisionInterface* mesh = floor->Main();
	const struct
	{
		const char* what;
		unsigned int filter;
		bool shape;
		bool freezes;
	} cases[] = {
	    {"no other", 0, false, true},
	    {"a shape without bit 0x80", 0x7F, true, false},
	    {"a shape with bit 0x80", 0x81, true, true},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A fresh shadow for each case, since one frozen earlier would still be static.
		NShadowComponent* shadow = ShadowAt(NVec3(1, 1, 3));
		mesh->SetCollisionFilterType(c.filter);
		NUtilVector<NString> tokens;
		tokens.push(NString("rest"));
		NDefaultActionCallbacks::Act_Rest(tokens, shadow->GetHandle(),
		                                  c.shape ? mesh->GetHandle() : NHandle());
		EXPECT_EQ(shadow->isStatic, c.freezes);
	}
	NUtilVector<NString> tokens;
	NDefaultActionCallbacks::Act_Rest(tokens, floor->GetHandle(), NHandle());
	SUCCEED() << "an entity without a shadow is left alone";
}
} // namespace
