/*
 * Checks what a blow does to a moving body: its velocity is replaced, it is lifted off the ground
 * and it is marked until Landed clears the mark. Bodies lacking a spatial or physics component
 * must come through unchanged and unmarked.
 */
#include "CombatWorld.h"
#include "NKnockbackComponent.h"
#include "NPhysicsComponent.h"

namespace
{
using Knockback = CombatWorld;

TEST_F(Knockback, TheNormalisedDirectionAndAnUpwardPartReplaceTheVelocityAndTheBodyRisesWithoutInterpolation)
{
	// The velocity is 3 times the strength along the unit direction, plus 1.5 times the strength
	// upwards. For (0, -8, 0) at 0.5 that is -1.5 and 0.75; straight up at 1 the parts add to 4.5.
	const struct
	{
		NVec3 direction;
		float strength;
		NVec3 velocity;
	} cases[] = {
	    {NVec3(1, 0, 0), 1, NVec3(3, 0, 1.5f)},
	    {NVec3(2, 0, 0), 2, NVec3(6, 0, 3)},
	    {NVec3(0, 0, 1), 1, NVec3(0, 0, 4.5f)},
	    {NVec3(0, 0, 0), 1, NVec3(0, 0, 1.5f)},
	    {NVec3(0, -8, 0), 0.5f, NVec3(0, -1.5f, 0.75f)},
	};
	for (const auto& c : cases)
	{
		DrivenBody* body = At(NVec3(1, 2, 3), "<Physics/><Knockback/>");
		// A velocity other than zero tells replacing from adding.
		body->Velocity() = NVec3(-7, -7, -7);
		body->Spatial()->currentState.acceleration = NVec3(0, 0, -9);
		body->GetComponent<NPhysicsComponent>()->bouncesLeft = 4;
		NKnockbackComponent* knockback = body->GetComponent<NKnockbackComponent>();
		knockback->KnockBack(c.direction, c.strength);
		EXPECT_EQ(body->Velocity(), c.velocity);
		EXPECT_EQ(body->Position(), NVec3(1, 2, 3.1f));
		EXPECT_EQ(body->Spatial()->previousState.position, NVec3(1, 2, 3.1f));
		EXPECT_EQ(body->Spatial()->renderState.position, NVec3(1, 2, 3.1f));
		EXPECT_EQ(body->Spatial()->currentState.acceleration, NVec3(0, 0, -9));
		EXPECT_EQ(body->GetComponent<NPhysicsComponent>()->bouncesLeft, 0);
		EXPECT_TRUE(knockback->knockedBack);
		knockback->KnockBack(c.direction, c.strength);
		EXPECT_EQ(body->Position().z, 3.1f + 0.1f) << "each blow lifts again";
		knockback->Landed();
		EXPECT_FALSE(knockback->knockedBack);
	}
}

TEST_F(Knockback, ABodyWithoutSpatialOrPhysicsIsLeftAlone)
{
	for (const char* components : {"<Knockback/>", "<Spatial/><Knockback/>", "<Physics/><Knockback/>"})
	{
		DrivenBody* body = Body(components);
		NKnockbackComponent* knockback = body->GetComponent<NKnockbackComponent>();
		knockback->KnockBack(NVec3(1, 0, 0), 1);
		EXPECT_FALSE(knockback->knockedBack) << components;
		// Two of the three definitions have no spatial node, so there is no position to read.
		if (body->Spatial())
		{
			EXPECT_EQ(body->Position(), NVec3()) << components;
		}
	}
}
} // namespace
