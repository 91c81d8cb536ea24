/*
 * Times image copying, BMP saving and loading, and scaling on pictures generated in memory. Each
 * benchmark fills its source before the timed loop, and the blit cases also allocate their target
 * there, so the loop holds only the pixel work. The BMP case goes through a temporary folder,
 * registered as a stream source for its duration.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "NBlitter.h"
#include "NImage.h"
#include "NStreamMgr.h"

// The image work the game does at load and capture time: an 8-bit tile atlas put together from
// 8 x 8 tiles with the unclipped blit, a screenshot-sized image written and read back as BMP,
// and the scaled blits over a frame.

namespace
{
const int FRAME_WIDTH = 256;
const int FRAME_HEIGHT = 224;

void FillFrame(NImage& image)
{
	image.init(FRAME_WIDTH, FRAME_HEIGHT, 3, -1);
	// Both coordinates stay below 256, so the casts to a byte lose nothing.
	for (int y = 0; y < FRAME_HEIGHT; ++y)
		for (int x = 0; x < FRAME_WIDTH; ++x)
			image.setPixel(x, y, NColor8((uint8_t)x, (uint8_t)y, (uint8_t)(x ^ y), 255));
}

void BM_TileAtlas(benchmark::State& state)
{
	NImage sheet;
	sheet.init(128, 128, 1, -1);
	for (int y = 0; y < 128; ++y)
		for (int x = 0; x < 128; ++x)
			sheet.setPixel(x, y, (uint8_t)(x + y));
	NImage atlas;
	atlas.init(1024, 1024, 1, -1);
	for (auto _ : state)
	{
		// The sheet holds 16 tiles a row, the atlas 128, so the 256 tiles fill two atlas rows.
		// Tile 200 goes from (64, 96) to (576, 8).
		for (int tile = 0; tile < 256; ++tile)
			NBlitter::Blit(atlas, sheet, (tile % 128) * 8, (tile / 128) * 8, (tile % 16) * 8, (tile / 16) * 8,
			               8, 8, false);
		benchmark::DoNotOptimize(atlas.pixels);
	}
	state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_TileAtlas);

void BM_ScreenshotRoundTrip(benchmark::State& state)
{
	// A writable array, because mkdtemp replaces the X's in place.
	char folderTemplate[] = "/tmp/halcyra-bench-XXXXXX";
	const std::string folder = mkdtemp(folderTemplate);
	NStreamMgr::GetInstance()->AddSourceFolder(folder.c_str());
	const std::string path = folder + "/shot.bmp";
	NImage frame;
	FillFrame(frame);
	NImage loaded;
	for (auto _ : state)
	{
		frame.saveBMP(path.c_str());
		// Loaded by bare name, which resolves through the source folder added above.
		benchmark::DoNotOptimize(loaded.loadBMP("shot.bmp"));
	}
	NStreamMgr::GetInstance()->RemoveSourceFolder((folder + "/").c_str());
	// The file goes first, since rmdir removes only an empty folder.
	unlink(path.c_str());
	rmdir(folder.c_str());
}
BENCHMARK(BM_ScreenshotRoundTrip);

void BM_ScaleFrame(benchmark::State& state)
{
	const bool up = state.range(0) != 0;
	NImage frame;
	FillFrame(frame);
	NImage other;
	// Argument 1 gives a 512 x 448 target, argument 0 one of 128 x 112.
	other.init(up ? FRAME_WIDTH * 2 : FRAME_WIDTH / 2, up ? FRAME_HEIGHT * 2 : FRAME_HEIGHT / 2, 3, -1);
	for (auto _ : state)
	{
		if (up)
			NBlitter::ScaleUpBlit(other, frame, 0, 0, 0, 0, other.width, other.height, FRAME_WIDTH,
			                      FRAME_HEIGHT, true, true);
		else
			NBlitter::ScaleDownBlit(other, frame, 0, 0, 0, 0, other.width, other.height, FRAME_WIDTH,
			                        FRAME_HEIGHT, true, true);
		benchmark::DoNotOptimize(other.pixels);
	}
}
BENCHMARK(BM_ScaleFrame)->Arg(0)->Arg(1);
} // namespace
