#pragma once

#include <cstdint>
#include <string>

#include "EngineFrameFixture.h"
#include "HalcyraGame.h"

class NEntity;
class Player;

// The game started as the program starts it, in a 320 x 240 window of its own per-user folder, its
// frames read back as the engine's are.
class HalcyraGameFixture : public EngineFrameFixture
{
protected:
	// The preference lines go before any section of "Config.ini". The door wipe, which covers the
	// picture until a new game starts, and the title's static are hidden, as a game's start hides them.
	void StartGame(const std::string& preferences = "");
	// Frames of a sixteenth of a second from now on, start-up throttling over.
	void UseSteadyFrames();
	// Ends the intro splash and closes the title screen that follows it, leaving the game as its New
	// Game would before a campaign starts.
	void EndSplash();
	// The game started and past its splash. Its player, null without one.
	Player* EnterPlay();
	// As EnterPlay, then steady frames.
	Player* StartPlaying();

	// The room entity whose GUID this is, null when none stands in the rooms built.
	NEntity* RoomInstance(uint32_t guid) const;

	static std::string QuintarraFolder() { return UserFolder("Quintarra"); }

	HalcyraGame* halcyra = nullptr;
};
