/*
 * Keeps the player's choice and seed, and drives the game's Randomization from them. Toggling and
 * loading both set the fields first and then go through Apply, which turns them into a roll or a
 * clear. The save holds the seed text and the version; the hash is derived again each time.
 */
#include "RandomizerComponent.h"

#include "HalcyraGame.h"
#include "NStringMgr.h"
#include "NTextHash.h"

namespace
{
const NHashedString& SeedKey()
{
	static const NHashedString Key("RandomSeedString");
	return Key;
}

const NHashedString& VersionKey()
{
	static const NHashedString Key("AlgorithmVersion");
	return Key;
}
} // namespace

void RandomizerComponent::Toggle(bool enable, const NString& seed)
{
	Enabled = enable;
	SeedText = seed;
	Apply();
}

void RandomizerComponent::ResetAlgorithmVersion()
{
	AlgorithmVersion = CURRENT_ALGORITHM_VERSION;
}

void RandomizerComponent::ApplyDefinitionData(const NDefFileNode& node)
{
	NSerialComponent::ApplyDefinitionData(node);
	// A node without both keys leaves the current state alone, so a mode already on is rolled
	// again from the seed it has.
	if (node.Pairs.exists(SeedKey()) && node.Pairs.exists(VersionKey()))
	{
		Enabled = true;
		SeedText = node.GetKeyValue(SeedKey());
		AlgorithmVersion = node.GetKeyValue(VersionKey()).GetInt();
	}
	Apply();
}

NHashedString RandomizerComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Randomizer");
	return Tag;
}

void RandomizerComponent::CollateSerialData(NDefFileNode& node)
{
	if (!Enabled)
	{
		return;
	}
	node.Pairs.insert(SeedText, SeedKey());
	node.Pairs.insert(NString(Text("%d", AlgorithmVersion)), VersionKey());
}

uint32_t RandomizerComponent::SeedHashOf(const NString& seed)
{
	return static_cast<uint32_t>(GetTextHashValue_ELF(seed.GetUpper().Replace(" ", "").GetText()));
}

void RandomizerComponent::Apply()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (Enabled)
	{
		SeedHash = SeedHashOf(SeedText);
		// Without a running game the hash is still updated, but nothing is rolled.
		if (game)
		{
			game->randomization.RollRandomizer(SeedHash);
		}
		return;
	}
	// A seed handed to Toggle together with false is dropped here.
	SeedText = "";
	SeedHash = 0;
	if (game)
	{
		game->randomization.ClearRandomizer();
	}
}
