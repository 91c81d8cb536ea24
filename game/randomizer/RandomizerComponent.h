#pragma once

#include <cstdint>

#include "NSerialComponent.h"
#include "NString.h"

// The player's randomizer state for its save: whether the run is randomized and the seed it was
// typed with. Everything placed is recomputed from the seed, in the game's Randomization.
class RandomizerComponent : public NSerialComponent
{
	NRTTI_DECLARE(RandomizerComponent, NSerialComponent)

public:
	static constexpr int CURRENT_ALGORITHM_VERSION = 15;

	// On: keeps the seed as typed, hashes it and rolls; off: forgets the seed and clears.
	void Toggle(bool enable, const NString& seed);
	void ResetAlgorithmVersion();
	// Events; a node with both "RandomSeedString" and "AlgorithmVersion" switches the mode on
	// with them (one key alone counts as neither). Then rolls again when on, clears when off.
	void ApplyDefinitionData(const NDefFileNode& node) override;
	NHashedString GetSerialDataTag() override;
	// Both keys while on; nothing while off.
	void CollateSerialData(NDefFileNode& node) override;

	// The ELF hash of the seed upper-cased without its spaces, so case and spacing do not count.
	static uint32_t SeedHashOf(const NString& seed);

	bool Enabled = false;
	uint32_t SeedHash = 0;
	NString SeedText;
	int AlgorithmVersion = CURRENT_ALGORITHM_VERSION;

private:
	// Hashes SeedText and rolls while on; empties the seed and clears while off.
	void Apply();
};
