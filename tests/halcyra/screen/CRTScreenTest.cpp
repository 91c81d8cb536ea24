/*
 * Drives the running game and checks the television picture at three depths: the values the
 * materials answer for a named parameter, the uniforms and textures that reach GL, and pixels read
 * back from whole frames. The pixel tests share one path: set the signal and glass, fill the room
 * with a flat colour, draw a rectangle of known frame position, resize the window, run frames and
 * sample the pre-HUD target. CRT simulation switches between the glass with its cabinet and the
 * flat picture. A second fixture starts the game with broken mesh files in place, which has to
 * happen before start-up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CRTMesh.h"
#include "M3DFile.h"
#include "MonitorMaterial.h"
#include "NCamera.h"
#include "NConfigFile.h"
#include "NM3DFileInfo.h"
#include "NRenderGroup.h"
#include "NRenderTarget.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "NResSensQuad.h"
#include "NResSensTarget.h"
#include "NeutralPicture.h"
#include "NoCRTMaterial.h"
#include "PictureChainFixture.h"
#include "PictureFit.h"
#include "Player.h"
#include "ScreenMaterial.h"

// The CRT television (glass and cabinet) and the flat picture: their parameters read from the
// materials and from GL, and whole frames in 1024 x 768 and 1920 x 1080 windows read back.

namespace
{
// The marker is mostly red and the field mostly blue, so a sample that lands on the wrong one
// cannot pass by rounding.
const NColor8 MARKER(250, 40, 20, 255);
const NColor8 FIELD(20, 60, 200, 255);
const NColor8 BLACK(0, 0, 0, 255);
// What the game's backdrop fills in where the television leaves the window undrawn.
const NColor8 BACKDROP(16, 16, 16, 255);

// Alpha is left out, so what a pass writes to a target's alpha cannot fail a comparison of visible
// colour.
bool Same(NColor8 a, NColor8 b)
{
	return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string Describe(NColor8 c)
{
	return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The tolerance suits the tables below, whose values are rounded to four decimals: 1.3611 stands
// for 1.361111 and -0.1806 for -0.180556, both well within 1e-4.
void ExpectVector(const NVec4& seen, const NVec4& expected, const std::string& what)
{
	EXPECT_NEAR(seen.x, expected.x, 1e-4f) << what;
	EXPECT_NEAR(seen.y, expected.y, 1e-4f) << what;
	EXPECT_NEAR(seen.z, expected.z, 1e-4f) << what;
	EXPECT_NEAR(seen.w, expected.w, 1e-4f) << what;
}

class CRTScreenGL : public PictureChainFixture
{
protected:
	// EnterPlay comes first because the lines after it reach into the running game. The technique
	// checks are fatal: a null technique would otherwise be used by the tests that read uniforms,
	// and a fatal failure here keeps the test body from running.
	void SetUp() override
	{
		EnterPlay();
		UseSteadyFrames();
		// The player stands in the middle of the room: these pictures show the frame alone.
		halcyra->player->renderableComp->SetVisibility(false);
		ASSERT_NE(halcyra->screenMaterial->defaultTechnique, nullptr);
		ASSERT_NE(halcyra->monitorMaterial->defaultTechnique, nullptr);
		noCRT = static_cast<NoCRTMaterial*>(halcyra->noCRTQuad->material);
		ASSERT_NE(noCRT->defaultTechnique, nullptr);
	}

	// Writing the field bypasses the preference system, so the callback has to be called by hand
	// for the change to take effect.
	void UseCRT(bool on)
	{
		halcyra->CRTSim = on;
		HalcyraGame::ConfigCallback_CRTSim();
	}

	// Two frames are run because the composite pass alternates between two targets: after both,
	// neither still holds a picture made with earlier settings. The size is set before them so
	// that both are drawn for the new window.
	Picture Window(int width, int height)
	{
		halcyra->SetResolution(width, height);
		halcyra->RunFrame();
		halcyra->RunFrame();
		return TargetPicture(halcyra->preHUDTarget);
	}

	NoCRTMaterial* noCRT = nullptr;
};

// One 4:3 window and one 16:9 window, so that the picture is tried with little and with much spare
// width beside it.
const std::pair<int, int> WINDOWS[] = {{1024, 768}, {1920, 1080}};
} // namespace

TEST_F(CRTScreenGL, TheDefaultsGiveTheTablesValues)
{
	ScreenMaterial& screen = *halcyra->screenMaterial;
	MonitorMaterial& monitor = *halcyra->monitorMaterial;
	for (NMaterial* material : {static_cast<NMaterial*>(&screen), static_cast<NMaterial*>(&monitor)})
	{
		// The height scale is the pixel aspect times 6/7: 1.1428572 * 6/7 = 0.9795919. The offset
		// is half of what remains, (1 - 0.9795919) / 2 = 0.010204, which keeps the picture
		// centred.
		ExpectVector(Answer(*material, "UVScalar").vectorValue, NVec4(1.0f, 0.9795919f, 0.0f, 0.0f),
		             "UVScalar");
		ExpectVector(Answer(*material, "UVOffset").vectorValue, NVec4(0.0f, 0.010204047f, 0.0f, 0.0f),
		             "UVOffset");
		ExpectVector(Answer(*material, "Tuning_LightPos").vectorValue, NVec4(-10.0f, -5.0f, 10.0f, 0.0f),
		             "light");
		ExpectVector(Answer(*material, "CRTMask_Scale").vectorValue, NVec4(128.0f, 224.0f, 0.0f, 0.0f),
		             "mask");
		ExpectVector(Answer(*material, "CRTMask_Offset").vectorValue, NVec4(0.0f, 0.0f, 0.0f, 0.0f), "mask");
		EXPECT_EQ(Answer(*material, "Tuning_Overscan").floatValue, 1.0f);
		EXPECT_EQ(Answer(*material, "scanlinesMap").stringValue, NHashedString("Scanlines"));
		EXPECT_EQ(Answer(*material, "nearPlaneDepth").floatValue, 1.0f);
		const NVec3 position = halcyra->GetCamera()->pos;
		ExpectVector(Answer(*material, "camPos").vectorValue, NVec4(position.x, position.y, position.z, 0.0f),
		             "camPos");
	}
	ExpectVector(Answer(monitor, "MonitorColor").vectorValue, NVec4(0.06f, 0.06f, 0.06f, 0.0f),
	             "MonitorColor");
	// A material returns false for a name it does not answer, so the border colour must be refused
	// by the glass though the cabinet has just answered it.
	RecordedMapping colour("MonitorColor");
	EXPECT_FALSE(screen.SetParam(&colour, NHashedString(), &screen)) << "the cabinet's alone";
	// The frame written this frame.
	for (bool index : {false, true})
	{
		screen.compositeFrameIndex = index;
		EXPECT_EQ(Answer(screen, "compFrameMap").stringValue,
		          NHashedString(index ? "Composite Frame 2" : "Composite Frame 1"));
	}

	// The overscan scale is the reciprocal of the preference: 0.8 gives 1.25 and 2 gives 0.5. A
	// pixel aspect of 7/6 gives a height scale of exactly 1 and so no offset. Zero, negative and
	// NaN preferences must give the same results as 1.0 and 1.1428572.
	const struct
	{
		float overscan;
		float pixelAspect;
		float overscanScale;
		float heightScale;
	} preferences[] = {
	    {0.8f, 1.1428572f, 1.25f, 0.9795919f},
	    {2.0f, 1.1428572f, 0.5f, 0.9795919f},
	    {1.0f, 7.0f / 6.0f, 1.0f, 1.0f},
	    // Values the sliders never give, from "Config.ini" or the console: the defaults stand in.
	    {0.0f, 0.0f, 1.0f, 0.9795919f},
	    {-1.0f, -2.0f, 1.0f, 0.9795919f},
	    {NAN, NAN, 1.0f, 0.9795919f},
	};
	for (const auto& p : preferences)
	{
		SCOPED_TRACE(testing::Message() << p.overscan << " " << p.pixelAspect);
		halcyra->Overscan = p.overscan;
		halcyra->PixelAspectRatio = p.pixelAspect;
		EXPECT_FLOAT_EQ(Answer(screen, "Tuning_Overscan").floatValue, p.overscanScale);
		EXPECT_FLOAT_EQ(Answer(screen, "UVScalar").vectorValue.y, p.heightScale);
		EXPECT_FLOAT_EQ(Answer(screen, "UVOffset").vectorValue.y, (1.0f - p.heightScale) * 0.5f);
		// The flat picture takes its overscan from the same preference and must fall back in the
		// same way as the glass.
		EXPECT_FLOAT_EQ(Answer(*noCRT, "overscan").floatValue, p.overscanScale);
	}
	// NaN compares unequal to itself, hence isnan. The fallback applies to the answer and must not
	// be written back to the preference.
	EXPECT_TRUE(std::isnan(halcyra->Overscan)) << "the preference stays as it was given";
}

// Each tuning reaches the effect under the name the material answers it by.
TEST_F(CRTScreenGL, TheTuningsReachTheEffects)
{
	const struct
	{
		float HalcyraGame::*preference;
		const char* uniform;
	} tunings[] = {
	    {&HalcyraGame::Dim, "Tuning_Dimming"},
	    {&HalcyraGame::Sat, "Tuning_Satur"},
	    {&HalcyraGame::Refl, "Tuning_ReflScalar"},
	    {&HalcyraGame::Barrel, "Tuning_Barrel"},
	    {&HalcyraGame::ScanBright, "Tuning_Scanline_Brightness"},
	    {&HalcyraGame::ScanOpacity, "Tuning_Scanline_Opacity"},
	    {&HalcyraGame::DiffuseLight, "Tuning_Diff_Brightness"},
	    {&HalcyraGame::SpecularLight, "Tuning_Spec_Brightness"},
	    {&HalcyraGame::SpecularPower, "Tuning_Spec_Power"},
	    {&HalcyraGame::FresnelLight, "Tuning_Fres_Brightness"},
	};
	// The values rise by an eighth, from 0.25 to 1.375. No two tunings share one, so swapped names
	// would show, and eighths are exact in binary, so the comparison can be exact.
	float value = 0.25f;
	for (const auto& t : tunings)
	{
		halcyra->*t.preference = value;
		EXPECT_EQ(Answer(*halcyra->screenMaterial, t.uniform).floatValue, value) << t.uniform;
		EXPECT_EQ(Uniform(*halcyra->screenMaterial, t.uniform), value) << t.uniform;
		value += 0.125f;
	}
	// One brightness fills red, green and blue alike, and the fourth component stays 0.
	halcyra->BorderBrightness = 0.5f;
	EXPECT_EQ(UniformValues(halcyra->monitorMaterial->defaultTechnique, *halcyra->monitorMaterial,
	                        EPS_MATERIAL, "MonitorColor", 4),
	          (std::vector<float>{0.5f, 0.5f, 0.5f, 0.0f}));
	EXPECT_EQ(SampledTexture(halcyra->screenMaterial->defaultTechnique, *halcyra->screenMaterial,
	                         EPS_MATERIAL, "scanlinesMap"),
	          CachedTexture("Scanlines"));
	// Without this the check above would also pass if the texture had not loaded and both names
	// were 0.
	EXPECT_NE(CachedTexture("Scanlines"), 0u);
	// The view through the game's camera.
	const std::vector<float> matrix = UniformValues(halcyra->screenMaterial->defaultTechnique,
	                                                *halcyra->screenMaterial, EPS_MATERIAL, "wvpMat", 16);
	// The sixteen floats are compared in memory order and exactly, so a transposed or recomputed
	// matrix would fail.
	const NMat4 viewProjection = halcyra->GetCamera()->getViewProjMatrix();
	EXPECT_EQ(matrix, std::vector<float>(viewProjection.m, viewProjection.m + 16));

	// Without a camera the camera's values are answered and left as they were.
	NCamera* camera = halcyra->defaultCamera;
	// The camera is put back before the test ends. The checks in between are non-fatal, so a
	// failure cannot skip the restore.
	halcyra->defaultCamera = nullptr;
	for (const char* name : {"nearPlaneDepth", "invNearFarPlaneDepth"})
		EXPECT_EQ(Answer(*halcyra->monitorMaterial, name).floatValue, -100.0f) << name;
	EXPECT_EQ(Answer(*halcyra->screenMaterial, "camPos").vectorValue.x, -100.0f);
	halcyra->defaultCamera = camera;
}

TEST_F(CRTScreenGL, TheFlatPictureFitsTheWindowsAspect)
{
	// The aspect at which the flat picture fills the window exactly, about 1.3061. A wider window
	// scales x by aspect / d: 1.7778 / 1.3061 = 1.3611. A narrower one scales y by d / aspect:
	// 1.3061 / 1.25 = 1.0449. The offset is (1 - scale) / 2, negative because the window reaches
	// past the frame on both sides.
	const float d = 1.1428572f * 1.1428572f;
	const struct
	{
		float screenAspect;
		float pixelAspect;
		NVec4 scalar;
		NVec4 offset;
	} cases[] = {
	    {16.0f / 9.0f, 1.1428572f, NVec4(1.3611f, 1.0f, 0.0f, 0.0f), NVec4(-0.1806f, 0.0f, 0.0f, 0.0f)},
	    {4.0f / 3.0f, 1.1428572f, NVec4(1.0208f, 1.0f, 0.0f, 0.0f), NVec4(-0.0104f, 0.0f, 0.0f, 0.0f)},
	    {5.0f / 4.0f, 1.1428572f, NVec4(1.0f, 1.0449f, 0.0f, 0.0f), NVec4(0.0f, -0.0224f, 0.0f, 0.0f)},
	    {d, 1.1428572f, NVec4(1.0f, 1.0f, 0.0f, 0.0f), NVec4(0.0f, 0.0f, 0.0f, 0.0f)},
	    // A minimised window, and pixel aspects the sliders never give.
	    {0.0f, 1.1428572f, NVec4(1.0f, 1.0f, 0.0f, 0.0f), NVec4(0.0f, 0.0f, 0.0f, 0.0f)},
	    {16.0f / 9.0f, 0.0f, NVec4(1.3611f, 1.0f, 0.0f, 0.0f), NVec4(-0.1806f, 0.0f, 0.0f, 0.0f)},
	    {16.0f / 9.0f, -1.0f, NVec4(1.3611f, 1.0f, 0.0f, 0.0f), NVec4(-0.1806f, 0.0f, 0.0f, 0.0f)},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.screenAspect << " " << c.pixelAspect);
		// The aspect is set directly, which allows values such as 0 that need no real window of
		// that shape.
		halcyra->logicalAspect = c.screenAspect;
		halcyra->PixelAspectRatio = c.pixelAspect;
		ExpectVector(Answer(*noCRT, "UVScalar").vectorValue, c.scalar, "UVScalar");
		ExpectVector(Answer(*noCRT, "UVOffset").vectorValue, c.offset, "UVOffset");
	}
	// The flat picture reads the clean frame, not a composite frame, so the signal passes do not
	// colour it.
	EXPECT_EQ(Answer(*noCRT, "compFrameMap").stringValue, NHashedString("Clean Frame"));
}

// With every term of the glass neutral the picture is a plain copy: its middle at the window's.
TEST_F(CRTScreenGL, ANeutralGlassShowsTheFramesMiddleAtTheWindowsMiddle)
{
	UseCRT(true);
	UseNeutralSignal(*halcyra);
	UseNeutralGlass(*halcyra);
	const NColor8 middle(230, 180, 10, 255);
	halcyra->roomClearColour = FIELD;
	// The block spans 124 to 132 by 108 to 116, around the frame's middle at (128, 112). The mesh
	// is kept so that it can be hidden before the overscan check.
	NMesh* block = FrameRect(124, 108, 8, 8, middle);
	for (const auto& [width, height] : WINDOWS)
	{
		SCOPED_TRACE(width);
		const Picture window = Window(width, height);
		const NColor8 seen = window.At(width / 2, height / 2);
		EXPECT_TRUE(Same(seen, middle)) << Describe(seen);
		NRenderTarget* written = halcyra->screenMaterial->compositeFrameIndex ? halcyra->compositeFrame2
		                                                                      : halcyra->compositeFrame1;
		// Checking the composite frame itself tells a fault in the signal from one in the glass.
		// The index names the target to read, as it does for compFrameMap.
		EXPECT_TRUE(Same(TargetPicture(written).At(128, 112), middle)) << "the frame written this frame";
		const PictureFit::Rect glass = PictureFit::Glass((float)width, (float)height);
		EXPECT_TRUE(Same(window.At((int)glass.left + 4, (int)glass.top + 4), FIELD));
	}
	// Overscan 2 shows the frame's middle half across the whole glass.
	block->visible = false;
	// At overscan 2 the scale is 0.5, so the glass covers x from 64 to 192 and y from 56 to 168,
	// exactly this rectangle. At overscan 1 the corners lie outside it and show the field.
	FrameRect(64, 56, 128, 112, middle);
	for (float overscan : {1.0f, 2.0f})
	{
		halcyra->Overscan = overscan;
		const Picture window = Window(1024, 768);
		for (const auto& [x, y] : {std::pair<int, int>{4, 4}, {1019, 4}, {4, 763}, {1019, 763}})
		{
			const NColor8 seen = window.At(x, y);
			EXPECT_TRUE(Same(seen, overscan == 2.0f ? middle : FIELD)) << overscan << " at " << x << "," << y;
		}
	}
}

TEST_F(CRTScreenGL, TheFramesTopLeftShowsAtTheTopLeftOfTheGlassAndOfTheFlatPicture)
{
	UseNeutralSignal(*halcyra);
	UseNeutralGlass(*halcyra);
	halcyra->roomClearColour = FIELD;
	// Marking a single corner makes a mirrored or upside-down picture fail: the samples at the top
	// right and bottom left must be field.
	FrameRect(0, 0, 16, 16, MARKER);
	for (bool crt : {true, false})
	{
		UseCRT(crt);
		for (const auto& [width, height] : WINDOWS)
		{
			SCOPED_TRACE(testing::Message() << (crt ? "glass " : "flat ") << width);
			const Picture window = Window(width, height);
			const PictureFit::Rect picture =
			    crt ? PictureFit::Glass((float)width, (float)height)
			        : PictureFit::Placement(
			              (float)width, (float)height,
			              PictureFit::FlatScalar(halcyra->logicalAspect, halcyra->PixelAspectRatio),
			              PictureFit::FlatOffset(halcyra->logicalAspect, halcyra->PixelAspectRatio), 1.0f);
			// The samples keep a few pixels inside the picture, clear of its blended edges. A left
			// edge at 254.7, say, is rounded up to 255 and sampled at 257.
			const int left = (int)std::ceil(picture.left) + 2;
			const int top = (int)std::ceil(picture.top) + 2;
			const int right = (int)(picture.left + picture.width) - 3;
			const int bottom = (int)(picture.top + picture.height) - 3;
			EXPECT_TRUE(Same(window.At(left, top), MARKER)) << Describe(window.At(left, top));
			EXPECT_TRUE(Same(window.At(right, top), FIELD)) << Describe(window.At(right, top));
			EXPECT_TRUE(Same(window.At(left, bottom), FIELD)) << Describe(window.At(left, bottom));
			// Four pixels left of the sample is two outside the rounded edge. The condition keeps
			// that inside the window when there is no bar. The glass is left out because the
			// cabinet or the backdrop lies beside it, not black.
			if (!crt && left > 4)
			{
				EXPECT_TRUE(Same(window.At(left - 4, top), BLACK)) << "the bar beside the flat picture";
			}
		}
	}
}

TEST_F(CRTScreenGL, TheCabinetShowsBesideTheGlassUnlessShowBorderIsOff)
{
	UseCRT(true);
	halcyra->roomClearColour = FIELD;
	const NHashedString lighting("Lighting");
	const NHashedString showBorder("ShowBorder");
	ASSERT_TRUE(halcyra->monitorMesh->visible);
	const Picture framed = Window(1920, 1080);
	// Column 100 lies left of the glass. Of the 18 samples, at heights 100 to 950, at least 11
	// must be neither backdrop nor black, which leaves room for dark or open spots on the cabinet.
	int lit = 0;
	for (int y = 100; y < 1000; y += 50)
		lit += !Same(framed.At(100, y), BACKDROP) && !Same(framed.At(100, y), BLACK);
	EXPECT_GT(lit, 10) << "the cabinet beside the glass";

	// The change goes through the preference file with no callback called here, so this also tests
	// that setting the key hides the mesh at once.
	halcyra->PrefsFile.SetVariableValue(lighting, showBorder, "false");
	EXPECT_FALSE(halcyra->monitorMesh->visible);
	const Picture bare = Window(1920, 1080);
	for (int y = 100; y < 1000; y += 50)
		EXPECT_TRUE(Same(bare.At(100, y), BACKDROP)) << y << ": " << Describe(bare.At(100, y));
	// Two pictures taken frames apart are compared exactly, which relies on the steady frames
	// chosen in SetUp.
	EXPECT_TRUE(Same(bare.At(960, 540), framed.At(960, 540))) << "the glass stays";
	EXPECT_TRUE(halcyra->screenMesh->visible);
	halcyra->PrefsFile.SetVariableValue(lighting, showBorder, "true");
	EXPECT_TRUE(halcyra->monitorMesh->visible);
}

namespace
{
// The glass unreadable and the cabinet without texture coordinates, in the per-user "Mods/"
// folder, which comes before the packs.
class CRTBrokenMeshesGL : public HalcyraGameFixture
{
protected:
	// Both files must exist before StartGame, since the meshes are loaded during start-up. Logging
	// is switched on in the starting preferences so that messages from that loading are kept.
	void SetUp() override
	{
		WriteUserFile("Mods/", "Screen.m3d", "M3D? not a mesh", "Quintarra");
		float positions[9] = {0, 0, 0, 0, 1, 0, 0, 0, 1};
		unsigned short indices[3] = {0, 1, 2};
		NM3DFileInfo info;
		info.Reset();
		info.header.streamCount = 1;
		info.header.vertexCount = 3;
		info.header.indexCount = 3;
		info.indexInfo.indexSize = 2;
		// The info points at this function's arrays, which have to outlive the SaveM3D call.
		info.indexInfo.data = indices;
		// Positions alone, at 12 bytes a vertex for three floats: a file that is well formed but
		// lacks the texture coordinates the cabinet needs.
		info.streams.push(NM3DVertexStreamInfo{SU_POSITION, 12, positions});
		const std::string mods = QuintarraFolder() + "Mods/";
		ASSERT_TRUE(SaveM3D((mods + "Monitor2.m3d").c_str(), info));
		StartGame("DoLogging: true");
		EndSplash();
		UseSteadyFrames();
		halcyra->player->renderableComp->SetVisibility(false);
	}
};
} // namespace

TEST_F(CRTBrokenMeshesGL, AMeshThatCannotBeUsedDrawsNothingAndThePictureGoesOn)
{
	EXPECT_EQ(halcyra->screenMesh->vertexBuffer, nullptr);
	EXPECT_EQ(halcyra->monitorMesh->vertexBuffer, nullptr);
	int screenLines = 0;
	int monitorLines = 0;
	for (const std::string& line : LogLines("Quintarra"))
	{
		screenLines += line.find("Screen.m3d") != std::string::npos;
		monitorLines += line.find("Monitor2.m3d") != std::string::npos;
	}
	// The unreadable file may be reported more than once, while the cabinet's missing coordinates
	// must give exactly one line.
	EXPECT_GE(screenLines, 1);
	EXPECT_EQ(monitorLines, 1);
	halcyra->CRTSim = true;
	HalcyraGame::ConfigCallback_CRTSim();
	halcyra->RunFrame(); // nothing to draw, nothing to crash
	halcyra->CRTSim = false;
	HalcyraGame::ConfigCallback_CRTSim();
	// The flat picture needs neither mesh, so a field colour in the middle shows that the rest of
	// the frame is still drawn. It reads the clean frame, so no neutral signal has to be set for
	// an exact match.
	halcyra->roomClearColour = FIELD;
	halcyra->RunFrame();
	NRenderTarget* window = halcyra->preHUDTarget;
	EXPECT_TRUE(Same(TargetPicture(window).At(window->width / 2, window->height / 2), FIELD));
}
