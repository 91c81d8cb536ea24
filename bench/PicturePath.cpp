#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchApplication.h"
#include "CRTTunerMenu_Color.h"
#include "FrameQuad.h"
#include "FrameCost.h"
#include "HalcyraGame.h"
#include "NCamera.h"
#include "NFont.h"
#include "NMat4.h"
#include "NMenuMgr.h"
#include "NRenderableInst.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NSpriteParams.h"
#include "NStreamMgr.h"
#include "NTexture.h"

// One whole frame of the game's picture path in a 1920 x 1080 window: 200 sprites through the
// sprite material into "Clean Frame", the NTSC and composite passes, the screen quad over the
// window and the engine's passes after it; or, red-cyan, the sprites and a line of HUD text drawn
// once per eye, the merge and the flat picture; or the CRT tuner's picture with its swinging ball,
// alone and under the tuner's Color page. Needs a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1
// will do).

namespace
{
const NHashedString SHEET("Bench Sprite Sheet");

// A 16 x 16 sprite somewhere in the room, the whole sheet as its cell.
class BenchSprite : public NRenderableInst
{
public:
	BenchSprite(NCamera* camera, float x, float y)
	    : placement(CreateScaleMatrix(NVec3(16.0f, 16.0f, 1.0f)) * CreateTranslationMatrix(NVec3(x, y, 0.0f)) *
	                camera->viewProjMatrix)
	{
	}

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override
	{
		static const NHashedString wvp("wvpMat");
		static const NHashedString uv("uvMat");
		static const NHashedString diffuse("DiffuseMap");
		const int param = NSpriteParams::Find(mapping->name);
		// The stereo values as a sprite's owner answers them, at depth 0.
		if (param >= 0 && param != NSpriteParams::WvpMat && param != NSpriteParams::UvMat)
			NSpriteParams::SetAnaglyph(mapping, param, NBaseGame::GetRunningInstance(), nullptr, false);
		else if (mapping->name == wvp)
			mapping->SetMatrixValue(placement);
		else if (mapping->name == uv)
			mapping->SetMatrixValue(NMat4());
		else if (mapping->name == diffuse)
			mapping->SetStringValue(SHEET);
		else
			return NRenderableInst::SetParam(mapping, pass, source);
		return true;
	}

	NMat4 placement;
};

class PictureGame
{
public:
	PictureGame()
	    : application(new HalcyraGame(), "Quintarra",
	                  "[Video]\r\nFullscreen: false\r\nWidthWindowed: 1920\r\nHeightWindowed: 1080\r\n"
	                  "VSync: false\r\n")
	{
		game = static_cast<HalcyraGame*>(application.game);
		if (!application.Drawing() || !game->roomCamera)
			return;
		game->CRTSim = true;
		HalcyraGame::ConfigCallback_CRTSim();
		NTexture* sheet = NRenderer::Instance->makeTexture(16, 16, NTF_RGBA, SHEET, false, false, false);
		if (uint32_t* texels = static_cast<uint32_t*>(sheet->lock(0, false)))
		{
			for (int i = 0; i < 256; ++i)
				texels[i] = (i % 7 == 0) ? 0xFFFF00FFu : 0xFF40A060u;
			sheet->unlock(0);
		}
		game->roomCamera->update();
		for (int i = 0; i < 200; ++i)
		{
			auto sprite = std::make_unique<BenchSprite>(game->roomCamera, (float)(i % 20) * 12.0f + 8.0f,
			                                            (float)(i / 20) * 20.0f + 8.0f);
			sprite->SetTemplate(game->GetSpriteRenderableTemplate());
			sprite->material = game->GetSpriteRenderableMaterial();
			NRenderer::Instance->AddRenderableToRenderGroup(sprite.get(), game->GetSpriteRenderableGroupName());
			sprites.push_back(std::move(sprite));
		}
	}

