/*
 * Steps a physics component in two phases: the calculate tick feeds it the input, the commit tick
 * moves the entity and then applies the limits and timers. The group bits decide which part runs,
 * and the driver picks the input and integration calls. Input set by HoldJump lasts until the next
 * calculate tick, which uses up the press but keeps the hold.
 */
#include "PlatformerActor.h"

#include "NBaseGame.h"
#include "NPhysicsComponent.h"
#include "NSpatialComponent.h"

void PlatformerActor::Tick_CalcUpdate(float, unsigned char group)
{
	NPhysicsComponent* physics = GetComponent<NPhysicsComponent>();
	if ((group & NTickGroup_Game) == 0 || physics == nullptr)
	{
		return;
	}
	if (driver == Driver_Player)
	{
		physics->Function1_NeedsName(jumpHeld);
		physics->Function1_5_LOL_ApplyMoveAttempt(move, jumpPressed, jumpHeld);
		physics->Function2_NeedsName(jumpPressed);
		// A press lasts one step; left set, it would count as a new press on the following steps
		// while the button stays down.
		jumpPressed = false;
	}
	else
	{
		physics->Function1_NeedsName(false);
		physics->Function1_5_LOL_NonSentient();
		physics->Function2_NeedsName(false);
	}
}

// The components are looked up again after the move, whose events may take them away.
void PlatformerActor::Tick_CommitUpdate(float time, unsigned char group)
{
	NPhysicsComponent* physics = GetComponent<NPhysicsComponent>();
	// The two group tests are independent, so a call carrying both bits moves the entity and then
	// interpolates it.
	if ((group & NTickGroup_Game) != 0 && physics != nullptr)
	{
		physics->Function3_Commit_Upkeep(time);
		NSpatialComponent* spatial = GetComponent<NSpatialComponent>();
		if (driver == Driver_Actor)
		{
			physics->Function3_5_Integrate(time);
		}
		else if (spatial != nullptr)
		{
			spatial->Integrate(time);
		}
		// Without physics after the move, only the limits and grace periods are skipped; the
		// render part below still runs.
		if ((physics = GetComponent<NPhysicsComponent>()) != nullptr)
		{
			physics->Function4_Apply_Terminal_Velocity();
			physics->Function5_TickGracePeriods(time);
		}
	}
	NSpatialComponent* spatial = GetComponent<NSpatialComponent>();
	if ((group & NTickGroup_Render) != 0 && spatial != nullptr)
	{
		spatial->Interpolate(NBaseGame::GetInstance()->interpolationAlpha);
	}
}

bool PlatformerActor::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	return NShaderParamInformant::SetParam(mapping, pass, source);
}

void PlatformerActor::HoldJump(bool held)
{
	// Compares with the old jumpHeld, so it must come before the assignment. Calls with true,
	// true, false give pressed true, false, false.
	jumpPressed = held && !jumpHeld;
	jumpHeld = held;
}
