#pragma once

#include "StreamUsage.h"

// Description of one vertex stream: its data, bytes per vertex and usage.
struct NVertStr
{
	void* data = nullptr;
	int elementSize = 0;
	StreamUsage usage = SU_POSITION;
	bool dynamic = false;
};
