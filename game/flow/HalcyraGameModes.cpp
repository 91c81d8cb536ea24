#include "HalcyraGame.h"

#include "NMath.h"
#include "Player.h"
#include "RandomizerComponent.h"
#include "SpeedrunComponent.h"

// The game's answers to the logic layer and the entity factory about the run's modes, each read
// from the player's components.

bool HalcyraGame::HACK_IsRandomizerMode()
{
	const RandomizerComponent* randomizer = Resolve<RandomizerComponent>(player);
	return randomizer && randomizer->Enabled;
}

// The achievements are checked on every ask: a best time may have just come in.
bool HalcyraGame::HACK_IsSpeedrunBest()
{
	SpeedrunComponent* speedrun = Resolve<SpeedrunComponent>(player);
	const bool best = speedrun && speedrun->IsSpeedrunBest();
	CheckAchievements("");
	return best;
}

unsigned int HalcyraGame::HACK_GetSessionGUID()
{
	const SpeedrunComponent* speedrun = Resolve<SpeedrunComponent>(player);
	return speedrun ? speedrun->sessionGUID : 0u;
}

// A half-dead entity stays away for the rest of the speedrun session it died in.
bool HalcyraGame::HACK_AllowHalfDeadEntityCreation(NDefFileNode const& deleteNode)
{
	static const NHashedString sessionName("SessionGUID");
	const SpeedrunComponent* speedrun = Resolve<SpeedrunComponent>(player);
	if (!speedrun)
	{
		return true;
	}
	const NDefFileNode& session = deleteNode.GetChildByName(sessionName);
	return !session.Pairs.exists(sessionName) ||
	       !speedrun->GUIDMatch((unsigned int)atox(session.GetKeyValue(sessionName).GetText()));
}
