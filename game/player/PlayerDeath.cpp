#include "Player.h"

#include "SpeedrunComponent.h"

// One hit kills: the player stands still through a short countdown, then respawns.

namespace
{
constexpr float DEATH_TIME = 0.6f;
constexpr const char* DEATH_TUNE = "death.nms";
constexpr int DEATH_PRIORITY = 110;
} // namespace

void Player::Die()
{
	// Touching more hazards while dying, or before being placed, starts nothing new.
	if (!spawned || deathTimer > 0.0f)
		return;
	deathTimer = DEATH_TIME;
	SetDeaths(GetDeaths() + 1);
	PlayEffect(DEATH_TUNE, DEATH_PRIORITY);
	// The swim state stays until the respawn reads the cell it lands in.
	lineWater = lineToxic = false;
	iceVelocityX = 0.0f;
	if (SpeedrunComponent* speedrun = GetComponent<SpeedrunComponent>())
		speedrun->IncrementDeaths();
	ForceGhostSample();
}

void Player::OnHealthDamaged(NEntity* owner, NHandle)
{
	if (Player* player = Cast<Player>(owner))
		player->Die();
}
