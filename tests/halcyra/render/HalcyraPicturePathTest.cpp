#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnaglyphComponent.h"
#include "FrameQuad.h"
#include "HalcyraGameFixture.h"
#include "HalcyraSprite.h"
#include "MaterialEffect.h"
#include "NMaterial.h"
#include "NAudioMgr.h"
#include "NCamera.h"
#include "NFont.h"
#include "NMat4.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderTarget.h"
#include "NRenderableComponent.h"
#include "NRenderableInst.h"
#include "NRenderer.h"
#include "NResSensTarget.h"
#include "NShaderParamMapping.h"
#include "NSpriteParams.h"
#include "NStreamingAudio_NMS.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "NeutralPicture.h"
#include "Player.h"
#include "SpriteMaterial.h"

// The game's picture path drawn whole through the real renderer: the passes and groups it lists,
// the frames the signal chain writes and the window shows, sprites, and the preference switches.

namespace
{
bool Same(NColor8 a, NColor8 b)
{
	return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string Describe(NColor8 c)
{
	return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

NRenderPass* Pass(const char* name)
{
	return NRenderer::Instance->GetRenderPass(NHashedString(name));
}

NRenderGroup* Group(const char* name)
{
	return NRenderer::Instance->GetRenderGroup(NHashedString(name));
}

std::vector<std::string> GroupNames(const NRenderPass* pass)
{
	std::vector<std::string> names;
	for (NRenderGroup* group : pass->groups)
		names.push_back(group->name.getString());
	return names;
}

// A sprite of the sheet at a room position, sized in pixels, seen through the room camera; it
// answers the stereo values from its depth as a sprite's owner does.
class TestSprite : public NRenderableInst
{
public:
	TestSprite(NCamera* camera, float x, float y, float size, NHashedString sheet) : sheet(sheet)
	{
		camera->update();
		placement = CreateScaleMatrix(NVec3(size, size, 1.0f)) * CreateTranslationMatrix(NVec3(x, y, 0.0f)) *
		            camera->viewProjMatrix;
	}

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override
	{
		const int param = NSpriteParams::Find(mapping->name);
		if (param >= 0 && param != NSpriteParams::WvpMat && param != NSpriteParams::UvMat)
			NSpriteParams::SetAnaglyph(mapping, param, NBaseGame::GetRunningInstance(), &depth, false);
		else if (mapping->name == NHashedString("wvpMat"))
			mapping->SetMatrixValue(placement);
		else if (mapping->name == NHashedString("uvMat"))
			mapping->SetMatrixValue(NMat4());
		else if (mapping->name == NHashedString("DiffuseMap"))
			mapping->SetStringValue(sheet);
		else
			return NRenderableInst::SetParam(mapping, pass, source);
		return true;
	}

	NMat4 placement;
	NHashedString sheet;
	AnaglyphComponent depth;
};

class PicturePathGL : public HalcyraGameFixture
{
protected:
	void Start(const std::string& preferences = "")
	{
		StartGame(preferences);
		UseSteadyFrames();
		ASSERT_TRUE(NRenderer::Instance && NRenderer::Instance->initialised);
		ASSERT_NE(halcyra->cleanFrame, nullptr);
		// The player stands in the middle of the room: these pictures show the room alone.
		halcyra->player->renderableComp->SetVisibility(false);
	}

	static NColor8 At(NRenderTarget* target, int x, int y) { return TargetPicture(target).At(x, y); }

	// The CRT chain on, the television's group shown as at the end of the intro.
	void UseCRT(bool on)
	{
		halcyra->CRTSim = on;
		HalcyraGame::ConfigCallback_CRTSim();
	}
};
} // namespace

TEST_F(PicturePathGL, PassesAndGroupsAreListedInDrawingOrderWithTheirStartStates)
{
	Start();
	std::vector<std::string> passes;
	for (NRenderPass* pass : NRenderer::Instance->renderPasses)
		passes.push_back(pass->name.getString());
	const std::vector<std::string> expected = {
	    "__ZELM_PreHUD_RT_Setter", "Clear Pass", "HUD Backdrop Pass", "World Background Pass",
	    "World Sprites Pass", "Debug Background Pass", "World Foreground Pass", "Minimap Pass (Back)",
	    "Minimap Pass (Content)", "Minimap Pass (Indicator)", "Wipe Pass", "Static Pass", "HUD Pass",
	    "Full Map Pass (Content)", "Full Map Pass (Indicator)", "Tuner Back Pass", "Tuner Ball Pass",
	    "Clear Pass (3D)", "HUD Backdrop Pass (3D)", "World Background Pass (3D)", "World Sprites Pass (3D)",
	    "Debug Background Pass (3D)", "World Foreground Pass (3D)", "Minimap Pass (Back) (3D)",
	    "Minimap Pass (Content) (3D)", "Minimap Pass (Indicator) (3D)", "Wipe Pass (3D)", "Static Pass (3D)",
	    "HUD Pass (3D)", "Full Map Pass (Content) (3D)", "Full Map Pass (Indicator) (3D)",
	    "Tuner Back Pass (3D)", "Tuner Ball Pass (3D)", "Anaglyph Pass", "NTSC Pass", "Composite Pass",
	    "__ZELM_Default_Pass", "Downsample Pass", "Upsample Pass", "EDITOR Pass", "__ZELM_Final_RT_Setter",
	    "__ZELM_PreHUD_Pass", "__ZELM_HUD_Pass", "__ZELM_Menu_Pass", "__ZELM_Console_Pass",
	    "__ZELM_Actual_RT_Setter", "__ZELM_Final_Pass"};
	EXPECT_EQ(passes, expected);

	const struct
	{
		const char* pass;
		std::vector<std::string> groups;
	} assignments[] = {
	    {"Clear Pass", {}},
	    {"HUD Pass", {"Font Group", "Glyph Group"}},
	    {"HUD Pass (3D)", {"Font Group", "Glyph Group"}},
	    {"World Sprites Pass (3D)", {"World Sprites Group"}},
	    {"Composite Pass", {"Composite Group"}},
	    {"__ZELM_Default_Pass",
	     {"Screen Group", "ZUP Mesh Group", "__ZELM_Default_Group", "__ZELM_Default_Backdrop_Group",
	      "__ZELM_Default_Alpha_Group", "No CRT Group"}},
	    {"EDITOR Pass", {"EDITOR Objects"}},
	};
	for (const auto& row : assignments)
		EXPECT_EQ(GroupNames(Pass(row.pass)), row.groups) << row.pass;

	// Anaglyph3D is off by default: every second-eye pass and the merge are off.
	EXPECT_FALSE(Pass("EDITOR Pass")->enabled);
	EXPECT_FALSE(Pass("Clear Pass (3D)")->enabled);
	EXPECT_FALSE(Pass("Tuner Ball Pass (3D)")->enabled);
	EXPECT_FALSE(Pass("Anaglyph Pass")->enabled);
	EXPECT_TRUE(Pass("Clear Pass")->clearColorFlag);
	EXPECT_TRUE(Pass("Clear Pass (3D)")->clearColorFlag);
	EXPECT_FALSE(Pass("World Sprites Pass")->clearColorFlag);
	// Before the intro ends neither the television nor the flat picture is drawn.
	EXPECT_FALSE(Group("Screen Group")->enabled);
	EXPECT_FALSE(Group("No CRT Group")->enabled);
	EXPECT_TRUE(Group("World Sprites Group")->enabled);
}

TEST_F(PicturePathGL, FrameTargetsStay256By224AtAnyWindowSize)
{
	Start();
	for (const auto& size : {std::pair<int, int>{320, 240}, {1024, 600}})
	{
		halcyra->SetResolution(size.first, size.second);
		for (NRenderTarget* frame : {halcyra->cleanFrame, halcyra->cln3DFrame, halcyra->ntscFrame,
		                             halcyra->compositeFrame1, halcyra->compositeFrame2})
		{
			EXPECT_EQ(frame->width, 256) << frame->name.getString();
			EXPECT_EQ(frame->height, 224) << frame->name.getString();
		}
	}
	EXPECT_EQ(Pass("Clear Pass")->targets[0], halcyra->cleanFrame);
	EXPECT_EQ(Pass("Tuner Ball Pass (3D)")->targets[0], halcyra->cln3DFrame);
	EXPECT_EQ(Pass("NTSC Pass")->targets[0], halcyra->ntscFrame);
	// Until a map is loaded the world's tiles come from the blank sheet.
	NTexture* tiles = NTexMgr::Instance->get(NHashedString("Texture_WorldTiles"));
	ASSERT_NE(tiles, nullptr);
	EXPECT_EQ(tiles->width, 8);
}

// A clear colour held for one frame shows in the window in that frame: the screen reads the
// composite frame written in the same frame, not the one before.
TEST_F(PicturePathGL, TheScreenShowsTheCompositeFrameWrittenInTheSameFrame)
{
	Start();
	UseCRT(true);
	// With every tuning neutral each stage copies what it is given.
	UseNeutralSignal(*halcyra);
	UseNeutralGlass(*halcyra);
	ASSERT_TRUE(Group("Screen Group")->enabled);
	ASSERT_FALSE(Group("No CRT Group")->enabled);
	NRenderTarget* window = halcyra->preHUDTarget;
	const NColor8 colours[] = {NColor8(200, 0, 0, 255), NColor8(0, 200, 0, 255), NColor8(0, 0, 200, 255)};
	for (int frame = 0; frame < 3; ++frame)
	{
		SCOPED_TRACE(frame);
		halcyra->roomClearColour = colours[frame];
		halcyra->RunFrame();
		NRenderTarget* written = frame % 2 == 0 ? halcyra->compositeFrame1 : halcyra->compositeFrame2;
		for (NRenderTarget* target : {halcyra->cleanFrame, halcyra->ntscFrame, written, window})
			EXPECT_TRUE(Same(At(target, 5, 7), colours[frame]))
			    << target->name.getString() << ": " << Describe(At(target, 5, 7));
		const int w = window->width;
		const int h = window->height;
		EXPECT_TRUE(Same(At(window, w - 1, h - 1), colours[frame])) << "the quad covers the window";
	}
}

// The engine's depth backdrop draws with the game's material, in its dark grey from the end of the
// intro, wherever neither the television nor the flat picture draws.
TEST_F(PicturePathGL, TheDepthBackdropFillsWhatNothingElseDrawsInTheGamesColour)
{
	Start();
	EndSplash();
	halcyra->PostIntro();
	for (const char* group : {"Screen Group", "No CRT Group"})
		HalcyraGame::ShowRenderGroup(group, false);
	halcyra->RunFrame();
	NRenderTarget* window = halcyra->preHUDTarget;
	for (const auto& at : {std::pair<int, int>{0, 0}, {window->width / 2, window->height / 2}})
		EXPECT_TRUE(Same(At(window, at.first, at.second), NColor8(16, 16, 16, 255)))
		    << Describe(At(window, at.first, at.second));
}

TEST_F(PicturePathGL, WithoutTheCRTTheFlatPictureShowsTheCleanFrame)
{
	Start();
	UseCRT(false);
	EXPECT_FALSE(Pass("NTSC Pass")->enabled);
	EXPECT_FALSE(Pass("Composite Pass")->enabled);
	EXPECT_FALSE(Group("Screen Group")->enabled);
	EXPECT_TRUE(Group("No CRT Group")->enabled);
	halcyra->roomClearColour = NColor8(10, 120, 230, 255);
	halcyra->RunFrame();
	NRenderTarget* window = halcyra->preHUDTarget;
	EXPECT_TRUE(Same(At(window, window->width / 2, window->height / 2), halcyra->roomClearColour))
	    << Describe(At(window, window->width / 2, window->height / 2));
}

TEST_F(PicturePathGL, ASixteenPixelSpriteAtRoomPixelEightCoversTheTopLeftOfTheFrame)
{
	Start();
	const NColor8 body(40, 160, 80, 255);
	const NColor8 clear(0, 0, 90, 255);
	const NHashedString sheet("Test Sprite Sheet");
	NTexture* texture = NRenderer::Instance->makeTexture(16, 16, NTF_RGBA, sheet, false, false, false);
	ASSERT_NE(texture, nullptr);
	NColor8* texels = static_cast<NColor8*>(texture->lock(0, false));
	ASSERT_NE(texels, nullptr);
	for (int i = 0; i < 256; ++i)
		texels[i] = body;
	texels[3 * 16 + 4] = NColor8(255, 0, 255, 255); // keyed out: the clear colour shows there
	texture->unlock(0);

	TestSprite sprite(halcyra->roomCamera, 8.0f, 8.0f, 16.0f, sheet);
	sprite.SetTemplate(halcyra->GetSpriteRenderableTemplate());
	sprite.material = halcyra->GetSpriteRenderableMaterial();
	NRenderer::Instance->AddRenderableToRenderGroup(&sprite, halcyra->GetSpriteRenderableGroupName());
	halcyra->roomClearColour = clear;
	halcyra->RunFrame();
	const std::vector<NColor8> frame = TargetPicture(halcyra->cleanFrame).pixels;
	int wrong = 0;
	for (int y = 0; y < 24; ++y)
	{
		for (int x = 0; x < 24; ++x)
		{
			const bool inside = x < 16 && y < 16;
			// The sheet's rows run from v = 0 at the top of the sprite, as the room's y does.
			const bool masked = x == 4 && (y == 3 || y == 12);
			const NColor8 seen = frame[(size_t)y * 256 + x];
			if (masked)
				continue;
			if (!Same(seen, inside ? body : clear))
				++wrong;
		}
	}
	EXPECT_EQ(wrong, 0) << "corner " << Describe(frame[0]) << ", just outside " << Describe(frame[16 * 256 + 16]);
	const NColor8 key1 = frame[3 * 256 + 4];
	const NColor8 key2 = frame[12 * 256 + 4];
	EXPECT_TRUE(Same(key1, clear) || Same(key2, clear)) << "magenta is not drawn";
	EXPECT_FALSE(Same(key1, clear) && Same(key2, clear));
	NRenderer::Instance->RemoveRenderableFromAll(&sprite);
	NRenderer::Instance->unloadTexture(sheet);
}

TEST_F(PicturePathGL, TheReverbPreferencesPackIntoOneWord)
{
	Start();
	const struct
	{
		bool on;
		float high, low, dry, wet, atten;
		uint32_t word;
	} cases[] = {
	    {true, 200, 40, 1.0f, 0.2f, 5, 200u << 20 | 40u << 12 | 15u << 8 | 3u << 4 | 5u},
	    {false, 200, 40, 1.0f, 0.2f, 5, 0u},
	    {true, 5000, -3, 0.99f, 1.0f, 15, 1023u << 20 | 0u << 12 | 14u << 8 | 15u << 4 | 15u},
	    {true, 0.0f / 0.0f, 300, -1, 2, 99, 0u << 20 | 255u << 12 | 0u << 8 | 15u << 4 | 15u},
	};
	for (const auto& c : cases)
	{
		halcyra->Reverb = c.on;
		halcyra->HighDelay = c.high;
		halcyra->LowDelay = c.low;
		halcyra->DryMix = c.dry;
		halcyra->WetMix = c.wet;
		halcyra->AttenSpeed = c.atten;
		EXPECT_EQ(halcyra->ReverbWord(), c.word) << c.high << " " << c.low;
		HalcyraGame::ConfigCallback_Reverb(); // reaches the synthesizer the game holds
	}
}

TEST_F(PicturePathGL, CRTSimAndAnaglyphExcludeEachOtherTheLaterSwitchedOnWins)
{
	Start();
	UseCRT(true);
	halcyra->Anaglyph3D = true;
	HalcyraGame::ConfigCallback_Anaglyph3D();
	EXPECT_FALSE(halcyra->CRTSim);
	EXPECT_FALSE(Pass("NTSC Pass")->enabled);
	EXPECT_TRUE(Group("No CRT Group")->enabled);
	EXPECT_TRUE(Pass("Clear Pass (3D)")->enabled);
	EXPECT_TRUE(Pass("Anaglyph Pass")->enabled);

	UseCRT(true);
	EXPECT_FALSE(halcyra->Anaglyph3D);
	EXPECT_FALSE(Pass("Clear Pass (3D)")->enabled);
	EXPECT_FALSE(Pass("HUD Pass (3D)")->enabled);
	EXPECT_FALSE(Pass("Anaglyph Pass")->enabled);
	EXPECT_TRUE(Pass("Composite Pass")->enabled);
	EXPECT_TRUE(Group("Screen Group")->enabled);
}

TEST_F(PicturePathGL, SwitchesWithoutAssetsOrGameDoNothing)
{
	Start();
	ASSERT_NE(NTexMgr::Instance->get(NHashedString("NTSC_LUT_Texture")), nullptr);
	halcyra->DeleteAssets();
	EXPECT_EQ(NTexMgr::Instance->get(NHashedString("NTSC_LUT_Texture")), nullptr) << "the look-up goes";
	EXPECT_EQ(halcyra->ntscLUT, nullptr);
	halcyra->minimapActive = true;
	halcyra->ShowMinimap = true;
	for (void (*callback)() :
	     {HalcyraGame::ConfigCallback_CRTSim, HalcyraGame::ConfigCallback_Anaglyph3D, HalcyraGame::ConfigCallback_Minimap,
	      HalcyraGame::ConfigCallback_ShowBorder, HalcyraGame::ConfigCallback_Reverb, HalcyraGame::ConfigCallback_RebuildNTSCLUT})
		callback();
	halcyra->RunFrame(); // nothing draws into or samples a frame that is gone
	halcyra->DeleteAssets();
	EXPECT_EQ(halcyra->cleanFrame, nullptr);
	EXPECT_TRUE(Pass("NTSC Pass")->targets.count == 0);
}

// The game's release of the synthesizer happens once: after QuitGame let it go, the teardown must
// not drop a reference that is someone else's.
TEST_F(PicturePathGL, TheTeardownReleasesTheSynthesizerOnlyWhileTheGameHoldsIt)
{
	Start();
	ASSERT_NE(halcyra->musicSynth, nullptr);
	halcyra->QuitGame();
	EXPECT_EQ(halcyra->musicSynth, nullptr);
	ASSERT_NE(NStreamingAudio_NMS::Load(), nullptr) << "another holder";
	halcyra->DeleteAssets();
	EXPECT_NE(NAudioMgr::Instance->GetSound(NHashedString("MultiSynth")), nullptr) << "the other holder's";
	NAudioMgr::Instance->UnloadSound(NHashedString("MultiSynth"));
	EXPECT_EQ(NAudioMgr::Instance->GetSound(NHashedString("MultiSynth")), nullptr);
}

// A material whose effect file is missing has no technique: its quad is passed over, the frame
// keeps the clear colour and nothing crashes.
TEST_F(PicturePathGL, AQuadWhoseEffectIsMissingDrawsNothing)
{
	Start();
	// The world entities' foreground meshes are there from the start.
	const unsigned int members = Group("World Foreground Group")->renderables.count;
	NMaterial* missing = new NMaterial();
	UseEffect(*missing, "no such effect.fxo", NHashedString("Missing Shader"), NHashedString("Copy"));
	FrameQuad* quad = FrameQuad::FullFrame(missing, NHashedString("World Foreground Group"), false);
	EXPECT_EQ(missing->defaultTechnique, nullptr);
	halcyra->roomClearColour = NColor8(30, 60, 90, 255);
	halcyra->RunFrame();
	halcyra->RunFrame();
	EXPECT_TRUE(Same(At(halcyra->cleanFrame, 128, 112), halcyra->roomClearColour))
	    << Describe(At(halcyra->cleanFrame, 128, 112));
	delete quad;
	EXPECT_EQ(Group("World Foreground Group")->renderables.count, members);
}

namespace
{
NColor8 ClearColour(const char* pass)
{
	return Pass(pass)->clearColorValue;
}
} // namespace

TEST_F(PicturePathGL, EachEyeTakesItsShiftAndTintAndTheFirstKeepsTheQueuedText)
{
	Start();
	halcyra->Anaglyph3D = true;
	HalcyraGame::ConfigCallback_Anaglyph3D();
	const struct
	{
		float redTint, blueTint;
		bool swap;
		NVec4 red, blue;
		float redDistance;
	} cases[] = {
	    {0.5f, -0.25f, false, {1, 0.5f, 0, 1}, {0, 0.25f, 1, 1}, -0.0078125f},
	    {-0.5f, 0.75f, false, {1, 0, 0.5f, 1}, {0.75f, 0, 1, 1}, -0.0078125f},
	    {0.0f, -0.25f, true, {1, 0, 0, 1}, {0, 0.25f, 1, 1}, 0.0078125f},
	};
	for (const auto& c : cases)
	{
		halcyra->RedTint = c.redTint;
		halcyra->BlueTint = c.blueTint;
		halcyra->EyeSwap = c.swap;
		HalcyraGame::BeganRegularFrame(nullptr);
		EXPECT_EQ(halcyra->HACK_GetAnaglyphColor(), c.red) << c.redTint;
		EXPECT_EQ(halcyra->HACK_GetAnaglyphDistance(), c.redDistance) << c.swap;
		EXPECT_EQ(halcyra->HACK_GetAnaglyphDistanceOffset(), 0.0f);
		EXPECT_FALSE(NRenderer::Instance->clearDrawQueues) << "text queued once is drawn into both eyes";
		HalcyraGame::BeganAnaglyphFrame(nullptr);
		EXPECT_EQ(halcyra->HACK_GetAnaglyphColor(), c.blue) << c.blueTint;
		EXPECT_EQ(halcyra->HACK_GetAnaglyphDistance(), -c.redDistance) << c.swap;
		EXPECT_TRUE(NRenderer::Instance->clearDrawQueues) << "and dropped after the second";
	}

	halcyra->Anaglyph3D = false;
	HalcyraGame::ConfigCallback_Anaglyph3D();
	halcyra->roomClearColour = NColor8(10, 120, 230, 255);
	for (auto callback : {HalcyraGame::BeganRegularFrame, HalcyraGame::BeganAnaglyphFrame})
	{
		callback(nullptr);
		EXPECT_EQ(halcyra->eyeColor, NVec4(1, 1, 1, 1));
		EXPECT_EQ(halcyra->eyeDistance, 0.0f);
		EXPECT_TRUE(NRenderer::Instance->clearDrawQueues);
		for (const char* pass : {"Clear Pass", "Clear Pass (3D)"})
			EXPECT_EQ(ClearColour(pass), halcyra->roomClearColour) << pass;
	}
}

TEST_F(PicturePathGL, TheStereoBackgroundIsTheRoomColourDesaturatedBrightenedTintedAndDimmed)
{
	Start();
	halcyra->Anaglyph3D = true;
	HalcyraGame::ConfigCallback_Anaglyph3D();
	const NColor8 white(255, 255, 255, 255);
	const NColor8 warm(200, 100, 50, 255);
	const struct
	{
		const char* what;
		NColor8 room;
		float desaturation, brightness, dimming;
		NColor8 red, blue;
	} cases[] = {
	    {"the defaults dim to black", warm, 0.875f, 0.5f, 1.0f, {0, 0, 0, 0}, {0, 0, 0, 0}},
	    {"white takes the tints", white, 0.875f, 0.5f, 0.25f, {191, 0, 0, 191}, {0, 47, 191, 191}},
	    {"half dimmed", white, 0.0f, 0.0f, 0.5f, {127, 0, 0, 127}, {0, 31, 127, 127}},
	    // Fully desaturated the three channels share one grey, whose square root is ~0.676.
	    {"grey to the power one half", warm, 1.0f, 0.5f, 0.0f, {135, 0, 0, 116}, {0, 16, 33, 116}},
	    // Desaturation below 0 pushes red past 1: clamped before the power, it keeps the room's red.
	    {"oversaturated red is clamped", warm, -1.0f, 0.5f, 0.0f, {200, 0, 0, 255}, {0, 14, 0, 255}},
	    // Brightness above 1 makes the power negative: zero channels would give infinity times 0.
	    {"negative power", NColor8(200, 0, 0, 255), 0.0f, 5.0f, 1.0f, {0, 0, 0, 0}, {0, 0, 0, 0}},
	};
	for (const auto& c : cases)
	{
		halcyra->roomClearColour = c.room;
		halcyra->Desaturation = c.desaturation;
		halcyra->Brightness = c.brightness;
		halcyra->BackgroundDimming = c.dimming;
		halcyra->RedTint = 0.0f;
		halcyra->BlueTint = -0.25f;
		HalcyraGame::BeganRegularFrame(nullptr);
		EXPECT_EQ(ClearColour("Clear Pass"), c.red) << c.what << ": " << Describe(ClearColour("Clear Pass"));
		EXPECT_EQ(ClearColour("Clear Pass (3D)"), c.red) << c.what << ": both passes take the red eye's";
		HalcyraGame::BeganAnaglyphFrame(nullptr);
		EXPECT_EQ(ClearColour("Clear Pass (3D)"), c.blue) << c.what << ": " << Describe(ClearColour("Clear Pass (3D)"));
	}
}

TEST_F(PicturePathGL, TheMergeAddsTheRightEyesCyanOntoTheLeftEyesRedAndBrightnessFromTheConsoleKeepsItWhole)
{
	Start();
	halcyra->Anaglyph3D = true;
	HalcyraGame::ConfigCallback_Anaglyph3D();
	halcyra->roomClearColour = NColor8(255, 255, 255, 255);
	halcyra->BackgroundDimming = 0.25f;
	halcyra->RedTint = 0.0f;
	halcyra->BlueTint = -0.25f;
	halcyra->RunFrame();
	const int x = 128, y = 112;
	EXPECT_TRUE(Same(At(halcyra->cln3DFrame, x, y), NColor8(0, 47, 191, 255)))
	    << "the right eye: " << Describe(At(halcyra->cln3DFrame, x, y));
	EXPECT_TRUE(Same(At(halcyra->cleanFrame, x, y), NColor8(191, 47, 191, 255)))
	    << "the left eye's red and the right eye's cyan: " << Describe(At(halcyra->cleanFrame, x, y));

	halcyra->consoleCommand("set Anaglyph Brightness 5");
	EXPECT_EQ(halcyra->Brightness, 5.0f);
	halcyra->roomClearColour = NColor8(255, 0, 0, 255);
	halcyra->RunFrame();
	EXPECT_TRUE(Same(At(halcyra->cln3DFrame, x, y), NColor8(0, 0, 0, 255)))
	    << "no blue or green to raise: " << Describe(At(halcyra->cln3DFrame, x, y));
	EXPECT_TRUE(Same(At(halcyra->cleanFrame, x, y), NColor8(255, 0, 0, 255)))
	    << "the red raised past 1 and clamped: " << Describe(At(halcyra->cleanFrame, x, y));
}

// Each eye moves a sprite by half its stereo depth in frame pixels, the left eye one way and the
// right the other, as the world's tiles move by theirs.
TEST_F(PicturePathGL, ASpriteSitsItsStereoDepthApartBetweenTheEyes)
{
	Start();
	halcyra->Anaglyph3D = true;
	HalcyraGame::ConfigCallback_Anaglyph3D();
	halcyra->RedTint = 0.0f;
	halcyra->BlueTint = -0.25f;
	halcyra->BackgroundDimming = 1.0f;
	const NHashedString sheet("Stereo Sprite Sheet");
	NTexture* texture = NRenderer::Instance->makeTexture(16, 16, NTF_RGBA, sheet, false, false, false);
	ASSERT_NE(texture, nullptr);
	NColor8* texels = static_cast<NColor8*>(texture->lock(0, false));
	ASSERT_NE(texels, nullptr);
	for (int i = 0; i < 256; ++i)
		texels[i] = NColor8(255, 255, 255, 255);
	texture->unlock(0);
	TestSprite sprite(halcyra->roomCamera, 100.0f, 100.0f, 16.0f, sheet);
	sprite.SetTemplate(halcyra->GetSpriteRenderableTemplate());
	sprite.material = halcyra->GetSpriteRenderableMaterial();
	NRenderer::Instance->AddRenderableToRenderGroup(&sprite, halcyra->GetSpriteRenderableGroupName());
	// The leftmost column of the sprite's row 8 where the channel shows.
	const auto leftEdge = [](NRenderTarget* frame, int channel) {
		const EngineFrameFixture::Picture picture = TargetPicture(frame);
		for (int x = 0; x < picture.width; ++x)
		{
			const NColor8 c = picture.At(x, 100);
			if ((channel == 0 ? c.r : c.b) > 128)
				return x;
		}
		return -1;
	};
	const struct
	{
		float depth;
		int apart;
	} depths[] = {{0.0f, 0}, {2.0f, 2}, {-2.0f, -2}, {4.0f, 4}};
	for (const auto& d : depths)
	{
		SCOPED_TRACE(d.depth);
		sprite.depth.depth = d.depth;
		halcyra->RunFrame();
		const int red = leftEdge(halcyra->cleanFrame, 0);
		const int blue = leftEdge(halcyra->cln3DFrame, 2);
		ASSERT_GE(red, 0);
		ASSERT_GE(blue, 0);
		EXPECT_EQ(blue - red, d.apart) << "the left eye's red at " << red << ", the right eye at " << blue;
		EXPECT_EQ(red + blue, 2 * 92) << "both eyes move by half, either way";
		const NColor8 right = At(halcyra->cln3DFrame, blue + 8, 100);
		EXPECT_TRUE(right.r == 0 && right.b == 255) << "graded by the right eye's tint: " << Describe(right);
	}
	NRenderer::Instance->RemoveRenderableFromAll(&sprite);
	NRenderer::Instance->unloadTexture(sheet);
}

// The frames' text is kept from the first eye for the second; the engine's own HUD and menu text,
// drawn over the window after both eyes, must be drawn once per frame it is queued in and then let go.
TEST_F(PicturePathGL, TheEnginesHUDAndMenuTextIsDrawnOnceAndDroppedAfterTheEyes)
{
	Start();
	UseCRT(false);
	halcyra->roomClearColour = NColor8(0, 0, 0, 255);
	halcyra->BackgroundDimming = 1.0f;
	const NColor8 halfWhite(255, 255, 255, 128);
	const struct
	{
		const char* font;
		NFont* (HalcyraGame::*get)();
	} fonts[] = {{"HUD", &HalcyraGame::GetDefaultFont}, {"menu", &HalcyraGame::GetDefaultMenuFont}};
	// The brightest pixel of the window: translucent text drawn twice over black would be brighter.
	const auto brightest = [this]() {
		int most = 0;
		for (const NColor8& c : DrawFrame().pixels)
			most = std::max(most, (int)c.g);
		return most;
	};
	for (bool stereo : {false, true})
	{
		halcyra->Anaglyph3D = stereo;
		HalcyraGame::ConfigCallback_Anaglyph3D();
		for (const auto& f : fonts)
		{
			SCOPED_TRACE(std::string(f.font) + (stereo ? " in stereo" : " plain"));
			NFont* font = (halcyra->*f.get)();
			ASSERT_NE(font, nullptr);
			ASSERT_EQ(brightest(), 0) << "a black window to draw on";
			font->DrawText("HALCYRA", 7, 40.0f, 40.0f, 1.0f, 1.0f, halfWhite, halfWhite, false, 0.0f, 0.0f);
			EXPECT_NEAR(brightest(), 128, 2) << "drawn once, half over black";
			EXPECT_EQ(brightest(), 0) << "and gone the frame after";
		}
	}
}
