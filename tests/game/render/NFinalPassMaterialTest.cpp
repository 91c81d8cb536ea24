/*
 * Checks the material that puts the finished picture into the window: the matrix that turns it,
 * the texture it samples and the brightness exponent. The tests change the game's Tate or the
 * stored preference and read the uniform again from the same material, so the values must be
 * worked out at each reading. The last test draws a grey quad and compares the pixel with the same
 * formula.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFrameFixture.h"
#include "NConfigFile.h"
#include "NFinalPassMaterial.h"
#include "NTechnique.h"

namespace
{
using FinalPassMaterialGL = EngineFrameFixture;

// Fills a 4 x 4 identity except for the upper-left 2 x 2 block, the only part a turn in the
// picture's plane changes.
std::vector<float> Matrix(float m0, float m1, float m4, float m5)
{
	return {m0, m1, 0, 0, m4, m5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// A fatal assertion needs a function returning void, and it leaves only this helper: the calling
// test goes on.
void SetBrightness(const char* value)
{
	ASSERT_TRUE(
	    NBaseGame::PrefsFile.SetVariableValue(NHashedString("Video"), NHashedString("Brightness"), value));
}
} // namespace

TEST_F(FinalPassMaterialGL, TateTurnsThePictureByQuarters)
{
	StartWindow(160, 120);
	NFinalPassMaterial material;
	NTechnique* technique = material.defaultTechnique;
	ASSERT_NE(technique, nullptr);
	struct Case
	{
		int tate;
		std::vector<float> matrix;
	};
	// Values outside 0 to 3 come from SetAllVideoOptions, which stores what it is given; they are
	// drawn upright, as the preference's own check would make them.
	const Case cases[] = {
	    {0, Matrix(1, 0, 0, 1)},  {1, Matrix(0, -1, 1, 0)}, {2, Matrix(-1, 0, 0, -1)},
	    {3, Matrix(0, 1, -1, 0)}, {-1, Matrix(1, 0, 0, 1)}, {4, Matrix(1, 0, 0, 1)},
	    {7, Matrix(1, 0, 0, 1)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.tate);
		game->Tate = c.tate;
		EXPECT_EQ(UniformValues(technique, material, EPS_MATERIAL, "tateMat", 16), c.matrix);
	}
	EXPECT_EQ(SampledTexture(technique, material, EPS_MATERIAL, "FinalPassBackbuffer"),
	          CachedTexture("__ZELM_Final_Pass_Texture"));
}

TEST_F(FinalPassMaterialGL, BrightnessIsTwoToTheMinusThePreference)
{
	StartWindow(160, 120);
	NFinalPassMaterial material;
	ASSERT_NE(material.defaultTechnique, nullptr);
	// The exponent is 2 to the power of minus the preference, so 0.5 gives 1 / sqrt(2), about
	// 0.7071.
	const std::pair<const char*, float> cases[] = {
	    {"0", 1.0f}, {"1", 0.5f}, {"-1", 2.0f}, {"0.5", 0.70710678f}};
	for (const auto& [preference, exponent] : cases)
	{
		SCOPED_TRACE(preference);
		SetBrightness(preference);
		const std::vector<float> value =
		    UniformValues(material.defaultTechnique, material, EPS_MATERIAL, "Brightness", 1);
		EXPECT_FLOAT_EQ(value[0], exponent);
	}
}

// A mid grey world seen through the final pass: each channel raised to the power.
TEST_F(FinalPassMaterialGL, BrightnessChangesAMidGreyAsTheExponentSays)
{
	StartWindow(160, 120);
	AddQuad(game->GetDefaultGroupName(), -1, 1, 1, -1, NColor8(128, 128, 128, 255));
	for (const char* preference : {"0", "1", "-1", "0.5"})
	{
		SCOPED_TRACE(preference);
		SetBrightness(preference);
		// The grey is 128 / 255, about 0.502. Preference 1 gives the exponent 0.5 and about 181,
		// brighter; -1 gives the exponent 2 and about 64, darker. The tolerance of 1 allows for
		// rounding to 8 bits.
		const double expected = 255.0 * std::pow(128.0 / 255.0, std::pow(2.0, -std::stod(preference)));
		const NColor8 seen = DrawFrame().At(80, 60);
		EXPECT_NEAR(seen.r, expected, 1.0);
		EXPECT_NEAR(seen.g, expected, 1.0);
		EXPECT_NEAR(seen.b, expected, 1.0);
	}
}
