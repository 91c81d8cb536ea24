#pragma once

#include "NHashedString.h"
#include "NUtilVector.h"

// Runs one console command: the words of the line, the first being the command as typed, and a
// context that is null when the command runs by name.
typedef void (*ConsoleCommandHandler)(NUtilVector<char*>& tokens, void* context);

// One entry of the application's console command table, keyed by the command's name.
struct ConsoleCommandData
{
	ConsoleCommandHandler handler = nullptr;
	// The argument help, interned; the empty text for a command without arguments.
	NHashedString help;
	// Offered by autocomplete only in developer mode; it runs like any other.
	bool devOnly = false;
};
