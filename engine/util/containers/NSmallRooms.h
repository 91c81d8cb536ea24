#pragma once

#include <cstddef>

// Room for the small objects and arrays that come and go all through play (an effect's entity and
// components, map nodes, short lists, a small texture's pixels), kept by size once given back, so
// that the next one of about that size takes it instead of asking the heap. Each thread keeps a
// few rooms of each size, those it gave back, whichever thread took them; larger rooms, rooms past
// the limit and a thread's rooms when it ends go back to the heap.
class NSmallRooms
{
public:
	// Rooms up to this size are kept.
	static constexpr std::size_t LARGEST = 4096;

	// Room for size bytes, aligned as the heap aligns.
	static void* Take(std::size_t size);
	// Gives back room taken for size bytes, on any thread; null is ignored.
	static void Give(void* room, std::size_t size);

	// Room that keeps its own size, for owners that do not: Free gives it back.
	static void* Allocate(std::size_t size);
	static void Free(void* block);
	// The size Allocate was asked for.
	static std::size_t SizeOf(const void* block);
};
