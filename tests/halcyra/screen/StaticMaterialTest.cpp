#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameQuad.h"
#include "NImage.h"
#include "NRenderTarget.h"
#include "PictureChainFixture.h"
#include "StaticMaterial.h"

// The title screen's static and attract loop on the engine clock, its parameters read from the
// material and from GL, and the frame it draws read back.

namespace
{
class StaticGL : public PictureChainFixture
{
protected:
	void SetUp() override
	{
		EnterPlay();
		UseSteadyFrames();
		noise = halcyra->staticMaterial;
		ASSERT_NE(noise, nullptr);
		halcyra->OnTitleScreenOpened(nullptr);
	}

	// The loop as far as the given seconds into it, now.
	void At(float seconds) { noise->loopStart = halcyra->engineTime - seconds; }
	// The same for the frame the next RunFrame draws, whose engine time is one step on.
	void DrawnAt(float seconds)
	{
		noise->loopStart = halcyra->engineTime + halcyra->fixedEngineDelta - seconds;
	}

	RecordedMapping Answer(const char* name) { return PictureChainFixture::Answer(*noise, name); }

	StaticMaterial* noise = nullptr;
};

// The effect may ask for the picture before the opacity, and so get the one the last opacity
// query picked: with the offset changed by hand, a query picks this cycle's before the draw.
void PickPicture(StaticMaterial& noise)
{
	bool secondHalf = false;
	noise.GetAlpha(secondHalf);
}

bool Grey(NColor8 c)
{
	return c.r == c.g && c.g == c.b;
}
} // namespace

TEST_F(StaticGL, TheCycleFadesToThePictureAndBack)
{
	const struct
	{
		float seconds;
		float opacity;
		bool secondHalf;
		float vertOffset;
	} cases[] = {
	    {0.0f, 1.0f, false, 8.0f},
	    {5.5f, 1.0f, false, 8.0f},
	    {6.5f, 0.5f, false, 2.0f},
	    {7.5f, 0.0f, true, 0.0f},
	    {9.0f, 0.0f, true, 0.0f},
	    {13.0f, 0.0f, true, 0.0f},
	    {14.0f, 0.5f, true, -2.0f},
	    {15.0f, 1.0f, false, 8.0f},
	    {21.5f, 0.5f, false, 2.0f},
	    // The clock set back after the start: the loop counts from its start.
	    {-40.0f, 1.0f, false, 8.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.seconds);
		At(c.seconds);
		bool secondHalf = !c.secondHalf;
		EXPECT_NEAR(noise->GetAlpha(secondHalf), c.opacity, 1e-5f);
		EXPECT_EQ(secondHalf, c.secondHalf);
		EXPECT_NEAR(Answer("GlobalAmp").floatValue, c.opacity, 1e-5f);
		EXPECT_NEAR(Answer("ImageLerp").floatValue, 1.0f - c.opacity, 1e-5f);
		EXPECT_NEAR(Answer("VertOffset").floatValue, c.vertOffset, 1e-4f);
	}
	// Exact at the edges of the fades.
	bool secondHalf = false;
	At(5.5f);
	EXPECT_EQ(noise->GetAlpha(secondHalf), 1.0f);
	At(7.5f);
	EXPECT_EQ(noise->GetAlpha(secondHalf), 0.0f);
	At(13.0f);
	EXPECT_EQ(noise->GetAlpha(secondHalf), 0.0f);
}

TEST_F(StaticGL, EachCycleShowsTheNextPicture)
{
	const struct
	{
		int offset;
		float seconds;
		const char* picture;
	} cases[] = {
	    {6, 1.0f, "Texture_Attract_7"},
	    {6, 16.0f, "Texture_Attract_1"},
	    {0, 1.0f, "Texture_Attract_1"},
	    {3, 15.0f * 9 + 1.0f, "Texture_Attract_6"},
	    // Before the start: the first picture, never "Texture_Attract_0".
	    {0, -16.0f, "Texture_Attract_1"},
	    {6, -1.0f, "Texture_Attract_7"},
	};
	for (const auto& c : cases)
	{
		noise->imageOffset = c.offset;
		At(c.seconds);
		Answer("GlobalAmp"); // the opacity query moves the picture on
		EXPECT_EQ(Answer("DiffuseMapAttract").stringValue, NHashedString(c.picture))
		    << c.offset << " " << c.seconds;
	}
}

