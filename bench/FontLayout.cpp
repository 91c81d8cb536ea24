/*
 * Times text layout and drawing along two roads. The first two benchmarks stand up a bare renderer
 * through TextFrame, which selects the shader pass itself so that the font can be drawn without a
 * render stage; the last one starts the whole game and draws through a stage of two passes. The
 * text comes from a seeded generator, so runs can be compared. Open must succeed before the font
 * is used, and Close must follow even a failed Open, since TextFrame has no destructor to release
 * what was made.
 */
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "HalcyraGame.h"
#include "NFont.h"
#include "NGLObjectShader.h"
#include "NGLObjectTechnique.h"
#include "NGLObjectTechniquePass.h"
#include "NRenderStage.h"
#include "NRenderer.h"
#include "NStreamMgr.h"

// One frame of text: 8 KB of wrapped text laid out and drawn with the engine's default font, plus
// 200 measures, on the real renderer in a hidden window (Mesa's software GL under Xvfb); and a
// screen of the game's pixel font drawn by the game at 1920 x 1080.

namespace
{
const int STRINGS = 16;
const int STRING_BYTES = 500;
const int MEASURES = 200;

// Words of 2 to 9 letters, the same every run.
std::string Prose(int bytes, unsigned int seed)
{
	std::string text;
	while ((int)text.size() < bytes)
	{
		// Unsigned arithmetic wraps, so a seed gives the same sequence each time. Seed 1 becomes
		// 1103527590; shifted right by 16 that is 16838, and 16838 % 8 = 6 makes the first word 8
		// letters long, starting with 'c'.
		seed = seed * 1103515245u + 12345u;
		const int length = 2 + (int)(seed >> 16) % 8;
		for (int i = 0; i < length; ++i)
			text.push_back((char)('a' + (seed >> (i + 3)) % 26));
		text.push_back(' ');
	}
	// The loop stops only after a whole word and its space, so the tail is cut here. Callers rely
	// on the exact size, because they pass a constant length to the font.
	text.resize((size_t)bytes);
	return text;
}

class TextFrame
{
public:
	bool Open(std::string& error)
	{
		if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
		{
			error = "no display";
			return false;
		}
		window = SDL_CreateWindow("fonts", 0, 0, 640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
		renderer = NRenderer::GetInstance();
		int width = 640;
		int height = 480;
		bool unusedA = false;
		bool unusedB = false;
		NUtilVector<NHashedString> warnings;
		if (!window || !renderer->init(window, width, height, unusedA, unusedB, warnings))
		{
			error = "no OpenGL context";
			return false;
		}
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_ENGINE_CONTENT);
		renderer->CompileShader("__ZELM_Unlit.fxo", effect);
		NGLObjectShader* shader = static_cast<NGLObjectShader*>(effect);
		// The tests run left to right: techniques[1] is read only once two techniques are known to
		// exist, and passes[0] below only once there is a pass.
		if (!shader || shader->techniques.count < 2 || shader->techniques[1]->passes.count < 1)
		{
			error = "the unlit effect did not compile";
			return false;
		}
		NGLObjectTechniquePass* pass = shader->techniques[1]->passes[0];
		// The benchmark calls RenderWith directly instead of going through a render pass, so the
		// GL program and the renderer's record of the current pass are both set by hand and must
		// name the same pass.
		glUseProgram(pass->glName);
		renderer->currentTechniquePass = pass;
		font = new NFont();
		font->LoadMapping("Font_Tahoma_8_256.uv");
		// The return of LoadMapping is not looked at; a line height above zero is the sign that
		// the font can be used.
		if (font->lineHeight <= 0)
		{
			error = "no default font";
			return false;
		}
		return true;
	}

	// Releases in reverse order of need: the font and the shader go while the renderer still
	// exists, and the renderer goes before the window it was initialised on. The effect and the
	// window are tested because Open may have stopped before making them.
	void Close()
	{
		delete font;
		if (effect)
			renderer->FreeShader(effect);
		NStreamMgr::GetInstance()->CloseAllSources();
		delete NRenderer::Instance;
		NRenderer::Instance = nullptr;
		if (window)
			SDL_DestroyWindow(window);
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}

