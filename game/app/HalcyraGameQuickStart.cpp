#include "HalcyraGame.h"

#include <strings.h>

#include "NLogger.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "SpeedrunComponent.h"

// A developer's way straight into a room. The seed has a word of its own after the tile, so the
// tile column never doubles as a seed, and the randomizer stays off unless a seed is given.

namespace
{
bool IsQuickStart(const char* word)
{
	return word && strcasecmp(word, "QuickStart") == 0;
}

// A missing word reads as the fallback; words are never read past the end.
NString WordOr(const NUtilVector<char*>& words, unsigned int index, const char* fallback)
{
	return index < words.count && words[index] ? NString(words[index]) : NString(fallback);
}
} // namespace

bool HalcyraGame::ReadQuickStart(const NUtilVector<char*>& words, unsigned int keyword, QuickStartWords& out)
{
	if (words.count - keyword <= 4)
	{
		NLogger::Log(Text("QuickStart needs a campaign, a map, a room x and a room y after it; only %u word(s) "
		                  "follow, so it is skipped",
		                  words.count - keyword - 1));
		return false;
	}
	out.campaign = WordOr(words, keyword + 1, "");
	out.map = WordOr(words, keyword + 2, "");
	out.roomX = WordOr(words, keyword + 3, "");
	out.roomY = WordOr(words, keyword + 4, "");
	out.column = WordOr(words, keyword + 5, "16");
	out.row = WordOr(words, keyword + 6, "14");
	out.seed = WordOr(words, keyword + 7, "");
	return true;
}

void HalcyraGame::runCommandLine(NUtilVector<char*>& tokens, bool secondPass)
{
	NBaseGame::runCommandLine(tokens, secondPass);
	// The count is read again each time: a quick start runs logic lines.
	for (unsigned int i = 0; i < tokens.count; ++i)
	{
		QuickStartWords command;
		if (!IsQuickStart(tokens[i]) || !ReadQuickStart(tokens, i, command))
			continue;
		commandLineQuickStart = true;
		preHUDFade = 1.0f;
		if (secondPass)
			RunQuickStart(command);
	}
}

void HalcyraGame::RunQuickStart(const QuickStartWords& command)
{
	PostIntro();
	// A new game as the title screen's starts one: without it the wipe would cover the room.
	OnNewGameStart();
	if (player)
	{
		player->ClearStatsForNewGame();
		if (RandomizerComponent* randomizer = player->GetComponent<RandomizerComponent>())
			randomizer->Toggle(command.seed != "", command.seed);
	}
	ResetGame(false);
	LoadCampaign(command.campaign);
	FinishCampaignStart();
	EnterRoomWithEntities(command.map, command.roomX.GetInt(), command.roomY.GetInt());
	if (!player || !player->spatialComp)
		return;
	player->SetCheckpointPosition(NVec2((float)(command.column.GetInt() * 8), (float)(command.row.GetInt() * 8)),
	                              false);
	if (const NHandle* start = BestStartPoint())
		player->CheckpointWith(*start, false);
	PlacePlayerAtCheckpoint(false);
	if (SpeedrunComponent* speedrun = player->GetComponent<SpeedrunComponent>())
		speedrun->unbrokenRun = false;
}
