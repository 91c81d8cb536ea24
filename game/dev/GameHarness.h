#pragma once

#include <functional>
#include <string>

#include "HalcyraGame.h"
#include "NVec3.h"
#include "POINT.h"

// The game run as the program runs it, but with a command line, a fixed engine rate of 60 frames a
// second, a fixed random seed and New Game chosen on the title screen as a player would, its input
// played from (or recorded to) an input recording from the first game step of play. An observer
// sees the game after every game step of play; after the asked number of steps the game quits, so
// the end-of-game save runs as it does for a player.
class GameHarness : public HalcyraGame
{
public:
	enum class Input
	{
		Live,
		Play,
		Record,
	};

	// What the observer sees after one game step of play.
	struct Step
	{
		// 0 for the first step of play.
		int index = 0;
		NVec3 position;
		POINT room{};
		NString map;
		// For the player's data values; null while the game has none.
		Player* player = nullptr;
	};

	struct Options
	{
		std::string commandLine;
		Input input = Input::Live;
		// The recording played, or the file the recording is written to when the game quits.
		std::string recording;
		unsigned int seed = 1;
		int steps = 0;
		std::function<void(const Step&)> observer;
		// The run's own input chooses everything: no New Game is chosen for it, and it is not given
		// up for not coming into play.
		bool scripted = false;
	};

	explicit GameHarness(Options options);

	// Start-up, frames until the steps have run (or the game quits by itself), shut-down. A game
	// that never comes into play stops after a bounded number of frames, logged.
	void Play();

	// Steps of play observed so far.
	int StepsPlayed() const { return stepsPlayed; }

	// However the game is started, it is given the harness's command line.
	void preinit() override;
	void init() override;
	void update_game() override;
	bool isRunning() override;

protected:
	// Stops the input (writing the recording made) and quits.
	void Finish();
	// Where the game is now, as the observer would see it after this step.
	Step CurrentStep() const;
	// rand() from the run's seed again.
	void Reseed() const;

private:
	// The player spawned and the intro splash over.
	bool InPlay() const;
	// New Game on the title screen, once it takes input, for a run without a quick start.
	void ChooseNewGame();
	void StartInput();
	void Observe();

	Options options;
	std::string commandText;
	bool inputStarted = false;
	bool finished = false;
	int stepsPlayed = 0;
	int frames = 0;
};
