#pragma once

#include <SDL_atomic.h>

#include <cstddef>

// Room for the elements and attributes of one parse, taken in turn from a few large blocks, so that
// reading a document asks the heap for a block now and then instead of once for every element and
// attribute, and lays them out in reading order. Each object stays owned on its own: deleting it
// gives up its share of its block, and a block is given back once every object in it is gone and
// no parse still fills it. Blocks given back are kept, up to a limit, for the parses that follow,
// since handing large blocks to the heap and taking them again costs more than the objects saved.
// Objects made outside a parse have room of their own. The objects of one parse are deleted on one
// thread at a time.
class NXMLArena
{
public:
	NXMLArena() = default;
	~NXMLArena();
	NXMLArena(const NXMLArena&) = delete;
	NXMLArena& operator=(const NXMLArena&) = delete;

	// Room for an object of size bytes in this arena's block.
	void* Allocate(std::size_t size);
	// Room for an object of size bytes of its own.
	static void* AllocateAlone(std::size_t size);
	// Gives up the room of an object from either.
	static void Release(void* object);

private:
	struct Block
	{
		// The objects in the block and the arena filling it.
		unsigned int holders = 1;
		std::size_t size = 0;
		// The next kept block.
		Block* next = nullptr;
	};

	// Before each object, the block holding it (null for room of its own), keeping objects aligned.
	static constexpr std::size_t HEADER = alignof(std::max_align_t);
	// The first block is small, for small documents; each next one twice the size, up to the last.
	static constexpr std::size_t FIRST_BLOCK = 4096;
	static constexpr std::size_t LAST_BLOCK = 65536;
	// Blocks of the last size kept for later parses.
	static constexpr int KEPT_BLOCKS = 64;

	static SDL_SpinLock keptLock;
	static Block* kept;
	static int keptCount;

	Block* block = nullptr;
	std::size_t used = 0;

	static Block* NewBlock(std::size_t size);
	// Gives up one hold on a block; the last one keeps or frees it.
	static void Drop(Block* block);
};
