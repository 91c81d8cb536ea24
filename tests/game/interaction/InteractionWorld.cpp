/*
 * Builds the frobber and its targets from definition strings and runs the frobber's search.
 */
#include "InteractionWorld.h"

#include "NFacingComponent.h"

DrivenBody* InteractionWorld::Frobber(const NVec3& position, int facing)
{
	DrivenBody* body = Body(At(position) + Box(NVec3(0.5f, 0.5f, 0.5f)) + "<Facing/><Frob/>");
	body->Main()->SetCollisionFilterType(0);
	// The facing and reach are set after the body is built, overriding what its definition gave.
	body->GetComponent<NFacingComponent>()->facing = facing;
	FrobOf(body)->reach = 4.0f;
	return body;
}

DrivenBody* InteractionWorld::Thing(const NVec3& position, const std::string& components)
{
	return Body(At(position) + Box(NVec3(0.5f, 0.5f, 0.5f)) + components);
}

NEntity* InteractionWorld::Found(DrivenBody* frobber)
{
	return Cast<NEntity>(FrobOf(frobber)->FindBestFrobbable());
}
