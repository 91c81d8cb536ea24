#include "Player.h"

#include "SpeedrunComponent.h"

// The hooks of the player's data component: the speedrun course answers first for the powerups
// it replaces; everything else falls back to the stored values. The computed collectible values
// come with the minimap's collections.

namespace
{
SpeedrunComponent* SpeedrunOf(NHandle owner)
{
	return Resolve<SpeedrunComponent>(static_cast<NRTTIBase*>(owner));
}
} // namespace

bool Player::HACK_HasData(NHandle owner, NHashedString name)
{
	const SpeedrunComponent* speedrun = SpeedrunOf(owner);
	return speedrun && speedrun->HasData(name);
}

bool Player::HACK_GetData(NHandle owner, NHashedString name, GenericData& out)
{
	const SpeedrunComponent* speedrun = SpeedrunOf(owner);
	return speedrun && speedrun->GetData(name, out);
}

bool Player::HACK_SetData(NHandle owner, NHashedString name, const GenericData& value)
{
	const SpeedrunComponent* speedrun = SpeedrunOf(owner);
	return speedrun && speedrun->SetData(name, value);
}

bool Player::HACK_IncData(NHandle owner, NHashedString name, const GenericData& value)
{
	const SpeedrunComponent* speedrun = SpeedrunOf(owner);
	return speedrun && speedrun->IncData(name, value);
}

bool Player::HACK_DecData(NHandle owner, NHashedString name, const GenericData& value)
{
	const SpeedrunComponent* speedrun = SpeedrunOf(owner);
	return speedrun && speedrun->DecData(name, value);
}
