#pragma once

#include <SDL_atomic.h>

#include <atomic>
#include <cstddef>

// Room for the many small objects one read makes (a document's elements and attributes, a
// definition tree's entries), taken in turn from a few large blocks, so that a read asks the heap
// for a block now and then instead of once for every object, and lays them out in reading order.
// Each object stays owned on its own: deleting it, on any thread, gives up its share of its block,
// and a block is given back once every object in it is gone and no read still fills it. Blocks
// given back are kept, up to a limit, for the reads that follow, since handing large blocks to the
// heap and taking them again costs more than the objects saved. Objects made outside a read have
// room of their own (NSmallRooms).
class NBlockArena
{
public:
	NBlockArena() = default;
	~NBlockArena();
	NBlockArena(const NBlockArena&) = delete;
	NBlockArena& operator=(const NBlockArena&) = delete;

	// Room for an object of size bytes in this arena's block.
	void* Allocate(std::size_t size);
	// Room for an object of size bytes of its own.
	static void* AllocateAlone(std::size_t size);
	// Room in the arena a read made current on this thread (NBlockArenaScope), else of its own.
	static void* AllocateInCurrent(std::size_t size);
	// Gives up the room of an object from any of them.
	static void Release(void* object);

private:
	friend class NBlockArenaScope;

	struct Block
	{
		// The objects in the block and the arena filling it.
		std::atomic<unsigned int> holders{1};
		std::size_t size = 0;
		// The next kept block.
		Block* next = nullptr;
	};

	// Before each object, the block holding it (null for room of its own), keeping objects aligned.
	static constexpr std::size_t HEADER = alignof(std::max_align_t);
	// The first block is small, for small reads; each next one twice the size, up to the last.
	static constexpr std::size_t FIRST_BLOCK = 4096;
	static constexpr std::size_t LAST_BLOCK = 65536;
	static constexpr int SIZES = 5;
	// Blocks kept for later reads, of each size from the first: a few of the smaller ones, which
	// every read starts with, and 16 MB of the last, the room of a few megabytes of document. Memory
	// the heap handed back to the system costs a page fault per page when taken again, as much as
	// the read itself, and a large block taken from the heap makes it sort every small piece of
	// memory given back before.
	static constexpr int KEPT_BLOCKS[SIZES] = {4, 4, 4, 4, 256};

	static SDL_SpinLock keptLock;
	static Block* kept[SIZES];
	static int keptCount[SIZES];

	Block* block = nullptr;
	std::size_t used = 0;

	// Makes an arena, or none, current on this thread; returns the one current before.
	static NBlockArena* MakeCurrent(NBlockArena* arena);
	static int SizeIndex(std::size_t size);
	static Block* NewBlock(std::size_t size);
	// Gives up one hold on a block; the last one keeps or frees it.
	static void Drop(Block* block);
};
