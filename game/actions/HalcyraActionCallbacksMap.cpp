#include "HalcyraActionCallbacks.h"

// The actions of the minimap and the full map.
// Until they are built the lines are taken and do nothing.

void HalcyraActionCallbacks::Act_FullMapHack(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_TouchMap(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_MapFixPrep(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_InvalidateMapHelper(const NUtilVector<NString>&, NHandle, NHandle) {}

void HalcyraActionCallbacks::Act_SetLeadingScale(const NUtilVector<NString>&, NHandle, NHandle) {}
