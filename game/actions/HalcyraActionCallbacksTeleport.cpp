#include "HalcyraActionCallbacks.h"

// The teleport through a destination of the acting entity's teleport component.
// Until they are built the lines are taken and do nothing.

void HalcyraActionCallbacks::Act_Teleport(const NUtilVector<NString>&, NHandle, NHandle) {}