	~PictureGame()
	{
		for (const std::unique_ptr<BenchSprite>& sprite : sprites)
			NRenderer::Instance->RemoveRenderableFromAll(sprite.get());
		sprites.clear();
		if (NRenderer::Instance && NRenderer::Instance->initialised)
			NRenderer::Instance->unloadTexture(SHEET);
	}

	BenchApplication application;
	HalcyraGame* game = nullptr;
	std::vector<std::unique_ptr<BenchSprite>> sprites;
};

// One game for every benchmark of the file: a second would open a second window.
PictureGame& Picture()
{
	static PictureGame picture;
	return picture;
}
} // namespace

static void BM_PicturePathFrame(benchmark::State& state)
{
	PictureGame& picture = Picture();
	if (picture.sprites.empty())
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	picture.game->RunFrame();
	for (auto _ : state)
		picture.game->RunFrame();
}
BENCHMARK(BM_PicturePathFrame)->Unit(benchmark::kMillisecond);

static void BM_PicturePathAnaglyphFrame(benchmark::State& state)
{
	PictureGame& picture = Picture();
	HalcyraGame* game = picture.game;
	NFont* font = game ? game->GetDefaultInGameFont() : nullptr;
	if (picture.sprites.empty() || !font)
	{
		state.SkipWithError("no OpenGL window or in-game font");
		return;
	}
	game->Anaglyph3D = true;
	HalcyraGame::ConfigCallback_Anaglyph3D();
	const char line[] = "Quintarra 1984";
	const auto frame = [&]()
	{
		font->DrawText(line, (int)sizeof line - 1, 8.0f, 200.0f, 1, 1, NColor8(255, 255, 255, 255),
		               NColor8(255, 255, 255, 255), false, 0, 0);
		game->RunFrame();
	};
	// A few first, so that storage kept from frame to frame has grown.
	for (int warm = 0; warm < 8; ++warm)
		frame();
	const FrameCost cost;
	for (auto _ : state)
		frame();
	cost.Report(state);
	game->CRTSim = true;
	HalcyraGame::ConfigCallback_CRTSim();
}
BENCHMARK(BM_PicturePathAnaglyphFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tuner's backdrop and ball shown as the CRT options show them, the ball moving every frame,
// with or without the Color page of sliders over them (nothing moves a slider).
static void BM_PicturePathTunerFrame(benchmark::State& state)
{
	PictureGame& picture = Picture();
	HalcyraGame* game = picture.game;
	if (picture.sprites.empty())
	{
		state.SkipWithError("no OpenGL window");
		return;
	}
	const bool page = state.range(0) != 0;
	for (HalcyraGame::FeatureQuad quad : {HalcyraGame::TUNER_BACK_QUAD, HalcyraGame::TUNER_BALL_QUAD})
		game->featureQuads[quad]->visible = true;
	game->crtMenuOpen = true;
	NMenuMgr* menus = NMenuMgr::GetInstance();
	if (page)
	{
		CRTTunerMenu_Color* color = new CRTTunerMenu_Color();
		color->SetUpButtons();
		menus->OpenMenu(color, MenuNavigation_Forward);
	}
	// Past the page's fade, so that storage kept from frame to frame has grown.
	for (int warm = 0; warm < 30; ++warm)
		game->RunFrame();
	const FrameCost cost;
	for (auto _ : state)
		game->RunFrame();
	cost.Report(state);
	menus->CloseAll(MenuNavigation_Back);
	for (int settle = 0; settle < 30; ++settle)
		game->RunFrame();
	for (HalcyraGame::FeatureQuad quad : {HalcyraGame::TUNER_BACK_QUAD, HalcyraGame::TUNER_BALL_QUAD})
		game->featureQuads[quad]->visible = false;
	game->crtMenuOpen = false;
}
BENCHMARK(BM_PicturePathTunerFrame)->Arg(0)->Arg(1)->ArgName("page")->Unit(benchmark::kMillisecond)->UseRealTime();
