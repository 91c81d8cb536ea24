/*
 * Turns physics events into tunes, dust, a landing pose and ghost samples, and puts the player on
 * the ground below it on request. The callbacks receive the owner as a plain entity and pass their
 * tunes to PlayEffect, which stays silent without a running game or its synth. TryGround does its
 * own sweep and then drives the physics component through a landing. Tunes and sweep results live
 * in function statics shared by all calls.
 */
#include "Player.h"

#include "CollisionLineDef.h"
#include "HalcyraGame.h"
#include "NCollisionComponent.h"
#include "NCollisionResult.h"
#include "NGameOctree.h"
#include "NMSTuneCache.h"
#include "NPhysicsComponent.h"
#include "NPhysicsGlobals.h"
#include "NSpatialComponent.h"
#include "NStreamingAudio_NMS.h"
#include "SpeedrunComponent.h"

// What the physics tells the player (jumps, landings, wall hugs, leaving the ground), with the
// tunes and the dust they make, and the grounding probe.

namespace
{
// Floors and walls of this line type land and hug in silence.
constexpr int QUIET_LINE_TYPE = 8;
constexpr float LANDING_POSE_TIME = 0.2f;
constexpr float DUST_DROP = 6.0f;
constexpr const char* DUST_DEFINITION = "Landing.ndd";

struct Effect
{
	const char* tune;
	int priority;
};
constexpr Effect JUMP = {"jump.nms", 100};
constexpr Effect DOUBLE_JUMP = {"dbljump.nms", 105};
constexpr Effect LANDING = {"landing.nms", 80};
constexpr Effect WALL_HUG = {"wallhug.nms", 90};

bool IsQuietLine(const NCollisionResult& hit)
{
	const CollisionLineDef* line = Cast<CollisionLineDef>(hit.other);
	return line && line->lineType == QUIET_LINE_TYPE;
}

// Every callback and the grounding probe end with a ghost sample taken at once.
void SampleGhost(Player* player)
{
	if (SpeedrunComponent* speedrun = player->GetComponent<SpeedrunComponent>())
	{
		speedrun->TryRecordGhostEvent(true, false);
	}
}

// Every effect is played many times over a run; each file is read once.
NMSTuneCache& EffectTunes()
{
	static NMSTuneCache tunes;
	return tunes;
}

// Each call empties the one shared buffer, so results from an earlier call must be copied before
// the next.
NUtilVector<NCollisionResult>& GroundResults()
{
	static NUtilVector<NCollisionResult> results;
	results.noShrink = true;
	results.clear();
	return results;
}
} // namespace

void Player::PlayEffect(const char* tune, int priority, uint8_t voices)
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (game && game->musicSynth)
	{
		game->musicSynth->PlayTune(EffectTunes().Get(tune, priority, voices), NHashedString(), NMS_USAGE_EFFECT,
		                           false);
	}
}

// Index 0 is the first jump; every other index gets the double jump's tune. The cast is unchecked,
// so the owner must be a Player.
void Player::OnJump(NEntity* owner, int jumpIndex)
{
	const Effect& effect = jumpIndex != 0 ? DOUBLE_JUMP : JUMP;
	PlayEffect(effect.tune, effect.priority);
	SampleGhost(static_cast<Player*>(owner));
}

void Player::OnLand(NEntity* owner, const NCollisionResult& hit, bool)
{
	Player* player = static_cast<Player*>(owner);
	player->landTimer = LANDING_POSE_TIME;
	if (!IsQuietLine(hit))
	{
		PlayEffect(LANDING.tune, LANDING.priority);
		const NVec3 below = player->spatialComp->currentState.position + NVec3(0.0f, DUST_DROP, 0.0f);
		player->SpawnEffect(DUST_DEFINITION, below);
	}
	SampleGhost(player);
}

void Player::OnWallHug(NEntity* owner, const NCollisionResult& hit)
{
	if (!IsQuietLine(hit))
	{
		PlayEffect(WALL_HUG.tune, WALL_HUG.priority);
	}
	SampleGhost(static_cast<Player*>(owner));
}

void Player::OnUnground(NEntity* owner)
{
	SampleGhost(static_cast<Player*>(owner));
}

// The sweep starts at the lifted position, so it reaches drop minus lift below the old one. With y
// at 100, a lift of 4 and a drop of 12 it runs from 96 to 108; the lift lets it find a floor
// slightly above the player's present position.
void Player::TryGround(float lift, float drop)
{
	NCollisionInterface* box = collisionComp->GetPrimitiveByName(NHashedString());
	if (OVERWORLD_MOTION || !box)
	{
		return;
	}
	NVec3& position = spatialComp->currentState.position;
	position.y -= lift;
	NUtilVector<NCollisionResult>& results = GroundResults();
	const NVec3 below = position + NVec3(0.0f, drop, 0.0f);
	if (NGameOctree::GetInstance()->Sweep(results, box, position, below, NGameOctree::SWEEP_STOP_AT_FIRST_BLOCK,
	                                      collisionComp->sweepMask))
	{
		// Nothing blocked the way, so the lift is undone and the player stays where it was.
		position.y += lift;
	}
	else
	{
		// Copied because the list it comes from is shared.
		const NCollisionResult hit = results[0];
		position = NVec3(hit.position.x, hit.position.y, 0.0f);
		physicsComp->OnSpawn(false);
		physicsComp->Land(hit);
		// In side view WorldUp is (0, -1, 0), so the negative factor gives a positive y speed,
		// which points down and presses the player onto the floor.
		spatialComp->currentState.velocity = NPhysicsGlobals::WorldUp * -physicsComp->maxFallSpeed;
		physicsComp->Function2_NeedsName(false);
		// Cleared after Land, so that being placed on the ground shows no landing pose.
		landTimer = 0.0f;
	}
	spatialComp->Init();
	SampleGhost(this);
}
