#include "HalcyraActionCallbacks.h"

// The actions of speedrun courses and their leaderboards.
// Until they are built the lines are taken and do nothing.

void HalcyraActionCallbacks::Act_Speedrun(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_SpeedrunCommit(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_ShowLeaderboard(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_RestartCourse(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_ClearLeaderboardGhost(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_ResetSpeedrunProps(const NUtilVector<NString>&, NHandle, NHandle) {}
