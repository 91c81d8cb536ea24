/*
 * Keeps the player's powerups as Bool values in its data component and brings the physics into
 * line when one changes. A write goes through SetHasPowerup, which stores the flag, then sets up
 * the physics component, then hands back one jump.
 */
#include "Player.h"

#include "HalcPowerups.h"
#include "NDataComponent.h"
#include "NPhysicsComponent.h"
#include "SpeedrunComponent.h"

bool Player::HasPowerup(uint32_t powerup, bool real)
{
	const NHashedString name = PowerupValueName(powerup);
	bool owned = false;
	// The stored value itself: the data hooks would let a course answer even when the real
	// powerups are asked for.
	NDataComponent* data = GetComponent<NDataComponent>();
	if (const auto* stored = data ? data->variables.find(name) : nullptr)
	{
		owned = stored->entry.value.type == GenericData::Bool && stored->entry.value.data.boolValue;
	}
	// With real false a speedrun may replace the stored answer; with real true the stored flag
	// stands.
	SpeedrunComponent* speedrun = real ? nullptr : GetComponent<SpeedrunComponent>();
	if (speedrun)
	{
		speedrun->OverridePowerup(owned, powerup);
	}
	return owned;
}

void Player::SetHasPowerup(uint32_t powerup, bool owned)
{
	WriteValue(PowerupValueName(powerup), GenericData::FromBool(owned));
	SetUpPhysComp();
	GiveJumpBack();
}

void Player::GiveJumpBack()
{
	if (NPhysicsComponent* physics = GetComponent<NPhysicsComponent>())
	{
		// Capped at maxJumps: 0 of 2 becomes 1, 2 of 2 stays 2, and a count above a lowered
		// maximum drops to it.
		physics->jumpsLeft =
		    physics->jumpsLeft + 1 < physics->maxJumps ? physics->jumpsLeft + 1 : physics->maxJumps;
	}
}

void Player::SetHasAllPowerups(bool owned)
{
	for (uint32_t powerup :
	     {POWERUP_AURA_RED, POWERUP_AURA_BLUE, POWERUP_BOOTS_HIGHJUMP, POWERUP_BOOTS_DOUBLEJUMP,
	      POWERUP_BOOTS_SPIKED, POWERUP_GLOVES_CLIMBING, POWERUP_MASK_HIDDEN, POWERUP_BADGE_PASS,
	      POWERUP_SUIT_SWIMMING, POWERUP_SUIT_TOXIC, POWERUP_KEY_MASTER, POWERUP_PASS_ULV, POWERUP_PASS_STYX,
	      POWERUP_TRINKET_NECKLACE})
	{
		SetHasPowerup(powerup, owned);
	}
}
