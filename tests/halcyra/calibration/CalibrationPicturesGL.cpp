#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "CRTRef.h"
#include "CRTRefMaterial.h"
#include "FrameQuad.h"
#include "NImage.h"
#include "NRenderTarget.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "PictureChainFixture.h"
#include "TunerBackMaterial.h"
#include "TunerBallMaterial.h"
#include "NWindowSub.h"
#include "XInputWindow.h"

// The screen simulation's calibration pictures in the started game: the CRT tuner's backdrop and
// swinging ball, and the reference card the console's "crtref" shows, read from their materials and
// from "Clean Frame" and the window.

namespace
{
constexpr float PI = 3.14159265f;

std::string Describe(NColor8 c)
{
	return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

std::string Describe(const NVec3& v)
{
	return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}

class CalibrationPicturesGL : public PictureChainFixture
{
protected:
	void SetUp() override
	{
		EnterPlay();
		UseSteadyFrames();
		back = Quad(HalcyraGame::TUNER_BACK_QUAD);
		ball = Quad(HalcyraGame::TUNER_BALL_QUAD);
		ASSERT_NE(back, nullptr);
		ASSERT_NE(ball, nullptr);
		ASSERT_NE(BackMaterial(), nullptr);
		ASSERT_NE(BallMaterial(), nullptr);
	}

	FrameQuad* Quad(HalcyraGame::FeatureQuad which) { return halcyra->featureQuads[which]; }
	TunerBackMaterial* BackMaterial() { return dynamic_cast<TunerBackMaterial*>(back->material); }
	TunerBallMaterial* BallMaterial() { return dynamic_cast<TunerBallMaterial*>(ball->material); }

	// The reference card's quad, filed as the game files it.
	NRenderableInterface* Reference()
	{
		const auto* entry = halcyra->persistentEntities.find(NHashedString("Debug Background Entity"));
		CRTRef* reference = entry ? Cast<CRTRef>(entry->entry.value) : nullptr;
		NRenderableComponent* renderables = reference ? reference->GetComponent<NRenderableComponent>() : nullptr;
		return renderables ? renderables->GetRenderableByName(NHashedString()) : nullptr;
	}

	// "Clean Frame" after one more frame, top row first.
	Picture Frame()
	{
		halcyra->RunFrame();
		return TargetPicture(halcyra->cleanFrame);
	}

	// The pixel of "Clean Frame" at column x and row y counted from the bottom (clip y up).
	static NColor8 FromBottom(const Picture& frame, int x, int y) { return frame.At(x, FRAME_HEIGHT - 1 - y); }

	// A line typed into the game's console with real keys, the console closed after.
	void TypeIntoConsole(const std::string& line)
	{
		XInputWindow keys;
		halcyra->UnlockCursor();
		ASSERT_TRUE(keys.Open(halcyra->window->window));
		const auto tap = [&](KeySym key) {
			keys.PressKey(key);
			Pass();
			keys.ReleaseKey(key);
			Pass();
		};
		tap(XK_grave);
		for (char c : line)
			keys.Type((KeySym)c);
		Pass();
		tap(XK_Return);
		tap(XK_grave);
	}
	// One pass of the program's loop: its events read, then the frame.
	void Pass()
	{
		halcyra->isRunning();
		halcyra->RunFrame();
	}

	FrameQuad* back = nullptr;
	FrameQuad* ball = nullptr;
};

// A unit-square corner (u, v, 0, 1) taken as a row vector: its clip x and y.
std::pair<float, float> RowTimes(float u, float v, const NMat4& m)
{
	return {u * m.m[0] + v * m.m[4] + m.m[12], u * m.m[1] + v * m.m[5] + m.m[13]};
}
} // namespace

TEST_F(CalibrationPicturesGL, AfterStartUpTheTunerFullMapAndReferenceAreHidden)
{
	for (HalcyraGame::FeatureQuad hidden : {HalcyraGame::TUNER_BACK_QUAD, HalcyraGame::TUNER_BALL_QUAD,
	                                        HalcyraGame::FULL_MAP_CONTENT_QUAD, HalcyraGame::FULL_MAP_INDICATOR_QUAD})
	{
		ASSERT_NE(Quad(hidden), nullptr) << hidden;
		EXPECT_FALSE(Quad(hidden)->visible) << hidden;
	}
	ASSERT_NE(Reference(), nullptr);
	EXPECT_FALSE(Reference()->visible);
	NEntity* card = halcyra->persistentEntities.find(NHashedString("Debug Background Entity"))->entry.value;
	EXPECT_EQ(card->GetClassName(), NHashedString("CRTRef"));
	EXPECT_TRUE(card->IsA(NHashedString("NEntity")));
	EXPECT_EQ(BackMaterial()->textureName, NHashedString("Tuner Texture (Back)"));
	EXPECT_EQ(BallMaterial()->textureName, NHashedString("Tuner Texture (Ball)"));
	EXPECT_EQ(Describe(BackMaterial()->size), Describe(NVec3(64, 128, 1)));
	// Each tuner material holds both pictures.
	EXPECT_NE(CachedTexture("Tuner Texture (Back)"), 0u);
	EXPECT_NE(CachedTexture("Tuner Texture (Ball)"), 0u);
	EXPECT_EQ(EffectUses("Tuner Shader"), 2);
}

// Where the ball's corner is for the engine time, against the sines it follows; only the engine
// frame's tick moves it.
TEST_F(CalibrationPicturesGL, TheBallFollowsAFigureEightOnTheEngineTime)
{
	TunerBallMaterial* material = BallMaterial();
	const struct
	{
		float time;
		float x;
		float y;
	} cases[] = {
	    {0.0f, 184.0f, 120.0f},
	    {PI / 6.0f, 184.0f, 166.0f},
	    {PI / 12.0f, 198.0f, 120.0f + 46.0f * std::sin(PI / 4.0f)},
	    {0.125f, 184.0f + 14.0f * std::sin(0.75f), 120.0f + 46.0f * std::sin(0.375f)},
	    {-1.0f, 184.0f + 14.0f * std::sin(-6.0f), 120.0f + 46.0f * std::sin(-3.0f)},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.time);
		halcyra->engineTime = c.time;
		for (unsigned char other : {NTickGroup_Game, NTickGroup_Render})
		{
			material->position = NVec3(-5.0f, -5.0f, 0.0f);
			material->Tick_CalcUpdate(0.0f, other);
			EXPECT_EQ(Describe(material->position), Describe(NVec3(-5.0f, -5.0f, 0.0f))) << (int)other;
		}
		material->Tick_CalcUpdate(0.0f, NTickGroup_Engine | NTickGroup_Render);
		// The table's linear steps keep it within a few thousandths.
		EXPECT_NEAR(material->position.x, c.x, 0.01f);
		EXPECT_NEAR(material->position.y, c.y, 0.01f);
	}
	// Past some months of engine time the table steps no longer fit an int, and the float products
	// say little of where the ball is; it stays on its figure all the same.
	for (float time : {86400.0f * 200.0f, 1e10f, 3e38f, -86400.0f * 200.0f})
	{
		SCOPED_TRACE(time);
		halcyra->engineTime = time;
		material->Tick_CalcUpdate(0.0f, NTickGroup_Engine);
		EXPECT_GE(material->position.x, 170.0f);
		EXPECT_LE(material->position.x, 198.0f);
		EXPECT_GE(material->position.y, 74.0f);
		EXPECT_LE(material->position.y, 166.0f);
	}
	// A time that is no number reads the table's first entry rather than beyond it.
	EXPECT_EQ(TunerBallMaterial::TableSine(std::nanf("")), 0.0f);
	EXPECT_EQ(TunerBallMaterial::TableSine(INFINITY), 0.0f);
	// In the engine's tick list: a frame moves the ball to where its engine time puts it, hidden too.
	halcyra->RunFrame();
	const NVec3 corner = TunerBallMaterial::Corner(halcyra->engineTime);
	EXPECT_EQ(Describe(material->position), Describe(corner));
}

