#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "BenchApplication.h"
#include "HalcyraGame.h"
#include "HalcyraMapWriter.h"
#include "NImage.h"
#include "NStreamMgr.h"

// LoadMap as a map change runs it: eight 128 x 128 sheets packed into a 512 x 512 atlas and
// uploaded, and a map file of 40 rooms read. Two maps of the same content take turns, since the
// loaded map's name again loads nothing. Needs a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
constexpr int SHEETS = 8;
constexpr int SHEET_SIDE = 128;

NDefFileNode Node(const char* name, std::initializer_list<std::pair<const char*, std::string>> keys)
{
	NDefFileNode node;
	node.Name = NHashedString(name);
	for (const auto& [key, value] : keys)
		node.Pairs[NHashedString(key)] = NString(value.c_str());
	return node;
}

// The game with a content folder of the sheets, the palette and the map, and two campaign maps
// naming all eight sheets.
class MapGame
{
public:
	MapGame()
	    : application(new HalcyraGame(), "Quintarra",
	                  "[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\nHeightWindowed: 240\r\n")
	{
		game = static_cast<HalcyraGame*>(application.game);
		char pattern[] = "/tmp/halcyra-bench-map-XXXXXX";
		if (!application.Drawing() || !mkdtemp(pattern))
			return;
		folder = std::string(pattern) + "/";
		NStreamMgr::GetInstance()->AddSourceFolder(folder.c_str());
		WriteContent();
		for (const char* name : {"First", "Second"})
		{
			NDefFileNode map = Node("Map", {{"Name", name}, {"Src", "rooms.map"}, {"BackColor", "102030"}});
			for (int i = 0; i < SHEETS; ++i)
				map.Children.push(Node("Palette", {{"Name", "Sheet" + std::to_string(i)}}));
			game->campaignMaps.push(map);
		}
		ready = true;
	}

	~MapGame()
	{
		if (!folder.empty())
			std::filesystem::remove_all(folder);
	}

	BenchApplication application;
	HalcyraGame* game = nullptr;
	std::string folder;
	bool ready = false;

private:
	void WriteContent()
	{
		NImage sheet;
		sheet.init(SHEET_SIDE, SHEET_SIDE, 1, 8);
		for (int y = 0; y < SHEET_SIDE; ++y)
			for (int x = 0; x < SHEET_SIDE; ++x)
				sheet.setPixel(x, y, (uint8_t)((x ^ y) & 0x3F));
		sheet.savePAL((folder + "nes_palette_w_trans.pal").c_str());
		for (int i = 0; i < SHEETS; ++i)
		{
			const std::string name = "sheet" + std::to_string(i) + ".bmp";
			sheet.saveBMP((folder + name).c_str());
			game->campaignPalettes.push(
			    Node("Palette", {{"Name", "Sheet" + std::to_string(i)}, {"Src", name}}));
		}
		HalcyraWorld rooms;
		for (int x = 0; x < 8; ++x)
			for (int y = 0; y < 5; ++y)
				rooms.rooms[x][y];
		HalcyraMapWriter().Write(rooms, (folder + "rooms.map").c_str());
	}
};
} // namespace

static void BM_LoadMap(benchmark::State& state)
{
	static MapGame maps;
	if (!maps.ready)
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	bool second = false;
	for (auto _ : state)
	{
		maps.game->LoadMap(second ? "Second" : "First");
		second = !second;
	}
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);
