#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "EngineFrameFixture.h"
#include "NAudioMgr.h"
#include "NControlConfig.h"
#include "NInputHandler.h"
#include "NSound.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"
#include "NRenderPass.h"
#include "NRenderer.h"
#include "NResSensCamera.h"
#include "NZUPIntroSplash.h"
#include "NZUPIntroSplashShiny.h"

// The intro splash as the application starts it at the end of start-up, driven through the
// manager's game pass in steps of 1/64 s so that every time is exact, and drawn through the
// engine's passes with the engine's own splash content.

namespace
{
const NHashedString SplashName("Intro Splash Cinematic");

// Counts what follows the splash; on a quick start it is asked for while postinit runs.
class SplashGame : public StartupGame
{
public:
	void postinit() override
	{
		QuickStart = quickStart;
		inPostinit = true;
		StartupGame::postinit();
		inPostinit = false;
	}
	bool OnNewGameStart() override
	{
		newGamesInPostinit += inPostinit ? 1 : 0;
		++newGames;
		return StartupGame::OnNewGameStart();
	}
	NGameMenu* GetTitleScreenMenu(bool flag) override
	{
		++titleScreens;
		return StartupGame::GetTitleScreenMenu(flag);
	}
	// Only the test's own content folder: the splash finds none of its files.
	void addStreamSources() override
	{
		if (withoutContent)
			NStreamMgr::GetInstance()->AddSourceFolder(contentFolder.c_str());
		else
			StartupGame::addStreamSources();
	}

	bool quickStart = false;
	bool withoutContent = false;
	bool inPostinit = false;
	int newGames = 0;
	int newGamesInPostinit = 0;
	int titleScreens = 0;
};

class SplashGL : public EngineFrameFixture
{
protected:
	void Start(bool quickStart = false, bool withoutContent = false)
	{
		WriteUserFile("Config/", "Config.ini", "\r\n[Video]\r\nWidthWindowed: 320\r\nHeightWindowed: 240\r\nFullscreen: false\r\n");
		splashGame = new SplashGame();
		splashGame->quickStart = quickStart;
		splashGame->withoutContent = withoutContent;
		StartUp(splashGame);
		splash = static_cast<NZUPIntroSplashShiny*>(NSubroutineMgr::GetInstance()->GetSubroutine(SplashName));
	}

	// Game steps until the splash has run that long (or has ended).
	void RunUntil(float seconds)
	{
		while (Running() && splash->elapsed < seconds)
		{
			gameTime += Step;
			NSubroutineMgr::Instance->Update_Game(gameTime, Step);
		}
	}

	bool Running() const { return NSubroutineMgr::GetInstance()->IsSubroutineRunning(SplashName); }

	int StingerVoices() const
	{
		const NSound* stinger = static_cast<const NSound*>(NAudioMgr::GetInstance()->GetSound(NHashedString("ZUP Stinger")));
		return stinger ? (int)stinger->GetNumVoices() : -1;
	}

	// Pixels of the logos: the 3D letters' blue grid, and the flat logo's warm white letters.
	static int Count(const Picture& frame, const std::function<bool(NColor8)>& test)
	{
		int count = 0;
		for (const NColor8& pixel : frame.pixels)
			count += test(pixel) ? 1 : 0;
		return count;
	}
	static bool Grid(NColor8 p) { return p.b > 120 && p.b > p.r + 60; }
	static bool Letters(NColor8 p) { return p.r > 200 && p.g > 200 && p.b > 190; }

	static constexpr float Step = 1.0f / 64.0f;
	SplashGame* splashGame = nullptr;
	NZUPIntroSplashShiny* splash = nullptr;
	float gameTime = 0.0f;
};
} // namespace

TEST_F(SplashGL, TheLogosShowFadeAndGoOnTheirTimelineThenTheTitleScreenIsAskedFor)
{
	Start();
	ASSERT_NE(splash, nullptr) << "started by postinit";
	EXPECT_TRUE(splash->blocksInput);
	EXPECT_TRUE(splash->inGameTime);
	EXPECT_EQ(splash->duration, 4.5f);
	EXPECT_EQ(Count(DrawFrame(), Grid), 0) << "nothing before 0.2 s";
	EXPECT_EQ(StingerVoices(), 0);

	RunUntil(0.203125f);
	EXPECT_EQ(StingerVoices(), 1) << "the stinger once past 0.2 s";
	RunUntil(1.5f);
	const Picture zoomed = DrawFrame();
	EXPECT_GT(Count(zoomed, Grid), 1000) << "the 3D logo, fully visible since 1.475 s";
	EXPECT_EQ(StingerVoices(), 1) << "played once";

	RunUntil(2.75f);
	const Picture flat = DrawFrame();
	EXPECT_EQ(Count(flat, Grid), 0) << "the 3D logo gone by 2.75 s";
	EXPECT_GT(Count(flat, Letters), 200) << "the flat logo, in since 2.43125 s";

	RunUntil(4.453125f);
	EXPECT_EQ(Count(DrawFrame(), Letters), 0) << "the flat logo faded out by 4.45 s";
	EXPECT_EQ(splashGame->titleScreens, 0);
	RunUntil(5.0f);
	EXPECT_FALSE(Running()) << "ended at 4.5 s";
	EXPECT_EQ(splashGame->titleScreens, 1);
	EXPECT_EQ(splashGame->newGames, 0);
	const Picture after = DrawFrame();
	EXPECT_EQ(Count(after, Grid) + Count(after, Letters), 0);
	EXPECT_EQ(NAudioMgr::GetInstance()->GetSound(NHashedString("ZUP Stinger")), nullptr) << "unloaded";
	EXPECT_FALSE(NRenderer::Instance->GetRenderPass(game->GetDefaultPassName())->clearColorFlag)
	    << "the pass's own clear given back";
}

