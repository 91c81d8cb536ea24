#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BloomMaterial.h"
#include "DownsampleMaterial.h"
#include "HalcyraPreHUDPassMaterial.h"
#include "NMenuMgr.h"
#include "NRenderGroup.h"
#include "NRenderPass.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NResSensQuad.h"
#include "NResSensTarget.h"
#include "NeutralPicture.h"
#include "PictureChainFixture.h"
#include "Player.h"
#include "UpsampleMaterial.h"

// The bloom and the game's pre-HUD pass: what their materials answer, the buffers following the
// window, and whole frames at 1920 x 1080 and 1024 x 768 whose window is read back against the
// picture the default pass drew.

namespace
{
const std::pair<int, int> WINDOWS[] = {{1920, 1080}, {1024, 768}};

void ExpectVector(const NVec4& seen, const NVec4& expected, const std::string& what)
{
	EXPECT_NEAR(seen.x, expected.x, 1e-6f) << what;
	EXPECT_NEAR(seen.y, expected.y, 1e-6f) << what;
	EXPECT_NEAR(seen.z, expected.z, 1e-6f) << what;
	EXPECT_NEAR(seen.w, expected.w, 1e-6f) << what;
}

int Brightness(NColor8 c)
{
	return c.r + c.g + c.b;
}

class BloomGL : public PictureChainFixture
{
protected:
	void SetUp() override
	{
		EnterPlay();
		UseSteadyFrames();
		// The player stands in the middle of the room: these pictures show the frame alone.
		halcyra->player->renderableComp->SetVisibility(false);
		down = static_cast<DownsampleMaterial*>(halcyra->downsampleQuad->material);
		up = static_cast<UpsampleMaterial*>(halcyra->upsampleQuad->material);
		preHUD = static_cast<HalcyraPreHUDPassMaterial*>(halcyra->preHUDQuad->material);
	}

	// The CRT with a neutral signal and glass: the window shows the frame as it is, scaled.
	void UseCRT(bool on)
	{
		halcyra->CRTSim = on;
		HalcyraGame::ConfigCallback_CRTSim();
		UseNeutralSignal(*halcyra);
		UseNeutralGlass(*halcyra);
	}

	// Video/FXAA and the window size applied as the video options apply them: the pre-HUD quad
	// takes a new material.
	void UseFXAA(int level)
	{
		halcyra->FXAA = level;
		halcyra->ApplyAllVideoOptions();
		preHUD = static_cast<HalcyraPreHUDPassMaterial*>(halcyra->preHUDQuad->material);
	}

	void Resize(int width, int height)
	{
		halcyra->SetResolution(width, height);
		preHUD = static_cast<HalcyraPreHUDPassMaterial*>(halcyra->preHUDQuad->material);
	}

	DownsampleMaterial* down = nullptr;
	UpsampleMaterial* up = nullptr;
	HalcyraPreHUDPassMaterial* preHUD = nullptr;
};
} // namespace

TEST_F(BloomGL, TheMaterialsAnswerTheirTables)
{
	Resize(1280, 720);
	ASSERT_EQ(halcyra->logicalWidth, 1280);
	for (NMaterial* material : {static_cast<NMaterial*>(down), static_cast<NMaterial*>(up)})
		ASSERT_NE(material->defaultTechnique, nullptr) << "post_Low.fxo has both techniques";
	EXPECT_EQ(Answer(*down, "PreHUDBuffer").stringValue, NHashedString("__ZELM_PreHUD_Pass_Texture"));
	EXPECT_EQ(Answer(*up, "DownsampleBuffer").stringValue, NHashedString("Downsampled Buffer"));
	for (const auto& [material, sampler] : {std::pair<NMaterial*, const char*>{down, "DownsampleBuffer"},
	                                        {up, "PreHUDBuffer"}})
	{
		RecordedMapping other(sampler);
		EXPECT_FALSE(material->SetParam(&other, NHashedString(), material)) << sampler << ": the other pass's";
	}
	halcyra->BloomDown = 0.05f;
	halcyra->BloomUp = 0.025f;
	ExpectVector(Answer(*up, "BloomScale").vectorValue, NVec4(0.0140625f, 0.025f, 0.0f, 0.0f), "up");
	ExpectVector(Answer(*down, "BloomScale").vectorValue, NVec4(0.028125f, 0.05f, 0.0f, 0.0f), "down");

	EXPECT_EQ(Answer(*preHUD, "PreHUDPassBackbuffer").stringValue, NHashedString("__ZELM_PreHUD_Pass_Texture"));
	EXPECT_EQ(Answer(*preHUD, "UpsampledBuffer").stringValue, NHashedString("Upsampled Buffer"));
	ExpectVector(Answer(*preHUD, "rcpFrame").vectorValue, NVec4(1.0f / 1280.0f, 1.0f / 720.0f, 0.0f, 0.0f),
	             "rcpFrame");
	halcyra->Bloom = 0.5f;
	halcyra->BloomPower = 3.0f;
	for (bool crt : {true, false})
	{
		UseCRT(crt);
		EXPECT_EQ(Answer(*preHUD, "BloomScalar").floatValue, crt ? 0.5f : 0.0f) << "the flat picture has none";
	}
	EXPECT_EQ(Answer(*preHUD, "BloomPower").floatValue, 3.0f);
	// The engine's scene fade, not a separate title fade-out.
	for (float fade : {1.0f, 0.25f})
	{
		halcyra->preHUDFade = fade;
		EXPECT_EQ(Answer(*preHUD, "FadeOut").floatValue, fade);
	}
	ASSERT_EQ(NMenuMgr::GetInstance()->TopMenu(), nullptr);
	for (NMaterial* material : {static_cast<NMaterial*>(down), static_cast<NMaterial*>(up),
	                            static_cast<NMaterial*>(preHUD)})
		EXPECT_EQ(Answer(*material, "PauseOpacity").floatValue, 0.0f) << "no menu is open";
	EXPECT_EQ(Answer(*preHUD, "HmdWarpParam").vectorValue, NVec4(1.0f, 0.0f, 0.0f, 0.0f)) << "the lens's";
}

