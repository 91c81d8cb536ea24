#pragma once

#include "NHandle.h"
#include "NString.h"

// One queued action line with the two handles it runs for.
struct LogicCoreAction
{
	NString line;
	NHandle self;
	NHandle other;
};