TEST_F(StaticGL, RandomValuesStayInTheirRanges)
{
	const struct
	{
		int value;
		int offset;
	} offsets[] = {{0, 0},       {306783377, 0}, {306783378, 1}, {RAND_MAX / 2, 3}, {RAND_MAX - 1, 6},
	               {RAND_MAX, 6}};
	for (const auto& c : offsets)
		EXPECT_EQ(StaticMaterial::ImageOffsetFor(c.value), c.offset) << c.value;
	EXPECT_EQ(StaticMaterial::UnitFor(0), 0.0f);
	EXPECT_LT(StaticMaterial::UnitFor(RAND_MAX), 1.0f);
	EXPECT_EQ(StaticMaterial::UnitFor(1 << 30), 0.5f);

	srand(7);
	const RecordedMapping offset = Answer("TexOffset");
	const RecordedMapping scale = Answer("TexScaleLine");
	const RecordedMapping line = Answer("TexOffsetLine");
	for (int draw = 0; draw < 50; ++draw)
	{
		const RecordedMapping s = Answer("TexScaleLine");
		EXPECT_GE(s.vectorValue.x, 0.21875f);
		EXPECT_LE(s.vectorValue.x, 3.5f);
		EXPECT_EQ(s.vectorValue.y, s.vectorValue.x);
		const RecordedMapping o = Answer("TexOffsetLine");
		EXPECT_GE(o.vectorValue.y, -1.0f);
		EXPECT_LT(o.vectorValue.y, 1.0f);
	}
	EXPECT_NE(Answer("TexOffset").vectorValue.x, offset.vectorValue.x) << "new values every draw";
	EXPECT_NE(Answer("TexScaleLine").vectorValue.x, scale.vectorValue.x);
	EXPECT_NE(Answer("TexOffsetLine").vectorValue.y, line.vectorValue.y);
	EXPECT_NE(offset.vectorValue.x, offset.vectorValue.y);
}

