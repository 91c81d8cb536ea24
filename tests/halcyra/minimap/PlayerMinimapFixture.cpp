/*
 * Enters play and fetches the player and its minimap, ending set-up if either is missing; the
 * helpers install test definitions and write colours as text.
 */
#include "PlayerMinimapFixture.h"

#include "MinimapComponent.h"
#include "NDefFile.h"
#include "NDefMgr.h"
#include "NStreamMgr.h"
#include "Player.h"

void PlayerMinimapFixture::SetUp()
{
	player = EnterPlay();
	ASSERT_NE(player, nullptr);
	minimap = player->GetComponent<MinimapComponent>();
	ASSERT_NE(minimap, nullptr);
}

void UseMinimapDefinitions(const char* cooked)
{
	NDefFile definitions;
	if (cooked)
	{
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_MINIMAP_DEFINITIONS);
		definitions.LoadCooked(cooked);
		// The folder is a source only during the load, so later lookups cannot pick up its files.
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_MINIMAP_DEFINITIONS);
	}
	NDefMgr::GetInstance()->Clear();
	NDefMgr::GetInstance()->DefMap.insert(definitions, NHashedString("Minimaps.ndd"));
}

std::string Describe(NColor8 colour)
{
	return std::to_string(colour.r) + "," + std::to_string(colour.g) + "," + std::to_string(colour.b) + "," +
	       std::to_string(colour.a);
}
