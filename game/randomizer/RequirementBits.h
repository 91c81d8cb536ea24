#pragma once

#include <cstdint>

// The mask language of the manifest's Reqs and of the definitions' Randomizer marks: each key item
// supplies one bit, and a location's mask says what reaching it takes.
struct RequirementBits
{
	static constexpr uint32_t RED_AURA = 0x2;
	static constexpr uint32_t SPRINGHEEL_BOOTS = 0x10;
	static constexpr uint32_t SPIDER_GLOVES = 0x20;
	static constexpr uint32_t MAGIC_SNORKEL = 0x100;
	static constexpr uint32_t VEYRUNIANS_SEAL = 0x10000;
	// Reaching the location also takes the Snorkel or the Red Aura, either will do.
	static constexpr uint32_t SNORKEL_OR_RED_AURA = 0x04000000;
	// The location may receive a key item.
	static constexpr uint32_t KEY_ITEM_ELIGIBLE = 0x10000000;
};
