/*
 * Turns action tokens into a tune on the game's synthesizer or an effect entity placed at the
 * acting one. Act_PlaySound reads its options through ReadTuneRequest, may drop an "impact" tune
 * for lack of speed, then checks the file name and hands the tune to musicSynth. Act_PlayFX checks
 * its name the same way, then builds the entity and files it in dynamicEntities. Both do nothing
 * without a running game or without token 1.
 */
#include "HalcyraActionCallbacks.h"

#include "ActionTargets.h"
#include "HalcEntity.h"
#include "HalcyraGame.h"
#include "ImpactSpeed.h"
#include "NEntityFactory.h"
#include "NFileHelpers.h"
#include "NLogger.h"
#include "NLogicCore.h"
#include "NMSTune.h"
#include "NSpatialComponent.h"
#include "NStreamingAudio_NMS.h"
#include "NStringMgr.h"

// The actions that play tunes and build effects.

namespace
{
constexpr int DEFAULT_PRIORITY = 75;
constexpr uint8_t TUNE_VOICES = 1;

// Tune and effect names come from content and are read from the content sources only: a name
// that would reach another folder is refused.
bool IsContentFile(const NString& file, const char* kind)
{
	if (IsPlainFileName(file.GetText()))
	{
		return true;
	}
	NLogger::Log(Text("The %s \"%s\" is not a plain file name; it is not read", kind, file.GetText()));
	return false;
}

struct TuneRequest
{
	int priority = DEFAULT_PRIORITY;
	NMSTuneUsage usage = NMS_USAGE_EFFECT;
	NHashedString key;
	bool stomp = false;
	bool impact = false;
};

// Tokens are positional, so a mode needs a priority before it: with "90" and "unique" as tokens 2
// and 3 the request has priority 90, effect usage and token 1 as its key. An unknown mode leaves
// the defaults.
TuneRequest ReadTuneRequest(const NUtilVector<NString>& tokens)
{
	TuneRequest request;
	if (tokens.count >= 3)
	{
		request.priority = tokens[2].GetInt();
	}
	if (tokens.count < 4)
	{
		return request;
	}
	const NString& mode = tokens[3];
	if ((mode ^ "stomp") || (mode ^ "forcestomp"))
	{
		request.usage = NMS_USAGE_MUSIC;
		request.stomp = true;
	}
	else if ((mode ^ "unique") || (mode ^ "impact"))
	{
		request.key = NHashedString(tokens[1].GetText());
		// Both modes key the tune by its name; only "impact" adds the speed test made in
		// Act_PlaySound.
		request.impact = mode ^ "impact";
	}
	return request;
}
} // namespace

void HalcyraActionCallbacks::Act_PlaySound(const NUtilVector<NString>& tokens, NHandle self, NHandle)
{
	HalcyraGame* const game = HalcyraGame::GetRunningGame();
	if (tokens.count < 2 || game == nullptr || game->musicSynth == nullptr)
	{
		return;
	}
	const TuneRequest request = ReadTuneRequest(tokens);
	// Tested before the file name is built, so a slow "impact" ends here without a log line.
	if (request.impact && BelowImpactSpeed(NLogicCore::GetEntityFromHandle(self)))
	{
		return;
	}
	// With the prefix "ab_", token "jump" becomes "ab_jump.nms". The check below sees the whole
	// name, prefix included, while the request's key stays the bare "jump".
	const NString file = Text("%s%s.nms", game->campaignPrefix.GetText(), tokens[1].GetText());
	if (!IsContentFile(file, "tune"))
	{
		return;
	}
	const NMSTune tune(file.GetText(), request.priority, TUNE_VOICES);
	game->musicSynth->PlayTune(tune, request.key, request.usage, request.stomp);
}

void HalcyraActionCallbacks::Act_PlayFX(const NUtilVector<NString>& tokens, NHandle self, NHandle)
{
	HalcyraGame* const game = HalcyraGame::GetRunningGame();
	if (tokens.count < 2 || game == nullptr)
	{
		return;
	}
	const NString file = Text("%s.ndd", tokens[1].GetText());
	if (!IsContentFile(file, "effect definition"))
	{
		return;
	}
	HalcEntity* const effect = NEntityFactory::BuildEntity<HalcEntity>(NHashedString(file.GetText()), NHandle());
	if (effect == nullptr)
	{
		return;
	}
	// Has to run before the position is copied: it can shift the entity into the current room's
	// coordinates, which would move an already placed effect away from its source.
	game->GamePostBuildEntity(effect, nullptr);
	game->dynamicEntities.push(effect);
	const NSpatialComponent* const from = ActionTargets::OfSelf<NSpatialComponent>(self);
	NSpatialComponent* const to = effect->GetComponent<NSpatialComponent>();
	// When either side has no spatial state, the effect stays where it was built. Only x and y are
	// copied, so it keeps its own z.
	if (from != nullptr && to != nullptr)
	{
		to->currentState.position.x = from->currentState.position.x;
		to->currentState.position.y = from->currentState.position.y;
		to->Init();
	}
}
