/*
 * Moves and draws an entity that has no player input. The calc tick hands the physics component a
 * neutral input, and the commit tick moves the body and sets the interpolated state for drawing.
 * The group argument is a bit mask, so each kind of work tests its own bit.
 */
#include "HalcEntity.h"

#include "NBaseGame.h"
#include "NCollisionComponent.h"
#include "NPhysicsComponent.h"
#include "NRenderableComponent.h"
#include "NSpatialComponent.h"

namespace
{
// The part of a fixed step accumulated but not yet run; 1 without a running application.
float InterpolationAlpha()
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	return game ? game->interpolationAlpha : 1.0f;
}
} // namespace

HalcEntity::~HalcEntity()
{
	// This body runs before the base destructors, so the components can still be looked up here.
	if (NRenderableComponent* renderables = GetComponent<NRenderableComponent>())
	{
		renderables->DeleteRenderables();
	}
	if (NCollisionComponent* collision = GetComponent<NCollisionComponent>())
	{
		collision->DeletePrimitives();
	}
}

// Nobody holds a jump button or presses one.
void HalcEntity::Tick_CalcUpdate(float, unsigned char group)
{
	if (!(group & NTickGroup_Game))
	{
		return;
	}
	if (NPhysicsComponent* physics = GetComponent<NPhysicsComponent>())
	{
		physics->Function1_NeedsName(false);
		physics->Function1_5_LOL_NonSentient();
		physics->Function2_NeedsName(false);
	}
}

void HalcEntity::Tick_CommitUpdate(float time, unsigned char group)
{
	if (group & NTickGroup_Game)
	{
		CommitGameStep(time);
	}
	// Not an else: a call that carries both bits steps first and then interpolates from the state
	// just stepped.
	if (group & NTickGroup_Render)
	{
		if (NSpatialComponent* spatial = GetComponent<NSpatialComponent>())
		{
			spatial->Interpolate(InterpolationAlpha());
		}
	}
}

void HalcEntity::CommitGameStep(float time)
{
	if (NPhysicsComponent* physics = GetComponent<NPhysicsComponent>())
	{
		physics->Function3_Commit_Upkeep(time);
		physics->Function3_5_Integrate(time);
		physics->Function4_Apply_Terminal_Velocity();
		physics->Function5_TickGracePeriods(time);
	}
	else if (NSpatialComponent* spatial = GetComponent<NSpatialComponent>())
	{
		// Only for an entity without a physics component; the calls above take its place
		// otherwise.
		spatial->Integrate(time);
	}
}

bool HalcEntity::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	// The qualified call skips virtual dispatch, so it cannot come back to this override.
	return NShaderParamInformant::SetParam(mapping, pass, source);
}
