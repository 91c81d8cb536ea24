#include "HalcyraActionCallbacks.h"

// The actions that play tunes and build effects.
// Until they are built the lines are taken and do nothing.

void HalcyraActionCallbacks::Act_PlaySound(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_PlayFX(const NUtilVector<NString>&, NHandle, NHandle) {}
