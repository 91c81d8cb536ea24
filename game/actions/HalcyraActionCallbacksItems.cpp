#include "HalcyraActionCallbacks.h"

// The actions on items, group values and the game's objects.
// Until they are built the lines are taken and do nothing.

void HalcyraActionCallbacks::Act_PowerUp(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_GroupSet(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_GroupGet(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_InitNPC(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_FakeDelete(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_TryPop(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_CheckAchievements(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_Caffeinate(const NUtilVector<NString>&, NHandle, NHandle) {}
