/*
 * Drives a whole run of the game without a person at the controls. Each pass of isRunning counts
 * the waiting frames and presses New Game; once the player is in play, update_game starts the
 * input, reports each step that has length and counts it. Reaching the asked number of steps, or
 * waiting too long, leads to Finish. The flags inputStarted and finished carry the run through
 * these stages.
 */
#include "GameHarness.h"

#include <cstdlib>
#include <utility>

#include "NDefaultSplashCinematic.h"
#include "NInputRecorder.h"
#include "NLogger.h"
#include "NMenuMgr.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"
#include "NSubroutineMgr.h"
#include "Player.h"

namespace
{
const float ENGINE_FPS = 60.0f;
// Frames the game may take to come into play before the run is given up.
const int FRAMES_TO_PLAY = 1200;
} // namespace

// The command text is copied from the member, not from the parameter, which has been moved from by
// then; this needs options declared before commandText.
GameHarness::GameHarness(Options givenOptions) : options(std::move(givenOptions)), commandText(options.commandLine) {}

void GameHarness::Play()
{
	NCore::Instance = this;
	run(nullptr, nullptr, commandText.data(), 1);
}

void GameHarness::preinit()
{
	commandLineText = commandText.c_str();
	HalcyraGame::preinit();
}

void GameHarness::init()
{
	HalcyraGame::init();
	// The rate is set before the callback that puts it into effect, and the seed comes last, so
	// random numbers drawn during the base start-up do not shift the sequence.
	FixedEngineFPS = ENGINE_FPS;
	ConfigCallback_FPS();
	std::srand(options.seed);
}

// Steps of no length (start-up throttling, pauses) are not steps of play: the recorder passes them
// over too.
void GameHarness::update_game()
{
	// Started ahead of the base update, so the step that first finds the player in play already
	// runs on the chosen input.
	if (!inputStarted && !finished && InPlay())
		StartInput();
	const bool counts = inputStarted && !finished && stepDelta > 0.0f;
	HalcyraGame::update_game();
	if (!counts)
		return;
	// Observed before the count goes up, so the first step has index 0. With steps at 1 the run
	// ends right after it, and so it does with 0.
	Observe();
	if (++stepsPlayed >= options.steps)
		Finish();
}

bool GameHarness::isRunning()
{
	const bool waiting = !inputStarted && !finished && !options.scripted;
	// The count goes up first, so 1200 waiting frames pass and the next one ends the run.
	if (waiting && ++frames > FRAMES_TO_PLAY)
	{
		NLogger::Log(Text("The game did not come into play within %d frames; the run ends", FRAMES_TO_PLAY));
		Finish();
	}
	if (waiting && !finished)
		ChooseNewGame();
	return HalcyraGame::isRunning();
}

// As a player would: the title screen opens on New Game, which is accepted once it takes input.
void GameHarness::ChooseNewGame()
{
	NMenuMgr* menus = NMenuMgr::Instance;
	if (menus && menus->IsTitleScreenOpen() && menus->AtRest())
		menus->MessageInputHandler(EMenuMessage{EMenuMessage::Accept}, nullptr);
}

bool GameHarness::InPlay() const
{
	return player && player->spawned &&
	       !NSubroutineMgr::GetInstance()->IsSubroutineRunning(NDefaultSplashCinematic::Name());
}

void GameHarness::StartInput()
{
	inputStarted = true;
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	if (options.input == Input::Play)
	{
		if (recorder->LoadFromDisk(options.recording.c_str()))
			recorder->TogglePlayback();
		else
			NLogger::Log(Text("The recording \"%s\" could not be read; the game plays on live input",
			                  options.recording.c_str()));
	}
	else if (options.input == Input::Record)
		recorder->ToggleRecording();
}

void GameHarness::Reseed() const
{
	std::srand(options.seed);
}

GameHarness::Step GameHarness::CurrentStep() const
{
	Step step;
	step.index = stepsPlayed;
	step.room = POINT{world.currentRoomX, world.currentRoomY};
	step.map = world.loadedMap;
	step.player = player;
	if (player && player->spatialComp)
		step.position = player->spatialComp->currentState.position;
	return step;
}

void GameHarness::Observe()
{
	if (options.observer)
		options.observer(CurrentStep());
}

void GameHarness::Finish()
{
	finished = true;
	NInputRecorder* recorder = NInputRecorder::GetInstance();
	// Asked before the stop, since afterwards the recorder's state can no longer tell that a
	// recording was under way.
	const bool recording = options.input == Input::Record && recorder->state == NInputRecorder::State_Recording;
	recorder->StopRecordingPlayback();
	if (recording)
		recorder->SaveToDisk(options.recording.c_str());
	QuitGame();
}
