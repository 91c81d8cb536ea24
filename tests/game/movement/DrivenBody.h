#pragma once

#include "NBaseGame.h"
#include "NCollisionComponent.h"
#include "NCollisionInterface.h"
#include "NEntity.h"
#include "NSpatialComponent.h"
#include "NTickableGameFixed.h"

// An entity that drives its spatial component as the engine's owners do: Integrate in the commit
// phase of the game step, Interpolate with the application's interpolation fraction in the render
// tick.
class DrivenBody : public NEntity, public NTickableGameFixed
{
	NRTTI_DECLARE(DrivenBody, NEntity)

public:
	void Tick_CalcUpdate(float, unsigned char) override {}
	void Tick_CommitUpdate(float time, unsigned char mask) override
	{
		NSpatialComponent* spatial = Spatial();
		if (spatial == nullptr)
		{
			return;
		}
		if ((mask & NTickGroup_Game) != 0)
		{
			spatial->Integrate(time);
		}
		if ((mask & NTickGroup_Render) != 0)
		{
			spatial->Interpolate(NBaseGame::GetInstance()->interpolationAlpha);
		}
	}

	NSpatialComponent* Spatial() { return GetComponent<NSpatialComponent>(); }
	NCollisionComponent* Collision() { return GetComponent<NCollisionComponent>(); }
	NCollisionInterface* Main() { return Collision()->GetPrimitiveByName(gNullStr); }
	NVec3& Position() { return Spatial()->currentState.position; }
	NVec3& Velocity() { return Spatial()->currentState.velocity; }
};
