/*
 * Calls methods of a game object that is never started and compares their answers with fixed
 * values, from its names and string files to the camera position and the anaglyph settings. Most
 * tests build the game on the stack and set the fields that a method reads, then call it. A player
 * or camera lent to the game is a local of the test, so the pointer is cleared before the test
 * ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "HalcyraGame.h"
#include "LogCapture.h"
#include "NCamera.h"
#include "NLocMgr.h"
#include "Player.h"

// The game object's answers that need no window: what other parts of the game and the engine ask
// it, before and after it has what they ask about.

TEST(HalcyraGameAnswers, GetInstanceMakesTheGameOnlyWhenThereIsNoApplication)
{
	HalcyraGame* made = HalcyraGame::GetInstance();
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(NCore::Instance, made);
	EXPECT_EQ(HalcyraGame::GetInstance(), made);
	delete made;
	// A plain NBaseGame is an application but no HalcyraGame. GetInstance then gives null and does
	// not put a game in its place, so a caller has to be ready for null.
	NCore::Instance = new NBaseGame();
	EXPECT_EQ(HalcyraGame::GetInstance(), nullptr) << "another application is not the game";
	delete NCore::Instance;
}

TEST(HalcyraGameAnswers, TheGameIsDorvanesWhileItsFolderStaysThePublishers)
{
	HalcyraGame game;
	const struct
	{
		const char* what;
		std::string answer;
		const char* expected;
	} cases[] = {
	    {"author", game.GetAuthorName(), "Dorvane"},
	    {"publisher, the per-user folder's parent", game.GetPublisherName(), "Brightcairn"},
	    {"per-user folder", game.GetLocalAppDataPathName(), "Quintarra"},
	    {"project", game.GetProjectName(), "Quintarra"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.answer, c.expected) << c.what;

	// The console's banner names the game's copyright and its author.
	NCore* const running = NCore::Instance;
	// Set only around Init, which takes the banner's names from the running application, and then
	// put back.
	NCore::Instance = &game;
	game.console.Init();
	NCore::Instance = running;
	EXPECT_STREQ(game.console.outputLines[NGameConsole::OUTPUT_LINES - 2],
	             "Copyright (C) Brightcairn Dorvane");
}

TEST(HalcyraGameAnswers, ThePlayerHandleIsNullWithoutAPlayer)
{
	HalcyraGame game;
	EXPECT_EQ(game.GetPlayerHandle().GetKey(), 0u);
	Player player;
	game.player = &player;
	EXPECT_EQ(static_cast<NRTTIBase*>(game.GetPlayerHandle()), &player);
	// player is declared after game and so is destroyed first; the game must not keep pointing at
	// it.
	game.player = nullptr;
	EXPECT_EQ(game.GetPlayerHandle().GetKey(), 0u);
}

TEST(HalcyraGameAnswers, TheDialogStringsAreTheCampaignsOwn)
{
	HalcyraGame game;
	EXPECT_EQ(game.GetDialogLocFilename(), NHashedString("Strings")) << "before any campaign";
	// The prefix brings its own underscore, so "KRV_" and "Strings" join to "KRV_Strings"; an
	// empty prefix leaves "Strings".
	game.campaignPrefix = "KRV_";
	EXPECT_EQ(game.GetDialogLocFilename(), NHashedString("KRV_Strings"));
}

TEST(HalcyraGameAnswers, TheConfigurationStringEndsWithTheGamesBuildTagAndItsLineEnd)
{
	HalcyraGame game;
	// The qualified call runs the engine's version on the same object, so only the part the game
	// appends is spelled out.
	const std::string engine = game.NBaseGame::GetCompleteConfigString();
	EXPECT_EQ(game.GetCompleteConfigString(), engine + "Halcyra:  _QELT _FINALRELEASE _PLAT_LINUX\r\n");
}

TEST(HalcyraGameAnswers, TheResetTextIsThePauseMenusLastSaveLine)
{
	HalcyraGame game;
	// Looked up by its keys and not written out, so the test does not depend on the wording of the
	// line.
	const NString expected = NLocMgr::GetInstance()->GetString(
	    NHashedString("HalcyraMenus"), NHashedString("PauseMenu"), NHashedString("LastSave"));
	EXPECT_STREQ(game.GetAdditionalDataForReset().GetText(), expected.GetText());
}

TEST(HalcyraGameAnswers, TheEngineCameraStandsWhereTheFieldOfViewSpansTheUnitSquare)
{
	const float inf = std::numeric_limits<float>::infinity();
	const struct
	{
		const char* what;
		float fov;
		bool placed;
		// The camera stands at minus the cotangent of half the angle, the distance from which that
		// half angle spans one unit. For 60 degrees this is 1 / tan 30 = 1.7320508. At 0 the
		// cotangent has no value, and at 180 the distance would shrink to nothing, so both ends
		// are refused.
		float x;
	} cases[] = {
	    {"the default 30 degrees: cot 15", 30.0f, true, -3.7320508f},
	    {"90 degrees: cot 45", 90.0f, true, -1.0f},
	    {"60 degrees, the slider's top", 60.0f, true, -1.7320508f},
	    {"0, as \"FOV: abc\" reads", 0.0f, false, 0.0f},
	    {"180 degrees", 180.0f, false, 0.0f},
	    {"negative", -30.0f, false, 0.0f},
	    {"beyond a half turn", 270.0f, false, 0.0f},
	    {"not a number", std::nanf(""), false, 0.0f},
	    {"infinite", inf, false, 0.0f},
	};
	HalcyraGame game;
	NCamera camera;
	game.defaultCamera = &camera;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		// A position away from the origin, so that a refused angle which still moved the camera
		// would be noticed.
		const NVec3 before(7.0f, 8.0f, 9.0f);
		camera.setPos(before);
		game.FOV = c.fov;
		LogCapture log;
		game.OnSetFOV();
		if (c.placed)
		{
			EXPECT_NEAR(camera.pos.x, c.x, 2e-6f);
			EXPECT_EQ(camera.pos.y, 0.0f);
			EXPECT_EQ(camera.pos.z, 0.0f);
			EXPECT_EQ(log.Text(), "");
		}
		else
		{
			EXPECT_EQ(camera.pos, before) << "the camera stays";
			EXPECT_NE(log.Text().find("is not between 0 and 180 degrees"), std::string::npos);
		}
	}
	game.defaultCamera = nullptr;
}

TEST(HalcyraGameAnswers, TheAnaglyphHooksAnswerTheEyeOnlyWhileAnaglyph3DIsOn)
{
	HalcyraGame game;
	game.eyeDistance = 0.25f;
	game.eyeDistanceOffset = -0.5f;
	game.eyeColor = NVec4(1.0f, 0.0f, 0.0f, 0.5f);
	game.eyeSilhouetteFix = true;
	game.Desaturation = 0.875f;
	game.Brightness = 0.25f;
	// The last row turns the mode off again with the fields still set, so the neutral answers must
	// come from the switch. Desaturation and brightness are answered as one minus the field: 1 -
	// 0.875 = 0.125 and 1 - 0.25 = 0.75. These fractions are exact in binary, which allows
	// comparing without a tolerance.
	const struct
	{
		bool on;
		float distance;
		float offset;
		NVec4 color;
		bool silhouette;
		float desaturation;
		float gamma;
	} cases[] = {
	    {false, 0.0f, 0.0f, NVec4(1, 1, 1, 1), false, 1.0f, 1.0f},
	    {true, 0.25f, -0.5f, NVec4(1, 0, 0, 0.5f), true, 0.125f, 0.75f},
	    {false, 0.0f, 0.0f, NVec4(1, 1, 1, 1), false, 1.0f, 1.0f},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.on ? "on" : "off");
		game.Anaglyph3D = c.on;
		EXPECT_EQ(game.HACK_GetAnaglyphDistance(), c.distance);
		EXPECT_EQ(game.HACK_GetAnaglyphDistanceOffset(), c.offset);
		EXPECT_EQ(game.HACK_GetAnaglyphColor(), c.color);
		EXPECT_EQ(game.HACK_GetAnaglyphSilhFix(), c.silhouette);
		EXPECT_EQ(game.HACK_GetAnaglyphDesat(), c.desaturation);
		EXPECT_EQ(game.HACK_GetAnaglyphGamma(), NVec4(c.gamma, c.gamma, c.gamma, c.gamma));
	}
}
