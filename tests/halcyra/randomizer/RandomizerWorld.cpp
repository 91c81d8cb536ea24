/*
 * Sets up the global surroundings of a roll and puts them back afterwards. The constructor
 * replaces the running game and the localisation manager with its own and adds the fixture
 * definitions, and the destructor undoes this. CampaignManifest derives its sections from row
 * numbers alone, so that expected placements can be fixed in tests.
 */
#include "RandomizerWorld.h"

#include <cstdio>

#include "ItemLocationTable.h"
#include "NDefMgr.h"
#include "NLocMgr.h"
#include "NStreamMgr.h"
#include "Randomization.h"

namespace
{
const char* const STRINGS = "[Collections]\nIceWorld=FROSTMERE HOLLOWS\nCaverns=THE DEEP-WOODS\n"
                            "Overworld=verdant REACH\n";

void Forget()
{
	Randomization().ClearRandomizer();
	NDefMgr::GetInstance()->Delegate = nullptr;
}
} // namespace

RandomizerWorld::RandomizerWorld() : savedCore(NCore::Instance), savedLoc(NLocMgr::Instance)
{
	NCore::Instance = &game;
	NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_RANDOMIZER_DEFINITIONS);
	// Written before AddStringFile below asks for it by name.
	content.Write("HalcyraGame.txt", STRINGS);
	NLocMgr::Instance = new NLocMgr();
	NLocMgr::Instance->AddStringFile("HalcyraGame.txt");
	NLocMgr::Instance->SetDefaultPath("", false);
	Forget();
}

RandomizerWorld::~RandomizerWorld()
{
	// Clears while this world's game and managers are still the current ones.
	Forget();
	delete NLocMgr::Instance;
	NLocMgr::Instance = savedLoc;
	NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_RANDOMIZER_DEFINITIONS);
	NCore::Instance = savedCore;
}

void RandomizerWorld::WriteManifest(const std::vector<ManifestSection>& sections) const
{
	std::string text;
	for (const ManifestSection& section : sections)
	{
		text += "[" + section.digits + "]\nReqs=" + section.reqs + "\nLocation=" + section.location +
		        "\nMinimapName=" + section.minimap + "\nbStable=false\nNumOps=1\nOpsStr=\n\n";
	}
	content.Write("KRV_RndMnfst.txt", text);
}

std::vector<ManifestSection> RandomizerWorld::CampaignManifest()
{
	// The order counts: changing a mask changes what a seed gives, and with it the placements
	// fixed in the roll tests.
	static const char* const Masks[] = {
	    "10000000", "10000002", "0x10000011", "10000030", "14000000", "14000020",
	    "10010030", "00000000", "10001100",   "10020000", "10110000", "50000000",
	    "04000002", "10000000", "0x10000030", "10010000", "10000100",
	};
	static const char* const Minimaps[] = {"Ice World", "Caverns", "Overworld", "Lost", "Unknown"};
	std::vector<ManifestSection> sections;
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
	{
		// Leaves out rows 22, 45, 68 and so on, as locations without a section.
		if (row % 23 == 22)
			continue;
		char location[64];
		std::snprintf(location, sizeof(location), "Spot %d {X=%d,Y=%d}", row, row % 8, row / 8);
		// Row 23 gets mask 23 % 17 = 6, "10010030", and minimap 23 % 5 = 3, "Lost".
		sections.push_back({ItemLocationTable::Digits(row), Masks[row % 17], location, Minimaps[row % 5]});
	}
	return sections;
}
