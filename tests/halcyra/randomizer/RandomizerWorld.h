#pragma once

#include <string>
#include <vector>

#include "ContentFolder.h"
#include "HalcyraGame.h"

class NLocMgr;

// One section of a fixture manifest.
struct ManifestSection
{
	std::string digits;
	std::string reqs;
	std::string location;
	std::string minimap;
};

// What the randomizer reads around it: a game object as the running one, the fixture definitions
// cooked from tests/halcyra/randomizer/definitions ("Minimaps.ndd" and item locations), and a content
// folder of the test's own for the manifest and the string file "HalcyraGame" with the region titles.
// The definition cache, the counters and the string alterations are empty before and after.
class RandomizerWorld
{
public:
	RandomizerWorld();
	~RandomizerWorld();
	RandomizerWorld(const RandomizerWorld&) = delete;
	RandomizerWorld& operator=(const RandomizerWorld&) = delete;

	void WriteManifest(const std::vector<ManifestSection>& sections) const;
	// A section for every table row that a campaign could have: requirement masks of all kinds in a
	// fixed rhythm (a few sections missing, some masks written with "0x"), with room for every key
	// item, so that a roll over it always finishes.
	static std::vector<ManifestSection> CampaignManifest();

	HalcyraGame game;
	ContentFolder content;

private:
	NCore* savedCore;
	NLocMgr* savedLoc;
};
