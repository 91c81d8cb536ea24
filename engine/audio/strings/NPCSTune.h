#pragma once

#include <cstdint>

#include "NPCSDatum.h"
#include "NUtilVector.h"

// A tune for the square-wave player: the notes of a music string (NPCSParser), whether it starts
// again after its last note, and its priority, of which the highest sounds.
struct NPCSTune
{
	NUtilVector<NPCSDatum> notes;
	bool loop = false;
	int32_t priority = 0;
};
