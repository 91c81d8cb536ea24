/*
 * Runs whole applications inside the test process and checks what is left once they have quit:
 * singleton pointers, the saved preference file, callback lists, handles and interned names. The
 * game classes end their own runs by pushing an SDL_QUIT event from an engine hook. Tests that
 * need a second application delete the first and null game before they call Run or StartUp again.
 * The two thread tests share a pair of atomic flags with a worker that returns only once
 * releaseWorker is set, so the flags are reset before the run and the worker is joined after it.
 */
#include <SDL.h>

#include <atomic>
#include <string>
#include <vector>

#include "BoxCapture.h"
#include "NAudioMgr.h"
#include "NControlConfig.h"
#include "NDefMgr.h"
#include "NDefaultActionCallbacks.h"
#include "NDefaultCreationCallbacks.h"
#include "NDefinitionApplicator.h"
#include "NEntity.h"
#include "NGLObjMgr.h"
#include "NGameOctree.h"
#include "NGlyphSetMgr.h"
#include "NHandleTable.h"
#include "NHashedStringTable.h"
#include "NInputHandler.h"
#include "NInputRecorder.h"
#include "NLangMgr.h"
#include "NLocMgr.h"
#include "NLogger.h"
#include "NLogicApplicator.h"
#include "NMenuMgr.h"
#include "NNameComponent.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NRenderer.h"
#include "NSerialResource.h"
#include "NShaderMgr.h"
#include "NShutdown.h"
#include "NStartup.h"
#include "NSteamworks.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "NSubroutine.h"
#include "NSubroutineMgr.h"
#include "NTexMgr.h"
#include "NThreadTagger.h"
#include "NTickableManager.h"
#include "StartupFixture.h"
#include "TestEntities.h"
#include "TestFiles.h"

namespace
{
using ShutdownGL = StartupFixture;

// Crate and Lamp are given its address. It lives outside the game so that the test can read it
// after RunApplication has returned, and the order of its entries is compared too.
std::vector<std::string> ended;
// Counts PlayedGame's engine updates and is not reset, so one process can hold one such run: a
// later game would start counting at 3 and neither populate nor quit.
int framesRun = 0;

// A game that has been played a while: a texture and an effect loaded, entities in both
// collections, every engine service in use. It quits in its second frame.
class PlayedGame : public StartupGame
{
public:
	// The base update comes first, so the game is filled at the end of the second frame's engine
	// update, with the quit queued behind it.
	void update_engine() override
	{
		NBaseGame::update_engine();
		if (++framesRun == 2)
		{
			Populate();
			// Zeroed so that no stray values travel with the type. SDL copies the event into its
			// queue, so a local is enough.
			SDL_Event quit = {};
			quit.type = SDL_QUIT;
			SDL_PushEvent(&quit);
		}
	}

	// Brings up services whose Instance pointers the test later expects to be null; that check
	// would say little about a service the run had not used.
	void Populate()
	{
		NRenderer* renderer = NRenderer::GetInstance();
		renderer->loadTexture("Font_Tahoma_8_256.dds", NHashedString("Font"), nullptr);
		renderer->loadShader("__ZELM_Unlit.fxo", NHashedString("Unlit"));
		// Nothing in the test deletes these three objects, yet their pointers must be null after
		// the run.
		NDefMgr::Instance = new NDefMgr();
		NSerialResource::Instance = new NSerialResource();
		NLangMgr::Instance = new NLangMgr();
		NGameOctree::GetInstance();
		NGlyphSetMgr::GetInstance();
		NMenuMgr::GetInstance();
		NInputRecorder::GetInstance();
		NThreadTagger::GetInstance();
		NSubroutineMgr::GetInstance()->RunSubroutine(new NSubroutine(), NHashedString("Cutscene"), 0);
		Crate* drawn = new Crate("dynamic", &ended);
		// quad is a member of the game, so the address passed here is valid only as long as the
		// game exists.
		drawn->AddComponent<NRenderableComponent>()->AddRenderable(&quad, NHashedString("Quad"));
		dynamicEntities.push(drawn);
		persistentEntities.insert(new Lamp("persistent", &ended), NHashedString("Depth Backdrop"));
	}

	// Static and without arguments, so that it can be handed to RunApplication as a plain
	// function. The content folder therefore travels through ContentFolder, which must be set
	// before the run starts.
	static NBaseGame* Make()
	{
		PlayedGame* game = new PlayedGame();
		game->contentFolder = ContentFolder;
		return game;
	}

