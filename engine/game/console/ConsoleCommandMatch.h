#pragma once

#include "NHashedString.h"

// A command the first word of a console line could name, with its argument help.
struct ConsoleCommandMatch
{
	NHashedString name;
	NHashedString help;
};
