/*
 * Starts a campaign: resets the game, loads the campaign file, prepares the player, and for a new
 * game enters the entry room and places the player there. OnSelectedCampaign runs these steps in
 * order; the later ones read the campaign file, map list and player data the earlier ones filled.
 * EnterRoomWithEntities and PlacePlayerAtCheckpoint also serve a continued game, whose caller
 * enters the saved room itself.
 */
#include "HalcyraGame.h"

#include <cstdio>

#include "DebugStartComponent.h"
#include "HackMenuCloser.h"
#include "MinimapComponent.h"
#include "NDataComponent.h"
#include "NEntityFactory.h"
#include "NScriptComponent.h"
#include "NSpatialComponent.h"
#include "Player.h"

// A campaign start always builds on the autosave just reloaded: the campaign's initial script sets
// the player's defaults first and the saved progress is applied over them.

namespace
{
const NHashedString CampaignKey("Campaign");
const NHashedString MetadataKey("Metadata");

// The children of that name only, in file order.
NUtilVector<NDefFileNode> ChildrenNamed(const NDefFileNode& list, const char* name)
{
	return list.GetAllChildrenByName(NHashedString(name));
}

void RunInitialScript(Player& player, const NDefFileNode& campaign)
{
	NScriptComponent* script = player.GetComponent<NScriptComponent>();
	if (!script || !player.GetComponent<NDataComponent>())
		return;
	// Cleared before the script runs, since clearing later would take the script's own defaults
	// with it.
	player.ClearAllData();
	const NHandle self = player.GetHandle();
	script->RunFunctionNode(campaign.GetChildByName(MetadataKey).GetChildByName(NHashedString("InitPlayer")),
	                        self, self);
	NEntityFactory::PostBuildEntity(&player, NHashedString(), NHandle());
	player.PostApplySerialData();
}

void PrintCountedItems()
{
	for (auto* node = Randomization::CountedItems.first(); node; node = node->next())
	{
		const MappedRandomOpportunity& item = node->key;
		const char* key = item.GlobalID.getString();
		// A null string is replaced by an empty one, because printf must not be given a null for
		// %s.
		std::printf("%s (%s, %s)\n", item.File.getString() ? item.File.getString() : "",
		            item.Global ? "true" : "false", key ? key : "");
	}
	// Output to a pipe or file is buffered, so the list is pushed out at once.
	std::fflush(stdout);
}
} // namespace

void HalcyraGame::OnSelectedCampaign(NString const& path, bool continuing, bool newGame)
{
	ResetGame(false);
	LoadCampaign(path);
	// With newGame false no room is entered here, and continuing then has no effect.
	if (newGame)
		EnterCampaignEntry(continuing);
	FinishCampaignStart();
}

void HalcyraGame::LoadCampaign(NString const& path)
{
	world.campaignId = NHashedString(path.GetText());
	campaignFile.LoadCooked(path.GetText());
	// A reference into campaignFile, so the file must not be loaded again while it is in use.
	const NDefFileNode& campaign = campaignFile.Root.GetChildByName(CampaignKey);
	campaignMaps = ChildrenNamed(campaign.GetChildByName(NHashedString("Maps")), "Map");
	campaignPalettes = ChildrenNamed(campaign.GetChildByName(NHashedString("Palettes")), "Palette");
	instanceRooms.clear();
	if (player)
		RunInitialScript(*player, campaign);
	// An ID of "KRV" becomes "KRV_", the form CheckAchievements compares with.
	campaignPrefix = campaign.GetKeyValue(NHashedString("ID")) + "_";
}

void HalcyraGame::FinishCampaignStart()
{
	if (MinimapComponent* minimap = player ? player->GetComponent<MinimapComponent>() : nullptr)
		minimap->SeedMinimap(campaignMaps);
	PrintCountedItems();
	HackMenuCloser::Launch();
}

void HalcyraGame::EnterCampaignEntry(bool continuing)
{
	const NDefFileNode& entry = campaignFile.Root.GetChildByName(CampaignKey)
	                                .GetChildByName(MetadataKey)
	                                .GetChildByName(NHashedString("Entry"));
	EnterRoomWithEntities(entry.GetKeyValue(NHashedString("MapName")), entry.GetKeyValue(NHashedString("MapX")).GetInt(),
	                      entry.GetKeyValue(NHashedString("MapY")).GetInt());
	// The room is already entered by now; without a player there is just nobody to place.
	if (!player || !player->spatialComp)
		return;
	// The pointer leads into startPoints, so it is used before that list can change. Without a
	// start point the player's present checkpoint stays and decides the place.
	if (const NHandle* start = BestStartPoint())
		player->CheckpointWith(*start, false);
	PlacePlayerAtCheckpoint(continuing);
}

void HalcyraGame::EnterRoomWithEntities(NString const& map, int roomX, int roomY)
{
	LoadMap(map);
	// The coordinates are set between loading the map and compiling, as CompileRoom is not passed
	// the room; entities come last, once the room exists.
	world.currentRoomX = roomX;
	world.currentRoomY = roomY;
	CompileRoom();
	PostTransitionCreateEntities(false);
}

void HalcyraGame::PlacePlayerAtCheckpoint(bool quickSave)
{
	if (!player || !player->spatialComp)
		return;
	// A reference, so the writes below change the component itself. Speed is cleared and the
	// position set before Init, and only then is the ground looked for.
	SpatialState& state = player->spatialComp->currentState;
	state.velocity = NVec3();
	const NVec2 position = player->GetCheckpointPosition(quickSave);
	state.position = NVec3(position.x, position.y, 0.0f);
	player->spatialComp->Init();
	player->TryGround(Player::PLACED_GROUND_LIFT, Player::PLACED_GROUND_DROP);
	player->TryEnterRoomFromTeleport();
	player->spawned = true;
	player->InitCamera();
	player->InitUnderwater();
	// Taken last, so the new checkpoint comes from the player as finally placed, not from the
	// position read above.
	player->CheckpointWith(player->GetHandle(), false);
}

// The sort leaves handles that no longer lead to a marker wherever they were, so the first entry
// alone may lead nowhere.
const NHandle* HalcyraGame::BestStartPoint()
{
	// Sorted on every call, so markers added since the last one are ranked too; null means that no
	// handle leads to a marker.
	SortDebugStarts();
	for (const NHandle& point : startPoints)
	{
		if (Cast<DebugStartComponent>(point))
			return &point;
	}
	return nullptr;
}
