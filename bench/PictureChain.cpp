#include <benchmark/benchmark.h>

#include <string>

#include "BenchApplication.h"
#include "BenchDialog.h"
#include "FrameCost.h"
#include "FrameQuad.h"
#include "GameHarness.h"
#include "QuickStartedGame.h"
#include "NPassTimes.h"
#include "NRenderer.h"
#include "PassTimesReport.h"
#include "Player.h"

// The game's whole picture chain, one frame at a time: the sample campaign's first room with its
// entities and the player, a dialog's three lines of HUD text, every render pass and the swap, in
// a 1920 x 1080 window (the default fullscreen window on a 1080p desktop) and a 1024 x 768 one
// (the default windowed size there). Variants: the CRT with FXAA 0 and 4, the flat picture, the
// red-cyan stereo picture, and the title screen's static over the frame with the room hidden.
// BM_PictureChain reports the wall time, the CPU of all the process's threads (Mesa's rasterizer
// threads with the main one: what holds on a busy shared machine) and the heap allocations per
// frame; BM_PictureChainPasses each pass's time on the GL's own clock. Needs a display (Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
// Frames drawn after a change of variant or size, before any is measured: storage kept from frame
// to frame has grown, and the composite frames have both been written.
const int WARM_FRAMES = 8;

const char* const CONVERSATION =
    "<DialogProvider><Dialog Text='The lantern keeps your place.\\nThe stone takes you home.\\nChoose "
    "your road.' NoLoc='true'/></DialogProvider>";

enum Variant
{
	CRT_FXAA_0,
	CRT_FXAA_4,
	FLAT,
	STEREO,
	TITLE_STATIC,
};

const char* const VARIANT_NAMES[] = {"crt_fxaa0", "crt_fxaa4", "flat", "anaglyph", "title_static"};

struct Scene
{
	BenchApplication application{
	    QuickStartedGame(), "Quintarra",
	    "[Video]\r\nFullscreen: false\r\nWidthWindowed: 1920\r\nHeightWindowed: 1080\r\nVSync: false\r\n"};
	GameHarness* game = static_cast<GameHarness*>(application.game);
	bool inPlay = false;

	Scene()
	{
		// The dialog box with its page of text shown whole, as it stays while the player reads it.
		inPlay = PlayUntilInPlay(application, *game) && OpenBenchDialog(*game->player, CONVERSATION);
	}

	bool Ready() const { return inPlay; }

	// The variant's switches, the window at the size, and warm frames drawn.
	void Use(Variant variant, int width, int height)
	{
		const bool stereo = variant == STEREO;
		game->Anaglyph3D = stereo;
		HalcyraGame::ConfigCallback_Anaglyph3D();
		game->CRTSim = variant != FLAT && !stereo;
		HalcyraGame::ConfigCallback_CRTSim();
		const int fxaa = variant == CRT_FXAA_4 ? 4 : 0;
		const bool resize = game->backBufferWidth != width || game->backBufferHeight != height;
		if (fxaa != game->FXAA || resize)
		{
			game->FXAA = fxaa;
			game->SetResolution(width, height);
		}
		const bool title = variant == TITLE_STATIC;
		if (FrameQuad* staticQuad = game->featureQuads[HalcyraGame::STATIC_QUAD])
			staticQuad->visible = title;
		game->ToggleGameAssetVisibility(!title);
		for (int warm = 0; warm < WARM_FRAMES; ++warm)
			game->RunFrame();
	}
};

Scene& TheScene()
{
	static Scene scene;
	return scene;
}

bool Prepare(benchmark::State& state)
{
	Scene& scene = TheScene();
	if (!scene.Ready())
	{
		state.SkipWithError("no OpenGL window, or the quick start did not come into play");
		return false;
	}
	scene.Use((Variant)state.range(0), (int)state.range(1), (int)state.range(2));
	return true;
}

void PictureChain(benchmark::State& state)
{
	if (!Prepare(state))
		return;
	GameHarness* game = TheScene().game;
	const FrameCost cost;
	for (auto _ : state)
		game->RunFrame();
	cost.Report(state);
}

void PictureChainPasses(benchmark::State& state)
{
	if (!Prepare(state))
		return;
	NPassTimes times;
	if (!times.Timed())
	{
		state.SkipWithError("the GL has no timer query");
		return;
	}
	GameHarness* game = TheScene().game;
	NRenderer::Instance->passTimes = &times;
	for (auto _ : state)
	{
		game->RunFrame();
		times.Collect();
	}
	NRenderer::Instance->passTimes = nullptr;
	ReportPassTimes(state, times);
}

// Each variant at each size, named by both.
void Register(const char* name, void (*run)(benchmark::State&))
{
	const std::pair<int, int> windows[] = {{1920, 1080}, {1024, 768}};
	for (int variant = CRT_FXAA_0; variant <= TITLE_STATIC; ++variant)
	{
		for (const auto& [width, height] : windows)
		{
			const std::string full = std::string(name) + "/" + VARIANT_NAMES[variant] + "/" + std::to_string(width) +
			                         "x" + std::to_string(height);
			benchmark::RegisterBenchmark(full.c_str(), run)
			    ->Args({variant, width, height})
			    ->Unit(benchmark::kMillisecond)
			    ->UseRealTime();
		}
	}
}

const bool REGISTERED = (Register("BM_PictureChain", PictureChain),
                         Register("BM_PictureChainPasses", PictureChainPasses), true);
} // namespace