	static std::string ContentFolder;
	NRenderableInterface quad;
};

std::string PlayedGame::ContentFolder;

// Atomic because the worker polls this flag while another thread sets it.
std::atomic<bool> releaseWorker{false};
std::atomic<bool> workerRunning{false};

// Reports that it runs before it starts to wait, then polls once a millisecond. Joining it before
// releaseWorker is set would block for good.
int StuckWorker(void*)
{
	workerRunning = true;
	while (!releaseWorker)
		SDL_Delay(1);
	return 0;
}

// Quits in its first frame.
class QuittingGame : public StartupGame
{
public:
	void postinit() override
	{
		NBaseGame::postinit();
		SDL_Event quit = {};
		quit.type = SDL_QUIT;
		SDL_PushEvent(&quit);
	}
};

// Starts a registered thread that runs until the test releases it, then quits.
class ThreadedGame : public QuittingGame
{
public:
	// The quit is already queued when the worker starts, so the run heads for shut-down with the
	// thread still alive.
	void postinit() override
	{
		QuittingGame::postinit();
		worker = NThreadTagger::GetInstance()->CreateTaggedThread(StuckWorker, nullptr, "Stuck Worker");
	}

	// Read by the tests after Run has returned, when the game object still exists, to join the
	// thread.
	SDL_Thread* worker = nullptr;
};
} // namespace

TEST_F(ShutdownGL, RunLeavesNoEngineSingletonBehind)
{
	WriteUserFile("Config/", "Config.ini", "DoLogging: true\r\n");
	PlayedGame::ContentFolder = content.Path();
	BoxCapture boxes;
	EXPECT_EQ(NBaseGame::RunApplication(PlayedGame::Make), 0);
	EXPECT_EQ(framesRun, 2) << "the loop ends at the test after the quit";
	EXPECT_EQ(ended, (std::vector<std::string>{"dynamic", "persistent"}));
	EXPECT_EQ(boxes.Text(), "") << "no worker thread, no wait";

	// Built after the run because it copies the pointers' values at this moment. The names let a
	// failure say which singleton was left.
	const std::vector<std::pair<const char*, const void*>> instances = {
	    {"NCore", NCore::Instance},
	    {"NStartup", NStartup::Instance},
	    {"NShutdown", NShutdown::Instance},
	    {"NSerialResource", NSerialResource::Instance},
	    {"NDefMgr", NDefMgr::Instance},
	    {"NMenuMgr", NMenuMgr::Instance},
	    {"NGameOctree", NGameOctree::Instance},
	    {"NGlyphSetMgr", NGlyphSetMgr::Instance},
	    {"NHandleTable", NHandleTable::Instance},
	    {"NGLObjMgr", NGLObjMgr::Instance},
	    {"NRenderer", NRenderer::Instance},
	    {"NAudioMgr", NAudioMgr::Instance},
	    {"NStringMgr", NStringMgr::Instance},
	    {"NInputRecorder", NInputRecorder::Instance},
	    {"NTickableManager", NTickableManager::Instance},
	    {"NControlConfig", NControlConfig::Instance},
	    {"NInputHandler", NInputHandler::Instance},
	    {"NTexMgr", NTexMgr::Instance},
	    {"NShaderMgr", NShaderMgr::Instance},
	    {"NStreamMgr", NStreamMgr::Instance},
	    {"NSubroutineMgr", NSubroutineMgr::Instance},
	    {"NLogger", NLogger::Instance},
	    {"NLocMgr", NLocMgr::Instance},
	    {"NLangMgr", NLangMgr::Instance},
	    {"NSteamworks", NSteamworks::Instance},
	    {"NThreadTagger", NThreadTagger::Instance},
	};
	for (const auto& [name, instance] : instances)
		EXPECT_EQ(instance, nullptr) << name;
	EXPECT_NE(NHashedStringTable::Instance, nullptr) << "interned names are the process's";
}

TEST_F(ShutdownGL, AFirstRunSavesThePreferencesWithTheInitialSetUpOffered)
{
	Run(new QuittingGame());
	const std::string saved = ReadBytes(UserFolder() + "Config/Config.ini");
	// A search from position 0 backwards can match only at the file's first byte, so this is a
	// test of how the file begins. A fresh file holds true here until the run ends.
	EXPECT_EQ(saved.rfind("ShowInitialSetup: false\r\n", 0), 0u) << saved;
	EXPECT_EQ(game->window, nullptr);
	EXPECT_EQ(game->frameTimes, nullptr);
	EXPECT_EQ(game->stepNums, nullptr);
}

