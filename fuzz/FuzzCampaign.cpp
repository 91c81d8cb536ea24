// libFuzzer target: any bytes read as a campaign file (".vdd": its maps, palettes, the player's
// initial script, the entry map and room with its start points, the prefix of its instance
// definitions) must start a new game in the whole game, loading the named maps and palettes from
// the game's packs, compiling the entry room and creating its entities, and play two frames without
// fault. Needs a display.

#include <cstdint>

#include "FuzzFiles.h"
#include "FuzzGame.h"
#include "HalcyraGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	HalcyraGame* game = FuzzGame::Start();
	FuzzFiles::Write("Fuzz.vdd", data, size);
	game->OnSelectedCampaign(NString("Fuzz.vdd"), false, true);
	game->throttlingDone = true;
	game->fixedEngineDelta = 0.0625f;
	for (int frame = 0; frame < 2; ++frame)
		game->RunFrame();
	return 0;
}
