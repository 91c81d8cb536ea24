#pragma once

#include "NXMLArena.h"

#include <cstddef>

// Elements and attributes: made in a parse's arena by the reader, with room of their own elsewhere,
// and deleted alike either way.
class NXMLArenaObject
{
public:
	static void* operator new(std::size_t size) { return NXMLArena::AllocateAlone(size); }
	static void* operator new(std::size_t size, NXMLArena& arena) { return arena.Allocate(size); }
	static void operator delete(void* object) { NXMLArena::Release(object); }
	// Only for a constructor that fails.
	static void operator delete(void* object, NXMLArena&) { NXMLArena::Release(object); }
};