TEST_F(CalibrationPicturesGL, TheBackdropCoversItsRectangleOfTheFrameAndTheBallSwingsOverIt)
{
	const NMat4 wvp = Answer(*BackMaterial(), "wvpMat").matrixValue;
	const auto [lowX, lowY] = RowTimes(0.0f, 0.0f, wvp);
	const auto [highX, highY] = RowTimes(1.0f, 1.0f, wvp);
	EXPECT_NEAR(lowX, 0.25f, 1e-4f);
	EXPECT_NEAR(lowY, -0.4286f, 1e-4f);
	EXPECT_NEAR(highX, 0.75f, 1e-4f);
	EXPECT_NEAR(highY, 0.7143f, 1e-4f);
	EXPECT_EQ(wvp.m[3] + wvp.m[7] + wvp.m[11], 0.0f) << "w stays 1";
	EXPECT_EQ(wvp.m[15], 1.0f);
	EXPECT_EQ(Answer(*BackMaterial(), "DiffuseMap").stringValue, NHashedString("Tuner Texture (Back)"));

	const NColor8 behind(90, 10, 10, 255);
	FrameRect(0, 0, FRAME_WIDTH, FRAME_HEIGHT, behind);
	back->visible = true;
	ball->visible = true;
	const Picture frame = Frame();
	const NColor8 edge(255, 255, 255, 255);
	// Columns 160 to 223, rows 64 to 191 from the bottom: the backdrop's white edge, the frame's
	// colour just outside it.
	for (const auto& [x, y] : {std::pair{160, 64}, {223, 64}, {160, 191}, {223, 191}, {190, 64}, {160, 100}})
		EXPECT_EQ(Describe(FromBottom(frame, x, y)), Describe(edge)) << x << "," << y;
	for (const auto& [x, y] : {std::pair{159, 100}, {224, 100}, {190, 63}, {190, 192}})
		EXPECT_EQ(Describe(FromBottom(frame, x, y)), Describe(behind)) << x << "," << y;
	// The ball's middle is its light grey; its magenta corners are left out, nowhere drawn.
	const NVec3 corner = BallMaterial()->position;
	EXPECT_EQ(Describe(FromBottom(frame, (int)corner.x + 8, (int)corner.y + 8)), Describe(NColor8(0xD8, 0xE0, 0xF0, 255)));
	for (int y = 0; y < FRAME_HEIGHT; ++y)
		for (int x = 0; x < FRAME_WIDTH; ++x)
			ASSERT_NE(Describe(frame.At(x, y)), Describe(NColor8(255, 0, 255, 255))) << x << "," << y;
}