// A second application in the same process starts from what the first one saved, with every
// preference bound to its own fields only. Windowed, so that no resize to the desktop's size can
// arrive in one run and not the other.
TEST_F(ShutdownGL, ASecondApplicationStartsFromWhatTheFirstSaved)
{
	// Both values differ from the defaults, 75 and true, so finding them in the second run shows
	// that they came from the file.
	WriteUserFile("Config/", "Config.ini", "FOV: 60\r\n[Video]\r\nVSync: false\r\nFullscreen: false\r\n");
	Run(new QuittingGame());
	const std::string first = ReadBytes(UserFolder() + "Config/Config.ini");
	delete game;
	game = nullptr;

	Run(new QuittingGame());
	EXPECT_EQ(game->FOV, 60.0f);
	EXPECT_FALSE(game->VSync);
	// Comparing the whole file also catches a variable written twice or in another place.
	EXPECT_EQ(ReadBytes(UserFolder() + "Config/Config.ini"), first) << "each variable once, as the first saved it";
}

// A preference file of noise is kept aside at start-up, before the preferences saved at exit replace
// it with the defaults the run used.
TEST_F(ShutdownGL, APreferenceFileOfRandomBytesIsKeptAsideAndTheDefaultsSavedInItsPlace)
{
	// A fixed seed makes the noise the same in every run with the same C library.
	srand(85);
	std::string noise;
	for (int i = 0; i < 4096; ++i)
		noise += (char)(rand() & 0xFF);
	WriteUserFile("Config/", "Config.ini", noise);
	Run(new QuittingGame());
	EXPECT_EQ(ReadBytes(UserFolder() + "Config/Config.ini.bad"), noise);
	EXPECT_EQ(game->FOV, 75.0f);
	const std::string saved = ReadBytes(UserFolder() + "Config/Config.ini");
	// The leading line break ties the match to the start of a line.
	EXPECT_NE(saved.find("\r\nFOV: 75.000000\r\n"), std::string::npos) << saved;
}

TEST_F(ShutdownGL, ObjectsOfASecondRunLeaveTheHandleTableAsTheyGo)
{
	Run(new QuittingGame());
	delete game;
	game = nullptr;
	StartUp();
	NEntity* entity = new NEntity();
	const NHandle handle = entity->GetHandle();
	// Shows that the handle did resolve while the entity lived; without this the null below would
	// prove nothing.
	ASSERT_EQ(static_cast<NRTTIBase*>(handle), entity);
	delete entity;
	EXPECT_EQ(static_cast<NRTTIBase*>(handle), nullptr) << "never the freed object";
}

TEST_F(ShutdownGL, ASecondStartRegistersTheEngineCallbacksOnce)
{
	Run(new QuittingGame());
	EXPECT_EQ(NDefinitionApplicator::CreationCallbacks.count, 0u);
	EXPECT_EQ(NLogicApplicator::ActionCallbacks.count, 0u);
	delete game;
	game = nullptr;
	StartUp();
	// Asserted before element 0 is read. A count of 2 would mean that the second start had added
	// to the first one's list.
	ASSERT_EQ(NDefinitionApplicator::CreationCallbacks.count, 1u);
	EXPECT_EQ(NDefinitionApplicator::CreationCallbacks[0], &NDefaultCreationCallbacks::DefaultCreation);
	ASSERT_EQ(NLogicApplicator::ActionCallbacks.count, 1u);
	EXPECT_EQ(NLogicApplicator::ActionCallbacks[0], &NDefaultActionCallbacks::DefaultAction);
}

// The console of an application never started pauses and releases the mouse; after another
// application's run has shut SDL down, that leaves SDL's mouse alone.
TEST_F(ShutdownGL, AnApplicationNotStartedAfterARunTogglesItsConsole)
{
	Run(new QuittingGame());
	NBaseGame unstarted;
	NCore::Instance = &unstarted;
	// The first toggle must open the console and pause the game, the second must undo both.
	for (bool open : {true, false})
	{
		unstarted.console.Toggle();
		EXPECT_EQ(unstarted.console.isOpen, open);
		EXPECT_EQ(unstarted.GamePaused(), open);
	}
	// The instance must not keep pointing at a local that is about to go out of scope.
	NCore::Instance = game;
	NInputHandler::DestroyInstance();
	// Deleting a null pointer does nothing, so these lines hold whether or not the toggles created
	// the objects.
	delete NMenuMgr::Instance;
	delete NControlConfig::Instance;
}

