#pragma once

#include "NBlockArena.h"

#include <cstddef>

// Objects that reads make by the many: in the arena given, else in the one current on the thread,
// else with room of their own, and deleted alike either way.
class NBlockArenaObject
{
public:
	static void* operator new(std::size_t size) { return NBlockArena::AllocateInCurrent(size); }
	static void* operator new(std::size_t size, NBlockArena& arena) { return arena.Allocate(size); }
	static void operator delete(void* object) { NBlockArena::Release(object); }
	// Only for a constructor that fails.
	static void operator delete(void* object, NBlockArena&) { NBlockArena::Release(object); }
};
