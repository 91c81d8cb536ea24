/*
 * Maps the make and model strings of a pickup to a powerup, and a powerup to the name of the data
 * value that records its ownership. PowerupFromMakeModel searches the fixed table;
 * PowerupValueName only formats the number, so it needs no table entry.
 */
#include "HalcPowerups.h"

#include "NStringMgr.h"

namespace
{
struct PowerupName
{
	const char* make;
	const char* model;
	HalcPowerups powerup;
};

// Makes in the order they are tried, each with its models in order.
constexpr PowerupName POWERUP_NAMES[] = {{"aura", "red", POWERUP_AURA_RED},
                                         {"aura", "blue", POWERUP_AURA_BLUE},
                                         {"aura", "green", POWERUP_AURA_GREEN},
                                         {"aura", "yellow", POWERUP_AURA_YELLOW},
                                         {"boots", "highjump", POWERUP_BOOTS_HIGHJUMP},
                                         {"boots", "doublejump", POWERUP_BOOTS_DOUBLEJUMP},
                                         {"boots", "spiked", POWERUP_BOOTS_SPIKED},
                                         {"gloves", "climbing", POWERUP_GLOVES_CLIMBING},
                                         {"mask", "hidden", POWERUP_MASK_HIDDEN},
                                         {"badge", "pass", POWERUP_BADGE_PASS},
                                         {"suit", "swimming", POWERUP_SUIT_SWIMMING},
                                         {"suit", "toxic", POWERUP_SUIT_TOXIC},
                                         {"key", "master", POWERUP_KEY_MASTER},
                                         {"pass", "ulv", POWERUP_PASS_ULV},
                                         {"pass", "styx", POWERUP_PASS_STYX},
                                         {"trinket", "necklace", POWERUP_TRINKET_NECKLACE}};
} // namespace

HalcPowerups PowerupFromMakeModel(const NString& make, const NString& model)
{
	for (const PowerupName& name : POWERUP_NAMES)
	{
		// Both halves have to match, since "pass" is the model of a badge and also a make of its
		// own. "Boots" with "SPIKED" gives 0x20003, while "boots" with "toxic" runs through the
		// table to POWERUP_NONE.
		if ((make ^ name.make) && (model ^ name.model))
			return name.powerup;
	}
	return POWERUP_NONE;
}

NHashedString PowerupValueName(uint32_t powerup)
{
	// Eight hex digits with leading zeros: 0x20003 becomes "Powerup_00020003".
	return NHashedString(Text("Powerup_%08x", powerup));
}