// A screen of no width (only without a running screen, since the engine keeps its logical size at
// 1 or more) would give an infinite offset and texel.
TEST_F(BloomGL, AScreenOfNoWidthGivesOffsetsOfNone)
{
	ExpectVector(BloomMaterial::BloomScale(0.025f, 0, 720), NVec4(0.0f, 0.025f, 0.0f, 0.0f), "no width");
	halcyra->logicalWidth = 0;
	const NVec4 scale = Answer(*up, "BloomScale").vectorValue;
	const NVec4 texel = Answer(*preHUD, "rcpFrame").vectorValue;
	halcyra->logicalWidth = 320;
	EXPECT_EQ(scale.x, 0.0f);
	EXPECT_EQ(texel.x, 0.0f);
	EXPECT_TRUE(std::isfinite(texel.y));
}

TEST_F(BloomGL, TheFXAALevelChoosesTheEffect)
{
	const struct
	{
		int level;
		const char* shader;
	} levels[] = {
	    {-1, "Halcyra PreHUD_Pass Shader (FXAA: None)"}, {0, "Halcyra PreHUD_Pass Shader (FXAA: None)"},
	    {1, "Halcyra PreHUD_Pass Shader (FXAA: Low)"},   {2, "Halcyra PreHUD_Pass Shader (FXAA: Medium)"},
	    {3, "Halcyra PreHUD_Pass Shader (FXAA: High)"},  {4, "Halcyra PreHUD_Pass Shader (FXAA: Ultra)"},
	    {5, "Halcyra PreHUD_Pass Shader (FXAA: Ultra)"},
	};
	for (const auto& l : levels)
	{
		SCOPED_TRACE(l.level);
		UseFXAA(l.level);
		EXPECT_EQ(preHUD->shaderName, NHashedString(l.shader));
		EXPECT_NE(preHUD->defaultTechnique, nullptr) << "the effect compiles";
		EXPECT_EQ(EffectUses(l.shader), 1) << "the material replaced released its own effect";
	}
	UseFXAA(0);
	EXPECT_EQ(EffectUses("Halcyra PreHUD_Pass Shader (FXAA: Ultra)"), 0);
}

TEST_F(BloomGL, TheBloomBuffersFollowTheWindowTheFramesStay)
{
	EXPECT_EQ(NRenderer::Instance->GetRenderPass(NHashedString("Downsample Pass"))->targets[0],
	          halcyra->downsampledBuffer);
	EXPECT_EQ(NRenderer::Instance->GetRenderPass(NHashedString("Upsample Pass"))->targets[0], halcyra->upsampledBuffer);
	const struct
	{
		int width, height;
		int downWidth, downHeight;
	} windows[] = {{1920, 1080, 120, 67}, {1024, 768, 64, 48}, {1000, 600, 62, 37}};
	for (const auto& w : windows)
	{
		SCOPED_TRACE(w.width);
		Resize(w.width, w.height);
		halcyra->RunFrame();
		EXPECT_EQ(halcyra->downsampledBuffer->width, w.downWidth);
		EXPECT_EQ(halcyra->downsampledBuffer->height, w.downHeight);
		EXPECT_EQ(halcyra->upsampledBuffer->width, w.width);
		EXPECT_EQ(halcyra->upsampledBuffer->height, w.height);
		for (NRenderTarget* frame : {halcyra->cleanFrame, halcyra->cln3DFrame, halcyra->ntscFrame,
		                             halcyra->compositeFrame1, halcyra->compositeFrame2})
		{
			EXPECT_EQ(frame->width, 256) << frame->name.getString();
			EXPECT_EQ(frame->height, 224) << frame->name.getString();
		}
		EXPECT_EQ(TargetPicture(halcyra->upsampledBuffer).width, w.width) << "the buffer read back";
	}
}

