#pragma once

#include "NBlockArena.h"

// Makes an arena the one that objects made on this thread take their room from
// (NBlockArena::AllocateInCurrent), for as long as the scope lasts; the one current before comes
// back after it.
class NBlockArenaScope
{
public:
	explicit NBlockArenaScope(NBlockArena& arena) : previous(NBlockArena::MakeCurrent(&arena)) {}
	~NBlockArenaScope() { NBlockArena::MakeCurrent(previous); }
	NBlockArenaScope(const NBlockArenaScope&) = delete;
	NBlockArenaScope& operator=(const NBlockArenaScope&) = delete;

private:
	NBlockArena* previous;
};
