/*
 * Gives out object room by moving an offset through a block, and counts the holders of each block
 * to know when it is free. A block pointer stored just before each object lets Release find the
 * count without knowing the arena; null there marks an object allocated alone. Full-size blocks
 * are recycled through a static list under a spin lock.
 */
#include "NXMLArena.h"

#include <new>

namespace
{
std::size_t Rounded(std::size_t size, std::size_t step)
{
	// Rounds up to a multiple of step: with step 16, 20 becomes 32 and 32 stays 32.
	return (size + step - 1) / step * step;
}
} // namespace

SDL_SpinLock NXMLArena::keptLock = 0;
NXMLArena::Block* NXMLArena::kept = nullptr;
int NXMLArena::keptCount = 0;

NXMLArena::~NXMLArena()
{
	Drop(block);
}

void* NXMLArena::Allocate(std::size_t objectSize)
{
	const std::size_t needed = HEADER + Rounded(objectSize, HEADER);
	const std::size_t start = Rounded(sizeof(Block), HEADER);
	if (start + needed > LAST_BLOCK)
	{
		return AllocateAlone(objectSize);
	}
	if (!block || block->size - used < needed)
	{
		const std::size_t size = block ? (block->size < LAST_BLOCK ? block->size * 2 : LAST_BLOCK) : FIRST_BLOCK;
		// This gives up only the arena's own hold; objects still in the old block keep it alive.
		Drop(block);
		block = NewBlock(size);
		used = start;
	}
	char* room = reinterpret_cast<char*>(block) + used;
	used += needed;
	block->holders++;
	*reinterpret_cast<Block**>(room) = block;
	return room + HEADER;
}

void* NXMLArena::AllocateAlone(std::size_t objectSize)
{
	char* room = new char[HEADER + objectSize];
	*reinterpret_cast<Block**>(room) = nullptr;
	return room + HEADER;
}

void NXMLArena::Release(void* object)
{
	if (!object)
	{
		return;
	}
	char* room = static_cast<char*>(object) - HEADER;
	Block* holder = *reinterpret_cast<Block**>(room);
	if (holder)
	{
		Drop(holder);
	}
	else
	{
		delete[] room;
	}
}

NXMLArena::Block* NXMLArena::NewBlock(std::size_t size)
{
	if (size == LAST_BLOCK)
	{
		SDL_AtomicLock(&keptLock);
		Block* reused = kept;
		if (reused)
		{
			kept = reused->next;
			keptCount--;
		}
		SDL_AtomicUnlock(&keptLock);
		if (reused)
		{
			// The single holder is the arena about to fill the block.
			reused->holders = 1;
			reused->next = nullptr;
			return reused;
		}
	}
	Block* fresh = new (new char[size]) Block();
	fresh->size = size;
	return fresh;
}

void NXMLArena::Drop(Block* block)
{
	if (!block || --block->holders > 0)
	{
		return;
	}
	if (block->size == LAST_BLOCK)
	{
		SDL_AtomicLock(&keptLock);
		const bool keep = keptCount < KEPT_BLOCKS;
		if (keep)
		{
			block->next = kept;
			kept = block;
			keptCount++;
		}
		SDL_AtomicUnlock(&keptLock);
		if (keep)
		{
			return;
		}
	}
	// NewBlock built the Block inside a char array, so it is destroyed by hand and freed as chars.
	block->~Block();
	delete[] reinterpret_cast<char*>(block);
}
