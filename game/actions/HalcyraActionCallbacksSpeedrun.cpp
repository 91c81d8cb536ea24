/*
 * Passes course and leaderboard actions on to the SpeedrunComponent that OfGamePlayer returns.
 * Each action fetches it anew and does nothing when it is null, so these lines may run while no
 * course state exists. Act_ShowLeaderboard needs the component only as a condition and opens a
 * menu instead.
 */
#include "HalcyraActionCallbacks.h"

#include "LeaderboardMenu.h"
#include "NMenuMgr.h"
#include "SpeedrunComponent.h"

// The actions of speedrun courses and their leaderboards: whatever entity runs them, they act on
// the player's course state.

void HalcyraActionCallbacks::Act_Speedrun(const NUtilVector<NString>& tokens, NHandle, NHandle)
{
	SpeedrunComponent* speedrun = SpeedrunComponent::OfGamePlayer();
	if (!speedrun || tokens.count < 2)
		return;
	// Any other word is ignored, and so is "grant" without a third token to name the equipment.
	if (tokens[1] ^ "clear")
		speedrun->ClearEquipment();
	else if ((tokens[1] ^ "grant") && tokens.count >= 3)
		speedrun->GrantEquipment(tokens[2]);
}

void HalcyraActionCallbacks::Act_SpeedrunCommit(const NUtilVector<NString>&, NHandle, NHandle)
{
	if (SpeedrunComponent* speedrun = SpeedrunComponent::OfGamePlayer())
		speedrun->CommitSpeedrunTime();
}

void HalcyraActionCallbacks::Act_ShowLeaderboard(const NUtilVector<NString>& tokens, NHandle, NHandle)
{
	if (!SpeedrunComponent::OfGamePlayer() || tokens.count < 2)
		return;
	// Token 1 alone chooses the leaderboard. The menu is made with new and no pointer to it is
	// kept here.
	NMenuMgr::GetInstance()->OpenMenu(new LeaderboardMenu(NHashedString(tokens[1].GetText())),
	                                  MenuNavigation_Forward);
}

void HalcyraActionCallbacks::Act_RestartCourse(const NUtilVector<NString>&, NHandle, NHandle)
{
	if (SpeedrunComponent* speedrun = SpeedrunComponent::OfGamePlayer())
		speedrun->TryRestart();
}

void HalcyraActionCallbacks::Act_ClearLeaderboardGhost(const NUtilVector<NString>&, NHandle, NHandle)
{
	// Only this flag changes; the action itself deletes no ghost and reloads none.
	if (SpeedrunComponent* speedrun = SpeedrunComponent::OfGamePlayer())
		speedrun->raceLeaderboardGhost = false;
}

void HalcyraActionCallbacks::Act_ResetSpeedrunProps(const NUtilVector<NString>&, NHandle, NHandle)
{
	if (SpeedrunComponent* speedrun = SpeedrunComponent::OfGamePlayer())
		speedrun->DebugReset();
}
