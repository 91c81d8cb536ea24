#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BenchUserFolder.h"
#include "NBaseGame.h"
#include "NColor8.h"
#include "NDefaultFont.h"
#include "NRenderer.h"
#include "NStreamMgr.h"

// One frame of the engine's passes at 1920 x 1080 with a screen of HUD text: the world copied
// through the pre-HUD pass (FXAA as the argument says, 0 none to 4 ultra) into the final target,
// 60 lines of 128 characters laid out by the HUD font over it, the final pass into the window,
// with the heap allocations made per frame. The CPU time is the main thread's, the time the wall
// clock's (the drawing is finished inside the frame with glFinish). Needs a display (Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
const int LINES = 60;
const int COLUMNS = 128;

// The engine's application object reading the engine's content as the build makes it.
class PassesGame : public NBaseGame
{
public:
	void addStreamSources() override
	{
		NBaseGame::addStreamSources();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_ENGINE_CONTENT);
	}
};

std::vector<std::string> ScreenOfText()
{
	const std::string alphabet = "The quick brown fox jumps over the lazy dog, 0123456789 times! ";
	std::vector<std::string> lines;
	for (int line = 0; line < LINES; ++line)
	{
		std::string text;
		while ((int)text.size() < COLUMNS)
			text += alphabet[(text.size() + (size_t)line * 7) % alphabet.size()];
		lines.push_back(text);
	}
	return lines;
}

void DrawFrame(NRenderer* renderer, NFont* font, const std::vector<std::string>& lines)
{
	const NColor8 white(255, 255, 255, 255);
	for (size_t line = 0; line < lines.size(); ++line)
		font->DrawText(lines[line].c_str(), (int)lines[line].size(), 8.0f,
		               8.0f + (float)line * (float)font->lineHeight, 1.0f, 1.0f, white, white, false, 0.0f,
		               0.0f);
	renderer->Begin();
	renderer->RenderAll(NHashedString());
	renderer->End();
	renderer->Present();
	glFinish();
}
} // namespace

static void BM_EnginePassesFrame(benchmark::State& state)
{
	BenchUserFolder folder(
	    "[Video]\r\nFullscreen: false\r\nFullscreenWindowed: false\r\nWidthWindowed: 1920\r\n"
	    "HeightWindowed: 1080\r\nVSync: false\r\nFXAA: " +
	    std::to_string(state.range(0)) + "\r\n");
	PassesGame* game = new PassesGame();
	NCore::Instance = game;
	game->preinit();
	game->init();
	game->postinit();
	NRenderer* renderer = NRenderer::Instance;
	NFont* font = game->GetDefaultFont();
	if (!renderer || !renderer->initialised || !font)
		state.SkipWithError("no OpenGL window");
	else if (renderer->backBufferWidth != 1920 || renderer->backBufferHeight != 1080)
		state.SkipWithError("the display cannot hold a 1920 x 1080 window");
	else
	{
		const std::vector<std::string> lines = ScreenOfText();
		// One frame first, so that storage kept from frame to frame has grown.
		DrawFrame(renderer, font, lines);
		const long before = AllocationCount();
		for (auto _ : state)
			DrawFrame(renderer, font, lines);
		const long made = AllocationCount() - before;
		state.counters["allocs_per_frame"] =
		    static_cast<double>(made) / static_cast<double>(state.iterations());
		state.SetItemsProcessed(state.iterations() * LINES * COLUMNS);
	}
	game->deinit();
	delete game;
	NCore::Instance = nullptr;
}
BENCHMARK(BM_EnginePassesFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);