TEST_F(BloomGL, WithoutBloomOrFXAATheWindowIsTheDefaultPassPicture)
{
	UseCRT(true);
	halcyra->Bloom = 0.0f;
	UseFXAA(0);
	halcyra->roomClearColour = NColor8(20, 60, 200, 255);
	FrameRect(40, 30, 3, 2, NColor8(250, 250, 250, 255));
	FrameRect(100, 150, 60, 20, NColor8(250, 40, 20, 255));
	for (const auto& [width, height] : WINDOWS)
	{
		SCOPED_TRACE(width);
		Resize(width, height);
		halcyra->RunFrame();
		halcyra->RunFrame();
		const Picture scene = TargetPicture(halcyra->preHUDTarget);
		const Picture window = TargetPicture(halcyra->finalTarget);
		ASSERT_EQ(window.width, scene.width);
		ASSERT_EQ(window.height, scene.height);
		int differing = 0;
		for (size_t i = 0; i < scene.pixels.size(); ++i)
		{
			const NColor8 a = scene.pixels[i], b = window.pixels[i];
			differing += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
		}
		EXPECT_EQ(differing, 0);
		EXPECT_EQ(scene.At(width / 2, height / 2).b, 200) << "the picture is there to compare";
	}
}

TEST_F(BloomGL, AWhiteFramePixelGainsAGlowAroundIt)
{
	UseCRT(true);
	UseFXAA(0);
	halcyra->Bloom = 0.25f;
	// A lone pixel's glow is faint: at the default power of 2 it stays under one step of a byte, at
	// the slider's lowest it shows.
	halcyra->BloomPower = 0.5f;
	halcyra->roomClearColour = NColor8(0, 0, 0, 255);
	// The small buffer's taps are sparse: wherever the pixel lies between them, it is seen.
	const std::pair<int, int> pixels[] = {{128, 112}, {37, 51}, {201, 170}, {90, 30}, {131, 115}};
	for (const auto& [width, height] : WINDOWS)
	{
		Resize(width, height);
		halcyra->RunFrame();
		halcyra->RunFrame();
		// The grey beside the glass glows as well: the window without the pixel is the reference.
		const Picture unlit = TargetPicture(halcyra->finalTarget);
		for (const auto& [px, py] : pixels)
		{
			SCOPED_TRACE(std::to_string(width) + " at " + std::to_string(px) + ", " + std::to_string(py));
			NMesh* white = FrameRect(px, py, 1, 1, NColor8(255, 255, 255, 255));
			halcyra->RunFrame();
			halcyra->RunFrame();
			const Picture scene = TargetPicture(halcyra->preHUDTarget);
			const Picture window = TargetPicture(halcyra->finalTarget);
			NRenderer::Instance->RemoveRenderableFromAll(white);
			// Where the pixel lies in the window, and how far a glow may reach from it.
			int lit = 0;
			int sumX = 0, sumY = 0;
			for (int y = 0; y < scene.height; ++y)
			{
				for (int x = 0; x < scene.width; ++x)
				{
					if (Brightness(scene.At(x, y)) > 300)
					{
						++lit;
						sumX += x;
						sumY += y;
					}
				}
			}
			ASSERT_GT(lit, 0);
			const int cx = sumX / lit, cy = sumY / lit;
			const int reach = height / 10;
			int glowing = 0, far = 0;
			for (int y = 0; y < scene.height; ++y)
			{
				for (int x = 0; x < scene.width; ++x)
				{
					if (Brightness(scene.At(x, y)) > 0 && Brightness(unlit.At(x, y)) == 0)
						continue; // the pixel itself
					const bool gains = Brightness(window.At(x, y)) > Brightness(unlit.At(x, y));
					const bool near = std::abs(x - cx) <= reach && std::abs(y - cy) <= reach;
					glowing += gains && near ? 1 : 0;
					far += gains && !near ? 1 : 0;
				}
			}
			EXPECT_GT(glowing, lit) << "the glow reaches beyond the pixel";
			EXPECT_EQ(far, 0) << "and fades before " << reach << " pixels";
		}
	}
}