// Names cached before a run (the engine's tag table, a name of the caller's) still name the
// same texts in a second run in the same process.
TEST_F(ShutdownGL, NamesInternedBeforeARunKeepTheirMeaningInTheNext)
{
	NDefaultCreationCallbacks::TryInitMap();
	const NHashedString kept("Kept Across Runs");
	Run(new QuittingGame());
	delete game;
	game = nullptr;
	StartUp();
	EXPECT_STREQ(kept.getString(), "Kept Across Runs");
	// Names that differ only in case are equal, here across two runs.
	EXPECT_EQ(NHashedString("kept across runs"), kept);
	EXPECT_STREQ(NHashedString().getString(), "NULL");
	NEntity entity;
	EXPECT_NE(dynamic_cast<NNameComponent*>(NDefaultCreationCallbacks::DefaultCreation(&entity, NHashedString("Name"))),
	          nullptr)
	    << "the engine's tags still build their components";
}

TEST_F(ShutdownGL, AThreadThatNeverStopsHoldsShutDownForTheDeadlockTimeAndIsReportedOnce)
{
	WriteUserFile("Config/", "Config.ini", "DeadlockCheckTime: 0.25\r\n");
	releaseWorker = false;
	ThreadedGame* threaded = new ThreadedGame();
	BoxCapture boxes;
	// The time taken includes start-up and the frame, so only a lower bound can be asserted.
	const Uint64 start = SDL_GetPerformanceCounter();
	Run(threaded);
	const double seconds = (double)(SDL_GetPerformanceCounter() - start) / (double)SDL_GetPerformanceFrequency();
	// Run has returned with the worker still looping; it has to be released before the join.
	releaseWorker = true;
	SDL_WaitThread(threaded->worker, nullptr);
	EXPECT_GE(seconds, 0.25);
	const std::string& text = boxes.Text();
	const std::string header = "Message box \"ZELM Base Game\": Possible deadlock waiting for threads to shut "
	                           "down.\n\nHTTP manager: Waiting for 0 threads.\n\nThread tagger:";
	// The later searches start from this position, so text before the box cannot satisfy them.
	const size_t box = text.find(header);
	ASSERT_NE(box, std::string::npos) << text;
	// The registered threads, in id order.
	EXPECT_NE(text.find("\nStuck Worker [", box), std::string::npos) << text;
	EXPECT_NE(text.find("\nMain Thread [", box), std::string::npos) << text;
	// Starts past the header, which itself contains the words searched for.
	EXPECT_EQ(text.find("Possible deadlock", box + header.size()), std::string::npos) << "one box";
	EXPECT_EQ(NThreadTagger::Instance, nullptr) << "shut-down went on";
}

TEST_F(ShutdownGL, WithoutADeadlockTimeShutDownWaitsForTheLastThread)
{
	// With 0 the wait has no limit and no box is expected.
	WriteUserFile("Config/", "Config.ini", "DeadlockCheckTime: 0\r\n");
	releaseWorker = false;
	// Reset before the releaser starts, or a stale true would let it begin its half second too
	// early.
	workerRunning = false;
	ThreadedGame* threaded = new ThreadedGame();
	BoxCapture boxes;
	// Released half a second after the worker starts, however slow start-up is.
	SDL_Thread* releaser = SDL_CreateThread(
	    [](void*) -> int
	    {
		    while (!workerRunning)
			    SDL_Delay(1);
		    SDL_Delay(500);
		    releaseWorker = true;
		    return 0;
	    },
	    "Releaser", nullptr);
	const Uint64 start = SDL_GetPerformanceCounter();
	Run(threaded);
	const double seconds = (double)(SDL_GetPerformanceCounter() - start) / (double)SDL_GetPerformanceFrequency();
	SDL_WaitThread(releaser, nullptr);
	SDL_WaitThread(threaded->worker, nullptr);
	// The clock starts before Run, the worker starts within it, and the release comes at least 500
	// ms later, so a run that waited cannot be shorter.
	EXPECT_GE(seconds, 0.5);
	EXPECT_EQ(boxes.Text(), "");
}
