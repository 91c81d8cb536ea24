#pragma once

#include "NSmallRooms.h"

#include <cstddef>

// Objects made and deleted all through play, each in a kept room of its size.
class NSmallRoomObject
{
public:
	static void* operator new(std::size_t size) { return NSmallRooms::Take(size); }
	static void operator delete(void* object, std::size_t size) { NSmallRooms::Give(object, size); }
};
