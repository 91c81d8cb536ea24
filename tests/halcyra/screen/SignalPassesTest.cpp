/*
 * Follows the picture through two passes: the look-up pass reads "Clean Frame" and writes "NTSC
 * Frame", and the composite pass mixes that with the composite frame before it. Two composite
 * targets take turns, the first frame after SetUp writing "Composite Frame 1", so which one holds
 * the newest picture depends on how many frames have run. The tests set the game's tunings, then
 * either ask a material for its answer, which follows the current state without a frame, or call
 * RunFrame and read the targets' pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "CompositeMaterial.h"
#include "FrameQuad.h"
#include "NCamera.h"
#include "NConfigFile.h"
#include "NImage.h"
#include "NMenuMgr.h"
#include "NRenderPass.h"
#include "NRenderTarget.h"
#include "NRenderer.h"
#include "NTSCMaterial.h"
#include "NeutralPicture.h"
#include "PaletteGen.h"
#include "PictureChainFixture.h"
#include "StaticMaterial.h"

// The NTSC look-up pass and the composite signal pass: their parameters read from the materials
// and from GL, and the frames they write read back over several frames.

namespace
{
// FrameRect draws into this group too, so quads added here share its unordered drawing.
const NHashedString BACKGROUND("World Background Group");

class SignalPassesGL : public PictureChainFixture
{
protected:
	void SetUp() override
	{
		StartGame();
		UseSteadyFrames();
		// The cast is unchecked and relies on the quad carrying this material type. The asserts
		// below end the test before its body if an effect did not load, since the GL reads go
		// through the technique.
		ntsc = static_cast<NTSCMaterial*>(halcyra->ntscQuad->material);
		composite = halcyra->compositeMaterial;
		ASSERT_NE(ntsc->defaultTechnique, nullptr);
		ASSERT_NE(composite->defaultTechnique, nullptr);
	}

	// The title screen at that many seconds into its static's cycle.
	void TitleAt(float seconds)
	{
		// Opening the title screen sets loopStart to the current engine time, so the shift has to
		// come after it. At 2 s the static is full, at 9 s it is gone, and at 6.5 s and 14 s it is
		// half faded.
		halcyra->OnTitleScreenOpened(nullptr);
		halcyra->staticMaterial->loopStart = halcyra->engineTime - seconds;
	}


	NTSCMaterial* ntsc = nullptr;
	CompositeMaterial* composite = nullptr;
};

// Counts pixels, not channels, and ignores alpha. Both pictures must have the same size, because
// the loop runs over the first one's length and indexes the second with it.
int Differences(const EngineFrameFixture::Picture& a, const EngineFrameFixture::Picture& b)
{
	int different = 0;
	for (size_t i = 0; i < a.pixels.size(); ++i)
		different += a.pixels[i].r != b.pixels[i].r || a.pixels[i].g != b.pixels[i].g ||
		             a.pixels[i].b != b.pixels[i].b;
	return different;
}

void ExpectNear(NColor8 seen, float r, float g, float b, const std::string& where)
{
	// Two levels of 255, because each frame is stored in 8 bits and a value carried through two
	// frames is rounded twice.
	const float tolerance = 2.0f / 255.0f;
	EXPECT_NEAR(seen.r / 255.0f, r, tolerance) << where;
	EXPECT_NEAR(seen.g / 255.0f, g, tolerance) << where;
	EXPECT_NEAR(seen.b / 255.0f, b, tolerance) << where;
}
} // namespace

TEST_F(SignalPassesGL, TheLookUpWeighsLessWhileTheTitlesStaticShows)
{
	EXPECT_EQ(Answer(*ntsc, "cleanFrameTexture").stringValue, NHashedString("Clean Frame"));
	EXPECT_EQ(Answer(*ntsc, "lutTexture").stringValue, NHashedString("NTSC_LUT_Texture"));
	EXPECT_EQ(Answer(*ntsc, "GradingRes").floatValue, 32.0f);
	EXPECT_EQ(Uniform(*ntsc, "GradingRes"), 32.0f);
	// A name the material does not know must be refused, not answered with some default.
	RecordedMapping other("SomethingElse");
	EXPECT_FALSE(ntsc->SetParam(&other, NHashedString(), ntsc));

	// The strength is the blend times what the static leaves uncovered. At 14 s the static's
	// opacity is 0.5, so a blend of 0.5 gives 0.5 * (1 - 0.5) = 0.25; outside the title screen the
	// blend passes unchanged.
	const struct
	{
		bool title;
		float seconds;
		float blend;
		float strength;
	} cases[] = {
	    {false, 0.0f, 1.0f, 1.0f}, {false, 0.0f, 0.375f, 0.375f}, {false, 0.0f, 0.0f, 0.0f},
	    {true, 2.0f, 1.0f, 0.0f},  {true, 9.0f, 1.0f, 1.0f},      {true, 9.0f, 0.5f, 0.5f},
	    {true, 6.5f, 1.0f, 0.5f},  {true, 14.0f, 0.5f, 0.25f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.title << " " << c.seconds << " " << c.blend);
		if (c.title)
			TitleAt(c.seconds);
		else
			halcyra->OnNewGameStart();
		halcyra->NTSCLUTBlend = c.blend;
		EXPECT_NEAR(Answer(*ntsc, "Tuning_Strength").floatValue, c.strength, 1e-5f);
		EXPECT_NEAR(Uniform(*ntsc, "Tuning_Strength"), c.strength, 1e-5f);
	}
}

TEST_F(SignalPassesGL, PersistenceFollowsThePreferencesOrTheTitle)
{
	// The preference is spread over red, green and blue as 1, 0.75 and 0.6 of itself, so 0.7 gives
	// 0.7, 0.525 and 0.42, with w 0. The title uses its own equal values with w 1, unless the CRT
	// options page is open.
	const struct
	{
		bool title;
		bool crtMenu;
		float pers;
		NVec4 expected;
	} cases[] = {
	    {false, false, 0.0f, NVec4(0.0f, 0.0f, 0.0f, 0.0f)},
	    {false, false, 0.7f, NVec4(0.7f, 0.525f, 0.42f, 0.0f)},
	    {true, false, 0.7f, NVec4(0.25f, 0.25f, 0.25f, 1.0f)},
	    {true, true, 0.7f, NVec4(0.7f, 0.525f, 0.42f, 0.0f)},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.title << " " << c.crtMenu << " " << c.pers);
		if (c.title)
			TitleAt(2.0f);
		else
			halcyra->OnNewGameStart();
		halcyra->crtMenuOpen = c.crtMenu;
		halcyra->Pers = c.pers;
		const NVec4 p = Answer(*composite, "Tuning_Persistence").vectorValue;
		EXPECT_NEAR(p.x, c.expected.x, 1e-6f);
		EXPECT_NEAR(p.y, c.expected.y, 1e-6f);
		EXPECT_NEAR(p.z, c.expected.z, 1e-6f);
		EXPECT_NEAR(p.w, c.expected.w, 1e-6f);
		const std::vector<float> uniform =
		    UniformValues(composite->defaultTechnique, *composite, EPS_MATERIAL, "Tuning_Persistence", 4);
		EXPECT_NEAR(uniform[1], c.expected.y, 1e-6f);
	}
	// Under a menu backdrop the picture smears almost wholly.
	const NVec4 covered = CompositeMaterial::TitlePersistence(1.0f);
	EXPECT_FLOAT_EQ(covered.x, 0.975f);
	EXPECT_EQ(covered.w, 1.0f);

	// The title screen's own menu, once faded in, covers the picture with its backdrop.
	EndSplash();
	halcyra->crtMenuOpen = false;
	NMenuMgr* menus = NMenuMgr::GetInstance();
	menus->OpenMenu(halcyra->GetTitleScreenMenu(true), MenuNavigation_Forward);
	// The limit of 120 frames keeps a backdrop that never becomes opaque from hanging the test;
	// the assert after the loop reports it instead.
	for (int frame = 0; frame < 120 && menus->GetOpacityForBackdrop() < 1.0f; ++frame)
		halcyra->RunFrame();
	ASSERT_EQ(menus->GetOpacityForBackdrop(), 1.0f);
	// The static must still be showing under the menu, or the values below would not come from the
	// title's branch.
	ASSERT_NE(halcyra->GetShownStatic(), nullptr);
	const NVec4 title = Answer(*composite, "Tuning_Persistence").vectorValue;
	EXPECT_FLOAT_EQ(title.x, 0.975f);
	EXPECT_FLOAT_EQ(title.z, 0.975f);
	EXPECT_EQ(title.w, 1.0f);
	halcyra->crtMenuOpen = true;
	EXPECT_NEAR(Answer(*composite, "Tuning_Persistence").vectorValue.y, halcyra->Pers * 0.75f, 1e-6f)
	    << "the CRT options page shows the preference";
}

TEST_F(SignalPassesGL, TheArtefactsWeightingSwingsFromFrameToFrame)
{
	// The first frame writes "Composite Frame 1" and reads the other.
	halcyra->VSync = true;
	std::vector<float> lerps;
	for (int frame = 0; frame < 4; ++frame)
	{
		halcyra->RunFrame();
		NRenderTarget* written = frame % 2 == 0 ? halcyra->compositeFrame1 : halcyra->compositeFrame2;
		EXPECT_EQ(NRenderer::Instance->GetRenderPass(NHashedString("Composite Pass"))->targets[0], written);
		EXPECT_EQ(Answer(*composite, "prevFrameMap").stringValue,
		          NHashedString(frame % 2 == 0 ? "Composite Frame 2" : "Composite Frame 1"));
		lerps.push_back(Answer(*composite, "NTSCLerp").floatValue);
	}
	// The two weights lie 0.325 either side of a half, so two successive frames average to 0.5.
	EXPECT_NEAR(lerps[0], 0.825f, 1e-6f);
	EXPECT_NEAR(lerps[1], 0.175f, 1e-6f);
	EXPECT_NEAR(lerps[2], 0.825f, 1e-6f);
	EXPECT_NEAR(Uniform(*composite, "NTSCLerp"), 0.175f, 1e-6f);

	const struct
	{
		bool vsync;
		bool screenshot;
	} halfway[] = {{false, false}, {true, true}, {false, true}};
	// Without VSync, or with a screenshot staged, the weight stays at a half whichever target is
	// next. Setting the index by hand covers both turns without running a frame.
	for (const auto& c : halfway)
	{
		halcyra->VSync = c.vsync;
		halcyra->screenshotStaged = c.screenshot;
		for (bool index : {false, true})
		{
			composite->compositeFrameIndex = index;
			EXPECT_EQ(Answer(*composite, "NTSCLerp").floatValue, 0.5f) << c.vsync << c.screenshot << index;
		}
	}
	halcyra->screenshotStaged = false;
}

TEST_F(SignalPassesGL, TheTuningsAndDepthsReachTheEffect)
{
	// Three different values, each exact in binary, so a swapped name shows and the comparisons
	// need no tolerance.
	halcyra->Sharp = 1.5f;
	halcyra->Bleed = 0.25f;
	halcyra->NTSC = 0.75f;
	const struct
	{
		const char* name;
		float value;
	} tunings[] = {{"Tuning_Sharp", 1.5f}, {"Tuning_Bleed", 0.25f}, {"Tuning_NTSC", 0.75f}};
	for (const auto& t : tunings)
	{
		EXPECT_EQ(Answer(*composite, t.name).floatValue, t.value) << t.name;
		EXPECT_EQ(Uniform(*composite, t.name), t.value) << t.name;
	}
	EXPECT_EQ(Answer(*composite, "curFrameMap").stringValue, NHashedString("NTSC Frame"));
	EXPECT_EQ(Answer(*composite, "NTSCHackTex").stringValue, NHashedString("NTSCHackTex"));
	EXPECT_EQ(SampledTexture(composite->defaultTechnique, *composite, EPS_MATERIAL, "NTSCHackTex"),
	          CachedTexture("NTSCHackTex"));
	// Rules out a match of two zeros above, which would mean that no texture was loaded.
	EXPECT_NE(CachedTexture("NTSCHackTex"), 0u);

	NCamera* camera = halcyra->GetCamera();
	EXPECT_EQ(Answer(*composite, "nearPlaneDepth").floatValue, 1.0f);
	EXPECT_FLOAT_EQ(Answer(*composite, "invNearFarPlaneDepth").floatValue, 1.0f / 4999.0f);
	const float far = camera->farClip;
	// With both planes at the same depth their distance is 0, and its inverse has to come back as
	// 0.
	camera->farClip = camera->nearClip;
	EXPECT_EQ(Answer(*composite, "invNearFarPlaneDepth").floatValue, 0.0f) << "no infinity";
	camera->farClip = far;
	// Without a camera they are answered and left as they were.
	halcyra->defaultCamera = nullptr;
	EXPECT_EQ(Answer(*composite, "nearPlaneDepth").floatValue, -100.0f);
	EXPECT_EQ(Answer(*composite, "invNearFarPlaneDepth").floatValue, -100.0f);
	halcyra->defaultCamera = camera;
}

TEST_F(SignalPassesGL, AtNeutralValuesEachPassCopiesItsSourceExactly)
{
	// Both composite frames start black: the first frame's persistence reads no leftover.
	for (NRenderTarget* frame : {halcyra->compositeFrame1, halcyra->compositeFrame2})
		for (const NColor8& pixel : TargetPicture(frame).pixels)
			ASSERT_TRUE(pixel.r == 0 && pixel.g == 0 && pixel.b == 0) << frame->name.getString();

	// Four unlike corners spread a gradient over the frame, so a copy that is shifted or flipped
	// differs from its source in many pixels.
	AddQuad(BACKGROUND, -1.0f, 1.0f, 1.0f, -1.0f,
	        {NColor8(250, 10, 30, 255), NColor8(20, 240, 60, 255), NColor8(90, 30, 220, 255),
	         NColor8(200, 190, 5, 255)});
	FrameRect(100, 50, 3, 90, NColor8(255, 255, 255, 255));
	UseNeutralSignal(*halcyra);
	// Three frames write both composite targets and return to the first, so a leftover from an
	// earlier frame would show as well.
	for (int frame = 0; frame < 3; ++frame)
	{
		halcyra->RunFrame();
		const Picture clean = TargetPicture(halcyra->cleanFrame);
		const Picture signal = TargetPicture(halcyra->ntscFrame);
		NRenderTarget* written = frame % 2 == 0 ? halcyra->compositeFrame1 : halcyra->compositeFrame2;
		EXPECT_EQ(Differences(clean, signal), 0) << frame;
		EXPECT_EQ(Differences(signal, TargetPicture(written)), 0) << frame;
		// Opposite corners must differ, otherwise two blank pictures would pass as an exact copy.
		EXPECT_NE(clean.At(0, 0), clean.At(255, 223));
	}
	// The tunings do change the picture.
	halcyra->Sharp = 2.0f;
	halcyra->Bleed = 1.0f;
	halcyra->NTSC = 1.0f;
	// This is the fourth frame, so it lands in the second composite target.
	halcyra->RunFrame();
	EXPECT_GT(Differences(TargetPicture(halcyra->ntscFrame), TargetPicture(halcyra->compositeFrame2)), 1000);
}

TEST_F(SignalPassesGL, EveryReferenceColourBecomesTheGeneratedColourOfItsEntry)
{
	NImage reference;
	reference.init(1, 1, 1, -1);
	reference.loadPAL(PaletteGen::REFERENCE_FILE);
	std::vector<NColor8> colours;
	// Columns 14 and 15 are left out: the generated palette holds only black there. The 14 columns
	// of 18 pixels take 252 of the frame's 256, and the four rows of 56 fill its height.
	for (int column = 0; column <= 0x0D; ++column)
	{
		for (int row = 0; row < 4; ++row)
		{
			// Each palette entry takes four bytes with blue first, hence the reversed indices.
			const uint8_t* e = reference.palette + 4 * (column + 16 * row);
			const NColor8 colour(e[2], e[1], e[0], 255);
			FrameRect(column * 18, row * 56, 18, 56, colour);
			colours.push_back(colour);
		}
	}
	std::vector<uint8_t> nearest(PaletteGen::LUT_TEXELS);
	ASSERT_TRUE(PaletteGen::FindNearestEntries(nearest.data()));
	halcyra->NTSCLUTBlend = 1.0f;
	// At the default settings the generated colours are the reference's; at another tint the
	// effect must find each colour's texel to show that entry's new colour.
	for (const char* tint : {"5.1831856", "1.5"})
	{
		SCOPED_TRACE(tint);
		halcyra->PrefsFile.SetVariableValue(NHashedString("NTSC"), NHashedString("Tint"), tint);
		NColor8 palette[PaletteGen::PALETTE_SIZE];
		// Made from the game's own settings after the tint was changed, so the expected colours
		// follow what the game took from the preference.
		PaletteGen::MakePalette(palette, halcyra->Tint, halcyra->IScalar, halcyra->QScalar);
		halcyra->RunFrame();
		const Picture signal = TargetPicture(halcyra->ntscFrame);
		for (size_t i = 0; i < colours.size(); ++i)
		{
			const NColor8 c = colours[i];
			// Rounds a channel to the nearest of 32 levels: 101 / 255 * 31 is about 12.28, which
			// gives level 12.
			auto level = [](uint8_t v) { return (int)std::floor(v / 255.0f * 31.0f + 0.5f); };
			// Green picks the row of 1024 texels, blue the block of 32 in it and red the texel in
			// the block. A grey of 101 has level 12 throughout: 12 * 1024 + 12 * 32 + 12 = 12684.
			const int texel = level(c.g) * 1024 + level(c.b) * 32 + level(c.r);
			const NColor8 expected = palette[nearest[texel]];
			// Undoes the order of the filling loops, four rows to a column, and samples the middle
			// of the rectangle, away from its edges. Colour 5 is column 1, row 1, read at (27,
			// 84).
			const NColor8 seen = signal.At((int)(i / 4) * 18 + 9, (int)(i % 4) * 56 + 28);
			EXPECT_TRUE(seen.r == expected.r && seen.g == expected.g && seen.b == expected.b)
			    << "colour " << i << ": " << (int)seen.r << "," << (int)seen.g << "," << (int)seen.b
			    << " for " << (int)expected.r << "," << (int)expected.g << "," << (int)expected.b;
		}
	}
}

TEST_F(SignalPassesGL, AColumnShownOnceFadesByThePersistenceEachFrame)
{
	NMesh* column = FrameRect(120, 0, 4, FRAME_HEIGHT, NColor8(255, 255, 255, 255));
	UseNeutralSignal(*halcyra);
	// Has to follow UseNeutralSignal, which sets the persistence to 0.
	halcyra->Pers = 0.7f;
	halcyra->RunFrame(); // into "Composite Frame 1"
	column->visible = false;
	halcyra->RunFrame(); // into "Composite Frame 2"
	const NColor8 once = TargetPicture(halcyra->compositeFrame2).At(121, 100);
	halcyra->RunFrame();
	const NColor8 twice = TargetPicture(halcyra->compositeFrame1).At(121, 100);
	ExpectNear(once, 0.7f, 0.525f, 0.42f, "the next frame");
	// Each frame multiplies what is left by the same factors, so the second fade squares them: 0.7
	// gives 0.49, 0.525 gives 0.275625 and 0.42 gives 0.1764.
	ExpectNear(twice, 0.49f, 0.275625f, 0.1764f, "the one after");
	// Well away from the column nothing was ever lit, so persistence must not spread its light
	// sideways to here.
	const NColor8 beside = TargetPicture(halcyra->compositeFrame1).At(60, 100);
	EXPECT_TRUE(beside.r == 0 && beside.g == 0 && beside.b == 0);
}
