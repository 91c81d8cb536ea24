/*
 * Checks the pass that carries the world from the pre-HUD target to the final target, fading it
 * and smoothing its edges on the way. The first tests look at the material alone: which effect a
 * level selects, how it is released and what its uniforms hold. The others draw frames and compare
 * the two targets texel by texel, since the world picture before the pass is the reference for
 * what the pass did to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFrameFixture.h"
#include "NPreHUDPassMaterial.h"
#include "NRenderer.h"
#include "NResSensQuad.h"
#include "NResSensTarget.h"
#include "NShader.h"
#include "NTechnique.h"

namespace
{
using PreHUDPassMaterialGL = EngineFrameFixture;
} // namespace

TEST_F(PreHUDPassMaterialGL, TheFXAALevelChoosesTheEffect)
{
	StartWindow(160, 120);
	struct Case
	{
		int level;
		const char* shader;
	};
	// Levels outside 0 to 4 fall to the nearest end: -1 selects None like 0, and 7 selects Ultra
	// like 4.
	const Case cases[] = {
	    {-1, "__PreHUD_Pass Shader (FXAA: None)"}, {0, "__PreHUD_Pass Shader (FXAA: None)"},
	    {1, "__PreHUD_Pass Shader (FXAA: Low)"},   {2, "__PreHUD_Pass Shader (FXAA: Medium)"},
	    {3, "__PreHUD_Pass Shader (FXAA: High)"},  {4, "__PreHUD_Pass Shader (FXAA: Ultra)"},
	    {7, "__PreHUD_Pass Shader (FXAA: Ultra)"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.level);
		// The running engine has a pre-HUD material of its own that may use the same effect, so
		// uses are counted relative to this value.
		const int before = EffectUses(c.shader);
		{
			NPreHUDPassMaterial material(c.level);
			EXPECT_EQ(material.shaderName, NHashedString(c.shader));
			EXPECT_EQ(EffectUses(c.shader), before + 1);
			ASSERT_NE(material.defaultTechnique, nullptr) << "compiled, with its technique";
			EXPECT_EQ(material.defaultTechnique->shader->name, NHashedString(c.shader));
			EXPECT_EQ(material.defaultTechnique->name, NHashedString("PreHUDPassTechnique"));
		}
		EXPECT_EQ(EffectUses(c.shader), before) << "given back";
	}
}

TEST_F(PreHUDPassMaterialGL, ItReadsThePreHUDTargetAtTheLogicalScreensTexelSize)
{
	StartWindow(320, 200);
	NPreHUDPassMaterial material(2);
	NTechnique* technique = material.defaultTechnique;
	ASSERT_NE(technique, nullptr);
	// The first two parts are the size of one texel, 1 / 320 and 1 / 200; the other two stay 0.
	EXPECT_EQ(UniformValues(technique, material, EPS_MATERIAL, "rcpFrame", 4),
	          (std::vector<float>{1 / 320.0f, 1 / 200.0f, 0, 0}));
	EXPECT_EQ(UniformValues(technique, material, EPS_MATERIAL, "bUseFXAA", 1), std::vector<float>{1});
	game->preHUDFade = 0.25f;
	EXPECT_EQ(UniformValues(technique, material, EPS_MATERIAL, "FadeOut", 1), std::vector<float>{0.25f});
	const GLuint target = CachedTexture("__ZELM_PreHUD_Pass_Texture");
	EXPECT_NE(target, 0u);
	EXPECT_EQ(SampledTexture(technique, material, EPS_MATERIAL, "PreHUDPassBackbuffer"), target);

	// A screen not measured yet has no texel size, rather than an infinite one.
	game->logicalWidth = 0;
	game->logicalHeight = 0;
	EXPECT_EQ(UniformValues(technique, material, EPS_MATERIAL, "rcpFrame", 4),
	          (std::vector<float>{0, 0, 0, 0}));
}

// Two gradients and a diagonal split: every texel a colour of its own.
TEST_F(PreHUDPassMaterialGL, LevelNoneCopiesTheWorldTexelForTexelAndFades)
{
	StartWindow(128, 96);
	const NHashedString world = game->GetDefaultGroupName();
	AddQuad(world, -1, 1, 1, -1,
	        {NColor8(255, 0, 0, 255), NColor8(0, 255, 0, 255), NColor8(0, 0, 255, 255),
	         NColor8(255, 255, 255, 255)});
	AddQuad(game->GetDefaultAlphaGroupName(), {{-0.5f, 0.7f}, {0.9f, 0.2f}, {-0.8f, -0.6f}, {0.3f, -0.9f}},
	        {NColor8(10, 200, 90, 255), NColor8(250, 30, 160, 255), NColor8(40, 40, 240, 255),
	         NColor8(120, 250, 5, 255)});
	DrawFrame();
	// Both targets are read after one frame, so they show the world before and after the pass.
	// Exact equality also rules out a shift by part of a texel, which would blend neighbouring
	// colours.
	const Picture world_ = TargetPicture(game->preHUDTarget);
	const Picture final = TargetPicture(game->finalTarget);
	ASSERT_EQ(final.width, 128);
	ASSERT_EQ(final.height, 96);
	EXPECT_EQ(final.pixels, world_.pixels);

	game->preHUDFade = 0.5f;
	DrawFrame();
	const Picture faded = TargetPicture(game->finalTarget);
	// Samples a grid of texels against the unfaded world of the first frame, which still holds
	// because the quads have not changed. A channel of 200 should come out as 100, give or take 1
	// for rounding.
	for (int y = 0; y < 96; y += 7)
		for (int x = 0; x < 128; x += 5)
		{
			const NColor8 full = world_.At(x, y);
			const NColor8 half = faded.At(x, y);
			EXPECT_NEAR(half.r, full.r / 2.0, 1.0) << x << ", " << y;
			EXPECT_NEAR(half.g, full.g / 2.0, 1.0) << x << ", " << y;
			EXPECT_NEAR(half.b, full.b / 2.0, 1.0) << x << ", " << y;
		}
}

// A white shape on black whose top edge climbs one texel every eight or so: a long stair. Smoothing
// changes only texels on an edge, and each level above None leaves smaller steps along the stair
// (measured as the sum of the squared differences between neighbours across it) than the one below.
TEST_F(PreHUDPassMaterialGL, HigherLevelsSmoothStairStepsMore)
{
	StartWindow(128, 96);
	const NColor8 white(255, 255, 255, 255);
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(0, 0, 0, 255));
	AddQuad(game->GetDefaultAlphaGroupName(), {{-0.9f, 0.3f}, {0.9f, 0.45f}, {-0.9f, -0.5f}, {0.9f, -0.5f}},
	        {white, white, white, white});
	double lastSteps = 0;
	for (int level = 0; level <= 4; ++level)
	{
		SCOPED_TRACE(level);
		// The quad's pointer is plain, so the old material is deleted before it is overwritten.
		// The new one stays with the quad until the next level replaces it.
		delete game->preHUDQuad->material;
		game->preHUDQuad->material = new NPreHUDPassMaterial(level);
		DrawFrame();
		const Picture world = TargetPicture(game->preHUDTarget);
		const Picture final = TargetPicture(game->finalTarget);
		int changed = 0;
		// The outermost texels are left out so that the 3 x 3 neighbourhood read below stays
		// inside the 128 x 96 picture.
		for (int y = 1; y < 95; ++y)
			for (int x = 1; x < 127; ++x)
			{
				if (final.At(x, y) == world.At(x, y))
					continue;
				++changed;
				bool onEdge = false;
				for (int dy = -1; dy <= 1; ++dy)
					for (int dx = -1; dx <= 1; ++dx)
						onEdge = onEdge || world.At(x + dx, y + dy) != world.At(x, y);
				EXPECT_TRUE(onEdge) << x << ", " << y << " changed away from any edge";
			}
		double steps = 0;
		// These rows and columns hold the sloping top edge, between about rows 26 and 34, and miss
		// the shape's other three edges. One hard step of 255 adds 65025, while two steps of about
		// 127 add only some 32000, so softer stairs give a smaller sum. Red is enough, as the
		// picture is black and white.
		for (int y = 20; y < 40; ++y)
			for (int x = 16; x < 112; ++x)
			{
				const double step = final.At(x + 1, y).r - final.At(x, y).r;
				steps += step * step;
			}
		if (level == 0)
			EXPECT_EQ(changed, 0) << "None smooths nothing";
		else
		{
			EXPECT_GT(changed, 0);
			EXPECT_LT(steps, lastSteps) << "smoother than the level below";
		}
		// Level 0 makes no comparison and only supplies the unsmoothed sum that level 1 has to
		// beat.
		lastSteps = steps;
	}
}