// The effect takes every value by the name the material answers.
TEST_F(StaticGL, TheEffectReadsTheMaterialsValues)
{
	ASSERT_NE(noise->defaultTechnique, nullptr);
	At(6.5f);
	EXPECT_NEAR(Uniform(*noise, "GlobalAmp"), 0.5f, 1e-5f);
	EXPECT_NEAR(Uniform(*noise, "ImageLerp"), 0.5f, 1e-5f);
	EXPECT_NEAR(Uniform(*noise, "VertOffset"), 2.0f, 1e-4f);
	EXPECT_EQ(Uniform(*noise, "StaticScalar"), 1.0f);
	EXPECT_EQ(UniformValues(noise->defaultTechnique, *noise, EPS_MATERIAL, "TexScale", 4),
	          (std::vector<float>{1.0f, 1.75f, 0.0f, 0.0f}));
	EXPECT_EQ(UniformValues(noise->defaultTechnique, *noise, EPS_MATERIAL, "AnaglyphColor", 4),
	          (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
	noise->imageOffset = 2;
	At(1.0f);
	Answer("GlobalAmp");
	EXPECT_EQ(SampledTexture(noise->defaultTechnique, *noise, EPS_MATERIAL, "DiffuseMapAttract"),
	          CachedTexture("Texture_Attract_3"));
	EXPECT_NE(CachedTexture("Texture_Attract_3"), 0u);
	for (const char* sampler : {"DiffuseMap", "DiffuseMapLine", "DiffuseMapDist"})
		EXPECT_NE(SampledTexture(noise->defaultTechnique, *noise, EPS_MATERIAL, sampler), 0u) << sampler;
	EXPECT_EQ(Answer("Roll").floatValue, 1.0f) << "seconds since the loop's start";
	// The static lies on the screen's plane: no eye moves it, whatever the stereo mode says.
	halcyra->Anaglyph3D = true;
	halcyra->eyeDistance = 0.0078125f;
	EXPECT_EQ(Answer("AnaglyphDistance").floatValue, 0.0f);
	EXPECT_EQ(Answer("AnaglyphSilhFix").floatValue, 0.0f);
	halcyra->Anaglyph3D = false;

	// The effect's use and the ten textures go with the material.
	EXPECT_EQ(EffectUses("Static Shader"), 1);
	halcyra->DeleteAssets();
	EXPECT_EQ(EffectUses("Static Shader"), 0);
	for (const char* texture : {"Texture_Static", "Texture_Static_Line", "Texture_CRT_Dist", "Texture_Attract_1",
	                            "Texture_Attract_7"})
		EXPECT_EQ(CachedTexture(texture), 0u) << texture;
}

TEST_F(StaticGL, TheCleanFrameShowsStaticThenThePictureExactly)
{
	halcyra->roomClearColour = NColor8(200, 0, 0, 255);
	DrawnAt(2.0f);
	halcyra->RunFrame();
	const Picture snow = TargetPicture(halcyra->cleanFrame);
	int coloured = 0;
	int dark = 0;
	for (const NColor8& pixel : snow.pixels)
	{
		coloured += !Grey(pixel);
		dark += pixel.r < 100;
	}
	EXPECT_EQ(coloured, 0) << "the static covers the whole frame";
	EXPECT_GT(dark, FRAME_WIDTH * FRAME_HEIGHT / 5) << "snow, dark";
	EXPECT_LT(dark, FRAME_WIDTH * FRAME_HEIGHT * 4 / 5) << "and light";

	noise->imageOffset = 4;
	DrawnAt(9.0f);
	PickPicture(*noise);
	halcyra->RunFrame();
	NImage picture;
	ASSERT_TRUE(picture.loadBMP("demo_attr_5.bmp"));
	const Picture drawn = TargetPicture(halcyra->cleanFrame);
	int wrong = 0;
	for (int y = 0; y < FRAME_HEIGHT; ++y)
		for (int x = 0; x < FRAME_WIDTH; ++x)
		{
			const NColor8 expected = picture.getPixel(x, y);
			const NColor8 seen = drawn.At(x, y);
			wrong += expected.r != seen.r || expected.g != seen.g || expected.b != seen.b;
		}
	EXPECT_EQ(wrong, 0);
}

TEST_F(StaticGL, TheLoopRunsWhilePausedAndRestartsWithTheTitleScreen)
{
	At(0.0f);
	// The console pauses the game as a menu does.
	halcyra->console.Toggle();
	ASSERT_TRUE(halcyra->GamePaused());
	for (int frame = 0; frame < 112; ++frame) // 7 s
		halcyra->RunFrame();
	bool secondHalf = false;
	EXPECT_NEAR(noise->GetAlpha(secondHalf), 0.25f, 1e-4f);
	halcyra->console.Toggle();
	halcyra->OnTitleScreenOpened(nullptr);
	EXPECT_EQ(noise->loopStart, halcyra->engineTime);
	EXPECT_EQ(noise->GetAlpha(secondHalf), 1.0f);
	EXPECT_FALSE(secondHalf);
	EXPECT_EQ(halcyra->GetShownStatic(), noise);
	halcyra->OnNewGameStart();
	EXPECT_EQ(halcyra->GetShownStatic(), nullptr);
}

namespace
{
// The first attract picture damaged in the per-user "Mods/" folder, which comes before the packs.
class StaticDamagedPictureGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		WriteUserFile("Mods/", "demo_attr_1.bmp", "BM not a picture", "Quintarra");
		StartGame("DoLogging: true");
		EndSplash();
		UseSteadyFrames();
		halcyra->OnTitleScreenOpened(nullptr);
	}
};
} // namespace

TEST_F(StaticDamagedPictureGL, APictureThatCannotBeReadIsDrawnBlackLoggedOnce)
{
	StaticMaterial* noise = halcyra->staticMaterial;
	noise->imageOffset = 0;
	noise->loopStart = halcyra->engineTime + halcyra->fixedEngineDelta - 9.0f;
	PickPicture(*noise);
	halcyra->RunFrame();
	const Picture drawn = TargetPicture(halcyra->cleanFrame);
	int lit = 0;
	for (const NColor8& pixel : drawn.pixels)
		lit += pixel.r != 0 || pixel.g != 0 || pixel.b != 0;
	EXPECT_EQ(lit, 0);
	int lines = 0;
	for (const std::string& line : LogLines("Quintarra"))
		lines += line.find("demo_attr_1.bmp") != std::string::npos;
	EXPECT_EQ(lines, 1);
}
