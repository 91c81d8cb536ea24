#include "HalcyraActionCallbacks.h"

#include <cmath>

#include "HalcyraGame.h"
#include "ImpactSpeed.h"
#include "NCameraComponent.h"
#include "NLogicCore.h"
#include "NPhysicsGlobals.h"
#include "NSpatialComponent.h"
#include "Player.h"

// The actions that change how an entity moves, the player's jumps and the camera's shake.

namespace
{
constexpr float ShakeInterval = 1.0f / 24.0f;

// The spatial state of the entity that token 1 names; null when it has none.
NSpatialComponent* Body(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	return NLogicCore::ResolveFromToken<NSpatialComponent>(tokens[1], self, other);
}

// Token at as a number; false for one that is not finite, which would poison motion or the view
// for good (a NaN never settles, an infinite speed breaks the sweep).
bool ReadFinite(const NUtilVector<NString>& tokens, unsigned int at, float& value)
{
	value = tokens[at].GetFloat();
	return std::isfinite(value);
}

// Tokens 2 and 3 as a plane vector.
bool ReadPlanar(const NUtilVector<NString>& tokens, NVec3& value)
{
	float x;
	float y;
	if (!ReadFinite(tokens, 2, x) || !ReadFinite(tokens, 3, y))
	{
		return false;
	}
	value = NVec3(x, y, 0.0f);
	return true;
}

// The written state becomes every copy: the next step and frame start from it at rest.
void Settle(NSpatialComponent* body, NVec3 SpatialState::*field, const NVec3& value)
{
	body->currentState.*field = value;
	body->Init();
}

void SetPlanar(const NUtilVector<NString>& tokens, NHandle self, NHandle other, NVec3 SpatialState::*field)
{
	NVec3 value;
	NSpatialComponent* const body = tokens.count == 4 ? Body(tokens, self, other) : nullptr;
	if (body != nullptr && ReadPlanar(tokens, value))
	{
		Settle(body, field, value);
	}
}

Player* GamePlayer()
{
	HalcyraGame* const game = HalcyraGame::GetRunningGame();
	return game ? game->player : nullptr;
}

// An "impact" shake of an entity slower than 128 px/s in the plane.
bool TooSlowForImpact(const NUtilVector<NString>& tokens, NEntity* entity)
{
	return tokens.count >= 4 && (tokens[3] ^ "impact") && BelowImpactSpeed(entity);
}
} // namespace

void HalcyraActionCallbacks::Act_SetGrav(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	float gravity;
	NSpatialComponent* const body = tokens.count >= 3 ? Body(tokens, self, other) : nullptr;
	if (body != nullptr && ReadFinite(tokens, 2, gravity))
	{
		Settle(body, &SpatialState::acceleration, NPhysicsGlobals::WorldUp * -gravity);
	}
}

void HalcyraActionCallbacks::Act_KillVel(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	if (NSpatialComponent* const body = tokens.count >= 2 ? Body(tokens, self, other) : nullptr)
	{
		Settle(body, &SpatialState::velocity, NVec3());
	}
}

void HalcyraActionCallbacks::Act_SetVel(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	SetPlanar(tokens, self, other, &SpatialState::velocity);
}

void HalcyraActionCallbacks::Act_SetAcc(const NUtilVector<NString>& tokens, NHandle self, NHandle other)
{
	SetPlanar(tokens, self, other, &SpatialState::acceleration);
}

void HalcyraActionCallbacks::Act_HackRepropForPowerup(const NUtilVector<NString>&, NHandle, NHandle)
{
	if (Player* const player = GamePlayer())
	{
		player->SetUpPhysComp();
	}
}

void HalcyraActionCallbacks::Act_Rejump(const NUtilVector<NString>&, NHandle, NHandle)
{
	if (Player* const player = GamePlayer())
	{
		player->AllowRejump();
	}
}

void HalcyraActionCallbacks::Act_Shake(const NUtilVector<NString>& tokens, NHandle self, NHandle)
{
	NEntity* const entity = NLogicCore::GetEntityFromHandle(self);
	if (tokens.count < 3 || Resolve<NCameraComponent>(entity) == nullptr || TooSlowForImpact(tokens, entity))
	{
		return;
	}
	float amount;
	float decay;
	if (!ReadFinite(tokens, 1, amount) || !ReadFinite(tokens, 2, decay))
	{
		return;
	}
	NCameraShake& shake = NCameraComponent::Shake;
	shake.amount = amount;
	shake.decay = decay;
	shake.interval = ShakeInterval;
}