TEST_F(SplashGL, ThePartsOfTheTimeline)
{
	Start();
	ASSERT_NE(splash, nullptr);
	const struct
	{
		float time;
		float zoomedFov;
		float mesh;
		float logo;
	} points[] = {
	    {0.0f, 120.0f, 0.0f, 0.0f},
	    {0.2f, 120.0f, 0.0f, 0.0f},
	    {1.15625f, -1.0f, -1.0f, 0.0f},
	    {1.475f, -1.0f, 1.0f, -1.0f},
	    {1.9f, 5.0f, -1.0f, -1.0f},
	    {2.43125f, 5.0f, -1.0f, 1.0f},
	    {2.75f, 5.0f, 0.0f, 1.0f},
	    {3.175f, 5.0f, 0.0f, 1.0f},
	    {4.45f, 5.0f, 0.0f, 0.0f},
	};
	for (const auto& p : points)
	{
		SCOPED_TRACE(p.time);
		splash->elapsed = p.time;
		// The camera follows the clock at the next update; a zero step keeps it.
		splash->Update(0.0f, 0.0f);
		// -1: not checked at that time.
		if (p.zoomedFov >= 0.0f)
		{
			EXPECT_NEAR(splash->splashCamera->fov * 180.0f / 3.14159265f, p.zoomedFov, 0.01f);
		}
		if (p.mesh >= 0.0f)
		{
			EXPECT_NEAR(std::clamp(splash->MeshFade(), 0.0f, 1.0f), p.mesh, 0.001f);
		}
		if (p.logo >= 0.0f)
		{
			EXPECT_NEAR(std::clamp(splash->LogoFade(), 0.0f, 1.0f), p.logo, 0.001f);
		}
	}
}

TEST_F(SplashGL, ASkipPressBeforeTheStingerEndsItSilently)
{
	Start();
	ASSERT_NE(splash, nullptr);
	RunUntil(0.125f);
	// Enter pressed in this step's snapshot, read by the game step's controls.
	NInputHandler* input = NInputHandler::GetInstance();
	input->previous.keys[SDL_SCANCODE_RETURN] = 0;
	input->current.keys[SDL_SCANCODE_RETURN] = 1;
	gameTime += Step;
	NControlConfig::GetInstance()->Tick(Step, gameTime, 2);
	NSubroutineMgr::Instance->Update_Game(gameTime, Step);
	EXPECT_FALSE(Running());
	EXPECT_EQ(splashGame->titleScreens, 1);
	EXPECT_EQ(NAudioMgr::GetInstance()->GetSound(NHashedString("ZUP Stinger")), nullptr);
}

TEST_F(SplashGL, AQuickStartStartsTheNewGameInPostinitAndDrawsNoSplash)
{
	Start(true);
	EXPECT_EQ(splash, nullptr);
	EXPECT_FALSE(Running());
	EXPECT_EQ(splashGame->newGamesInPostinit, 1);
	EXPECT_EQ(splashGame->newGames, 1);
	EXPECT_EQ(splashGame->titleScreens, 0);
	const Picture frame = DrawFrame();
	EXPECT_EQ(Count(frame, Grid) + Count(frame, Letters), 0);
}

TEST_F(SplashGL, WithoutItsContentTheSplashStillRunsToItsEnd)
{
	Start(false, true);
	ASSERT_NE(splash, nullptr);
	RunUntil(2.0f);
	EXPECT_EQ(StingerVoices(), -1) << "no stinger to play";
	DrawFrame();
	RunUntil(5.0f);
	EXPECT_FALSE(Running());
	EXPECT_EQ(splashGame->titleScreens, 1);
}

TEST(NZUPIntroSplash, TheFlatLogoFadesInAndOutOverThirtyPercentEach)
{
	NZUPIntroSplash splash;
	EXPECT_EQ(splash.duration, 2.5f);
	EXPECT_TRUE(splash.blocksInput);
	// D = 2.5: in from 0.2 s to 0.95 s, held until 1.75 s, out by 2.5 s.
	const float points[][2] = {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.575f, 0.5f}, {0.95f, 1.0f},
	                           {1.5f, 1.0f}, {2.125f, 0.5f}, {2.5f, 0.0f}};
	for (const auto& p : points)
	{
		splash.elapsed = p[0];
		EXPECT_NEAR(splash.LogoFade(), p[1], 0.0001f) << p[0];
	}
}

// Closing the game while the splash runs: its parts go back while the renderer and the audio are
// there, and no engine object is made again after the shut-down.
TEST_F(SplashGL, ShuttingDownDuringTheSplashEndsItFirst)
{
	Start();
	ASSERT_NE(splash, nullptr);
	RunUntil(0.5f);
	game->deinit();
	EXPECT_EQ(splashGame->titleScreens, 1) << "ended at the start of the shut-down";
	EXPECT_EQ(NRenderer::Instance, nullptr);
	EXPECT_EQ(NAudioMgr::Instance, nullptr);
	EXPECT_EQ(NSubroutineMgr::Instance, nullptr);
	delete game;
	game = nullptr;
	NCore::Instance = nullptr;
}
