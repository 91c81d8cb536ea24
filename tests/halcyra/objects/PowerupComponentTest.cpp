/*
 * Checks how PowerupComponent turns a node's Make and Model into one number, applying one or two
 * nodes to a new entity and reading the field back.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "DefinitionXml.h"
#include "NEntity.h"
#include "PowerupComponent.h"

namespace
{
uint32_t PowerupOf(const char* first, const char* second = nullptr)
{
	NEntity entity;
	PowerupComponent* powerup = entity.AddComponent<PowerupComponent>();
	powerup->ApplyDefinitionData(DefinitionXml(first));
	if (second)
		powerup->ApplyDefinitionData(DefinitionXml(second));
	return powerup->powerup;
}

TEST(PowerupComponent, MakeAndModelNameThePowerupIgnoringCase)
{
	// The rows expecting 0 lack one attribute or hold a pair that matches nothing, so the field
	// keeps its starting 0.
	const struct
	{
		const char* node;
		uint32_t powerup;
	} cases[] = {
	    {"<Powerup Make='Boots' Model='DoubleJump'/>", 0x20002},
	    {"<Powerup Make='aura' Model='yellow'/>", 0x10004},
	    {"<Powerup Make='PASS' Model='styx'/>", 0x80002},
	    {"<Powerup Make='trinket' Model='necklace'/>", 0x90001},
	    {"<Powerup Make='aura'/>", 0},
	    {"<Powerup Model='red'/>", 0},
	    {"<Powerup Make='suit' Model='diving'/>", 0},
	    {"<Powerup Make='suit' Model='scuba'/>", 0},
	    {"<Powerup Make='hat' Model='red'/>", 0},
	    {"<Powerup Make='key' Model='swimming'/>", 0},
	};
	for (const auto& c : cases)
		EXPECT_EQ(PowerupOf(c.node), c.powerup) << c.node;
}

TEST(PowerupComponent, ANodeThatNamesNoPowerupKeepsTheEarlierOne)
{
	// Make and Model count as a pair: a known Make with an unmatched Model does not reset the
	// number to 0.
	EXPECT_EQ(
	    PowerupOf("<Powerup Make='gloves' Model='climbing'/>", "<Powerup Make='gloves' Model='boxing'/>"),
	    0x30001u);
	EXPECT_EQ(PowerupOf("<Powerup Make='mask' Model='hidden'/>", "<Powerup Make='badge' Model='pass'/>"),
	          0x50001u);
}
} // namespace
