// roomshot <campaign.vdd> <map> <x> <y> <out.bmp> [--lines]
// Starts the game, loads the campaign's map, enters room (x, y) as the game does (its entities
// built from the campaign's instance definitions beside the campaign file), draws one frame of
// the room without the player and writes the game's "Clean Frame" as a 24-bit BMP; --lines draws
// the room's collision lines over it, one colour per line type. For map authors and the sample
// campaign's checks.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HalcyraGame.h"
#include "LineDefMerger.h"
#include "LineOverlay.h"
#include "NImage.h"
#include "NRenderTarget.h"
#include "NStreamMgr.h"
#include "NRenderableComponent.h"
#include "NSubroutineMgr.h"
#include "Player.h"
#include "RoomFaces.h"

namespace
{
struct Arguments
{
	std::filesystem::path campaign;
	std::string map;
	int x = 0;
	int y = 0;
	std::filesystem::path out;
	bool lines = false;
};

bool ParseInt(const char* text, int& value)
{
	char* end = nullptr;
	const long parsed = std::strtol(text, &end, 10);
	if (end == text || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX)
		return false;
	value = (int)parsed;
	return true;
}

bool Parse(int argc, char** argv, Arguments& args)
{
	if (argc != 6 && !(argc == 7 && std::strcmp(argv[6], "--lines") == 0))
		return false;
	// Start-up moves into the program's own folder: paths are made absolute first.
	args.campaign = std::filesystem::absolute(argv[1]);
	args.map = argv[2];
	args.out = std::filesystem::absolute(argv[5]);
	args.lines = argc == 7;
	return ParseInt(argv[3], args.x) && ParseInt(argv[4], args.y);
}

HalcyraGame* StartGame()
{
	// A message box would wait for a click nobody gives.
	setenv("HALCYRA_HEADLESS", "1", 0);
	HalcyraGame* game = HalcyraGame::GetInstance();
	game->preinit();
	game->init();
	game->postinit();
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	// The wipe covers the picture until a game starts, and the world's assets show from then.
	game->OnNewGameStart();
	game->RunFrame();
	if (game->console.isOpen)
		game->console.Toggle();
	// The splash ends on the title screen: the room is drawn as a new game shows it, without the
	// title's static over it.
	game->OnNewGameStart();
	return game;
}

// The campaign's maps and sheets lie in its own folder. Selected as the game selects it, without
// a new game: the prefix names the instance definitions that furnish its rooms.
bool TakeCampaign(HalcyraGame& game, const std::filesystem::path& campaign)
{
	NStreamMgr::GetInstance()->AddSourceFolder((campaign.parent_path().string() + "/").c_str());
	game.OnSelectedCampaign(campaign.filename().string().c_str(), false, false);
	return game.campaignMaps.count > 0;
}

// "Clean Frame" read back, top row first.
NImage CleanFrame(HalcyraGame& game)
{
	NRenderTarget* target = game.cleanFrame;
	std::vector<NColor8> bottomUp((size_t)target->width * target->height);
	target->CopyToBuffer(bottomUp.data(), (unsigned int)(bottomUp.size() * sizeof(NColor8)), NHashedString());
	NImage frame;
	frame.init(target->width, target->height, 3, 24);
	for (int y = 0; y < target->height; ++y)
		for (int x = 0; x < target->width; ++x)
			frame.setPixel(x, y, bottomUp[(size_t)(target->height - 1 - y) * target->width + x]);
	return frame;
}

// The lines the compile gave the world entity, built again from the same rooms.
NUtilVector<HalcyraLineDef> CompiledLines(const HalcyraWorld& world)
{
	NUtilVector<HalcyraLineDef> lines;
	RoomFaces::AppendRegion(world, world.currentRegion, POINT{world.currentRoomX, world.currentRoomY}, lines);
	LineDefMerger::Merge(lines);
	return lines;
}

int Shoot(HalcyraGame& game, const Arguments& args)
{
	if (!TakeCampaign(game, args.campaign))
	{
		std::fprintf(stderr, "roomshot: %s holds no Map node\n", args.campaign.string().c_str());
		return 1;
	}
	game.LoadMap(args.map.c_str());
	if (!game.world.HasRoom(args.x, args.y))
	{
		std::fprintf(stderr, "roomshot: map \"%s\" has no room (%d, %d)\n", args.map.c_str(), args.x, args.y);
		return 1;
	}
	game.world.currentRoomX = args.x;
	game.world.currentRoomY = args.y;
	game.CompileRoom();
	game.PostTransitionCreateEntities(false);
	if (game.player)
		game.player->renderableComp->SetVisibility(false);
	game.RunFrame();
	NImage frame = CleanFrame(game);
	if (args.lines)
		LineOverlay::Draw(frame, CompiledLines(game.world));
	if (!frame.saveBMP(args.out.string().c_str()))
	{
		std::fprintf(stderr, "roomshot: cannot write %s\n", args.out.string().c_str());
		return 1;
	}
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	Arguments args;
	if (!Parse(argc, argv, args))
	{
		std::fprintf(stderr, "usage: roomshot <campaign.vdd> <map> <x> <y> <out.bmp> [--lines]\n");
		return 2;
	}
	HalcyraGame* game = StartGame();
	const int status = game->cleanFrame ? Shoot(*game, args) : 1;
	if (!game->cleanFrame)
		std::fprintf(stderr, "roomshot: the game could not start its renderer\n");
	game->deinit();
	delete game;
	return status;
}
