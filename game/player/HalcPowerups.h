#pragma once

#include <cstdint>

#include "NHashedString.h"
#include "NString.h"

// The player's permanent equipment, (category << 16) | index. Owned when the player's data holds
// a true bool under the powerup's value name.
enum HalcPowerups : uint32_t
{
	POWERUP_NONE = 0,
	POWERUP_AURA_RED = 0x10001,
	POWERUP_AURA_BLUE = 0x10002,
	POWERUP_AURA_GREEN = 0x10003,
	POWERUP_AURA_YELLOW = 0x10004,
	POWERUP_BOOTS_HIGHJUMP = 0x20001,
	POWERUP_BOOTS_DOUBLEJUMP = 0x20002,
	POWERUP_BOOTS_SPIKED = 0x20003,
	POWERUP_GLOVES_CLIMBING = 0x30001,
	POWERUP_MASK_HIDDEN = 0x40001,
	POWERUP_BADGE_PASS = 0x50001,
	POWERUP_SUIT_SWIMMING = 0x60001,
	POWERUP_SUIT_TOXIC = 0x60002,
	POWERUP_KEY_MASTER = 0x70001,
	POWERUP_PASS_ULV = 0x80001,
	POWERUP_PASS_STYX = 0x80002,
	POWERUP_TRINKET_NECKLACE = 0x90001,
};

// The powerup a pickup's "Make" and "Model" name, each compared ignoring case; POWERUP_NONE
// for a pair that names none.
HalcPowerups PowerupFromMakeModel(const NString& make, const NString& model);

// "Powerup_%08x", the data value that holds whether the powerup is owned.
NHashedString PowerupValueName(uint32_t powerup);