// Typed once the card shows in "Clean Frame" upright, moved sideways by its scroll, and changes the
// window through the signal chain; typed again it is gone.
TEST_F(CalibrationPicturesGL, CrtrefShowsTheReferenceCardThroughTheChainAndHidesItAgain)
{
	NImage card;
	ASSERT_TRUE(card.loadBMP("crtref.bmp"));
	card.loadPAL("ntsc.pal");
	ASSERT_EQ(card.width, FRAME_WIDTH);
	ASSERT_EQ(card.height, FRAME_HEIGHT);
	NRenderableInterface* reference = Reference();
	ASSERT_NE(reference, nullptr);
	const Picture hidden = DrawFrame();

	TypeIntoConsole("crtref");
	ASSERT_FALSE(halcyra->console.isOpen);
	EXPECT_TRUE(reference->visible);
	const Picture frame = Frame();
	auto* material = dynamic_cast<CRTRefMaterial*>(static_cast<NMesh*>(reference)->material);
	ASSERT_NE(material, nullptr);
	const int shift = (int)std::floor(Answer(*material, "Scroll").floatValue * 8.0f) % FRAME_WIDTH;
	int differing = 0;
	for (int y = 0; y < FRAME_HEIGHT; ++y)
		for (int x = 0; x < FRAME_WIDTH; ++x)
			differing += Describe(frame.At(x, y)) != Describe(card.getPixel((x + shift) % FRAME_WIDTH, y));
	EXPECT_EQ(differing, 0) << "shift " << shift;
	DrawFrame();
	const Picture shown = DrawFrame();
	int changed = 0;
	for (size_t i = 0; i < shown.pixels.size(); ++i)
		changed += Describe(shown.pixels[i]) != Describe(hidden.pixels[i]);
	EXPECT_GT(changed, (int)shown.pixels.size() / 4) << "the window shows the card";

	TypeIntoConsole("CRTRef");
	EXPECT_FALSE(reference->visible);
}

// The card's scroll is the game time: still while the game is paused, one step on with each step.
TEST_F(CalibrationPicturesGL, TheScrollStaysWhilePausedAndGrowsWithEveryGameStep)
{
	auto* material = dynamic_cast<CRTRefMaterial*>(static_cast<NMesh*>(Reference())->material);
	ASSERT_NE(material, nullptr);
	EXPECT_EQ(Answer(*material, "CRTRefTex").stringValue, NHashedString("CRT Reference Texture"));
	// The console pauses the game as a menu does.
	halcyra->console.Toggle();
	ASSERT_TRUE(halcyra->GamePaused());
	halcyra->RunFrame();
	const float paused = Answer(*material, "Scroll").floatValue;
	for (int i = 0; i < 4; ++i)
		halcyra->RunFrame();
	EXPECT_EQ(Answer(*material, "Scroll").floatValue, paused);
	halcyra->console.Toggle();
	float before = paused;
	for (int i = 0; i < 4; ++i)
	{
		halcyra->RunFrame();
		const float now = Answer(*material, "Scroll").floatValue;
		EXPECT_EQ(now, halcyra->gameTime);
		if (halcyra->stepCount > 0)
		{
			EXPECT_GT(now, before);
		}
		before = now;
	}
	EXPECT_GT(before, paused);
}