	NFont* font = nullptr;
	NRenderer* renderer = nullptr;

private:
	SDL_Window* window = nullptr;
	void* effect = nullptr;
};

std::vector<std::string> Paragraphs()
{
	std::vector<std::string> paragraphs;
	// Seeds run 1, 8, 15 and on to 106, so the sixteen paragraphs differ from one another but not
	// from run to run.
	for (int i = 0; i < STRINGS; ++i)
		paragraphs.push_back(Prose(STRING_BYTES, 7u * i + 1));
	return paragraphs;
}

std::vector<std::string> Labels()
{
	std::vector<std::string> labels;
	// Lengths cycle from 24 to 63 bytes: label 39 has 63 and label 40 is back at 24.
	for (int i = 0; i < MEASURES; ++i)
		labels.push_back(Prose(24 + i % 40, 1000u + i));
	return labels;
}

void BM_WrappedTextFrame(benchmark::State& state)
{
	TextFrame frame;
	std::string error;
	if (!frame.Open(error))
	{
		state.SkipWithError(error.c_str());
		frame.Close();
		return;
	}
	const std::vector<std::string> paragraphs = Paragraphs();
	const std::vector<std::string> labels = Labels();
	const NColor8 white(255, 255, 255, 255);
	for (auto _ : state)
	{
		// Empties the font's queue before new text is added, so that an iteration does not also
		// draw the text of the one before.
		frame.font->Tick_CommitUpdate(0, 1);
		for (int i = 0; i < STRINGS; ++i)
			frame.font->DrawText(paragraphs[i].data(), STRING_BYTES, 10, 30.0f * i, 1, 1, white, white, false,
			                     600, 400);
		float width = 0;
		float height = 0;
		for (const std::string& label : labels)
			frame.font->MeasureText(label.data(), (int)label.size(), width, height, 1, 1, 200, 100);
		benchmark::DoNotOptimize(width);
		frame.font->RenderWith(frame.renderer, nullptr);
		// Waits until GL has finished, so the drawing is counted in the iteration that asked for
		// it.
		glFinish();
	}
	// Counts the drawn paragraphs only, 16 x 500 = 8000 bytes a frame; the measured labels take
	// time but are not in the byte rate.
	state.SetBytesProcessed(state.iterations() * STRINGS * STRING_BYTES);
	frame.Close();
}
BENCHMARK(BM_WrappedTextFrame)->Unit(benchmark::kMicrosecond);

// The layout alone, without drawing: the same 8 KB measured inside the same box.
void BM_MeasureWrappedText(benchmark::State& state)
{
	TextFrame frame;
	std::string error;
	if (!frame.Open(error))
	{
		state.SkipWithError(error.c_str());
		frame.Close();
		return;
	}
	const std::vector<std::string> paragraphs = Paragraphs();
	for (auto _ : state)
	{
		float width = 0;
		float height = 0;
		for (const std::string& paragraph : paragraphs)
			frame.font->MeasureText(paragraph.data(), STRING_BYTES, width, height, 1, 1, 600, 400);
		benchmark::DoNotOptimize(width);
	}
	state.SetBytesProcessed(state.iterations() * STRINGS * STRING_BYTES);
	frame.Close();
}
BENCHMARK(BM_MeasureWrappedText)->Unit(benchmark::kMicrosecond);

// The 256 x 224 picture full of the game font's text: 28 lines of 32 characters queued, then
// "Clear Pass" and "HUD Pass" drawn into "Clean Frame" as the game's frame draws them, in the game
// started at 1920 x 1080; with the heap allocations made per frame, none once the font's queue has
// grown.
void BM_GameFontScreen(benchmark::State& state)
{
	// Local rather than static, so the game is torn down when the function returns, after the
	// stage below has been destroyed.
	BenchApplication application(new HalcyraGame(), "Quintarra",
	                             "[Video]\r\nFullscreen: false\r\nFullscreenWindowed: false\r\n"
	                             "WidthWindowed: 1920\r\nHeightWindowed: 1080\r\nVSync: false\r\n");
	NRenderer* renderer = NRenderer::Instance;
	NFont* font = application.game->GetDefaultInGameFont();
	if (!application.Drawing() || !font || font->lineHeight <= 0)
	{
		state.SkipWithError("no window or game font");
		return;
	}
	const NHashedString stage("Game Font Screen");
	renderer->CreateRenderStage(stage);
	for (const char* pass : {"Clear Pass", "HUD Pass"})
		renderer->AddPassToRenderStage(NHashedString(pass), stage);
	std::vector<std::string> lines;
	for (int line = 0; line < 28; ++line)
		lines.push_back(Prose(32, 31u * line + 5));
	const NColor8 white(255, 255, 255, 255);
	const auto frame = [&]()
	{
		// Rows are 8 units apart: the last starts at 27 x 8 = 216 and ends at the picture's height
		// of 224.
		for (int line = 0; line < 28; ++line)
			font->DrawText(lines[line].data(), 32, 0, 8.0f * line, 1, 1, white, white, false, 0, 0);
		renderer->Begin();
		renderer->RenderAll(stage);
		renderer->End();
		glFinish();
	};
	for (int warm = 0; warm < 3; ++warm)
		frame();
	const long before = AllocationCount();
	for (auto _ : state)
		frame();
	state.counters["allocs_per_frame"] =
	    benchmark::Counter((double)(AllocationCount() - before), benchmark::Counter::kAvgIterations);
	state.SetItemsProcessed(state.iterations() * 28 * 32);
	renderer->DestroyRenderStage(stage);
}
BENCHMARK(BM_GameFontScreen)->Unit(benchmark::kMicrosecond);
} // namespace
