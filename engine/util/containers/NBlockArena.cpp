/*
 * Hands out room for objects from shared blocks and counts the holders of each block. Allocate
 * writes a header before the object naming its block, and Release reads it to find which hold to
 * give up. The arena has a hold of its own on the block it is filling, so that block stays even
 * when its objects are gone, until the arena moves on or ends. The last Drop puts a block on the
 * kept list for its size, shared by all threads under keptLock, or frees it when that list is
 * full.
 */
#include "NBlockArena.h"

#include "NSmallRooms.h"

#include <sanitizer/asan_interface.h>

#include <new>

namespace
{
std::size_t Rounded(std::size_t size, std::size_t step)
{
	return (size + step - 1) / step * step;
}

// Before each object: the block holding it and, for the address checker, the room it takes.
struct Header
{
	void* block;
	std::size_t room;
};

thread_local NBlockArena* current = nullptr;
} // namespace

SDL_SpinLock NBlockArena::keptLock = 0;
NBlockArena::Block* NBlockArena::kept[SIZES] = {};
int NBlockArena::keptCount[SIZES] = {};

NBlockArena::~NBlockArena()
{
	Drop(block);
}

void* NBlockArena::Allocate(std::size_t objectSize)
{
	static_assert(sizeof(Header) <= HEADER, "the header fits before an aligned object");
	// With a 16-byte HEADER, a 40-byte object takes 16 + 48 = 64 bytes, which keeps the next one
	// aligned.
	const std::size_t needed = HEADER + Rounded(objectSize, HEADER);
	const std::size_t start = Rounded(sizeof(Block), HEADER);
	if (start + needed > LAST_BLOCK)
	{
		return AllocateAlone(objectSize);
	}
	if (!block || block->size - used < needed)
	{
		const std::size_t size = block ? (block->size < LAST_BLOCK ? block->size * 2 : LAST_BLOCK) : FIRST_BLOCK;
		// Gives up the arena's hold alone; objects still in the old block keep it alive.
		Drop(block);
		block = NewBlock(size);
		used = start;
	}
	char* room = reinterpret_cast<char*>(block) + used;
	used += needed;
	// Relaxed order is enough, as the arena's own hold keeps the count above zero.
	block->holders.fetch_add(1, std::memory_order_relaxed);
	*reinterpret_cast<Header*>(room) = Header{block, needed};
	return room + HEADER;
}

void* NBlockArena::AllocateAlone(std::size_t objectSize)
{
	// The size taken is also stored in the header, since NSmallRooms needs the same size when the
	// room is given back.
	char* room = static_cast<char*>(NSmallRooms::Take(HEADER + objectSize));
	*reinterpret_cast<Header*>(room) = Header{nullptr, HEADER + objectSize};
	return room + HEADER;
}

void* NBlockArena::AllocateInCurrent(std::size_t size)
{
	return current ? current->Allocate(size) : AllocateAlone(size);
}

NBlockArena* NBlockArena::MakeCurrent(NBlockArena* arena)
{
	NBlockArena* const previous = current;
	current = arena;
	return previous;
}

void NBlockArena::Release(void* object)
{
	if (!object)
	{
		return;
	}
	char* room = static_cast<char*>(object) - HEADER;
	// Copied out because the room is poisoned or given back while these values are still needed.
	const Header header = *reinterpret_cast<Header*>(room);
	if (!header.block)
	{
		NSmallRooms::Give(room, header.room);
		return;
	}
	// A later use of the object is caught as the heap's own objects are.
	ASAN_POISON_MEMORY_REGION(room, header.room);
	Drop(static_cast<Block*>(header.block));
}

int NBlockArena::SizeIndex(std::size_t size)
{
	int index = 0;
	while ((FIRST_BLOCK << index) < size)
	{
		index++;
	}
	return index;
}

NBlockArena::Block* NBlockArena::NewBlock(std::size_t size)
{
	const int index = SizeIndex(size);
	SDL_AtomicLock(&keptLock);
	Block* reused = kept[index];
	if (reused)
	{
		kept[index] = reused->next;
		keptCount[index]--;
	}
	SDL_AtomicUnlock(&keptLock);
	if (reused)
	{
		// Objects released earlier left their rooms poisoned, so the block is opened again before
		// new ones are written.
		ASAN_UNPOISON_MEMORY_REGION(reused, size);
		reused->holders.store(1, std::memory_order_relaxed);
		reused->next = nullptr;
		return reused;
	}
	Block* fresh = new (new char[size]) Block();
	fresh->size = size;
	return fresh;
}

void NBlockArena::Drop(Block* block)
{
	// The last holder sees every change the others made to the block's objects.
	if (!block || block->holders.fetch_sub(1, std::memory_order_acq_rel) > 1)
	{
		return;
	}
	// Read now, because the block may be freed below while its size is still needed.
	const std::size_t size = block->size;
	const int index = SizeIndex(size);
	SDL_AtomicLock(&keptLock);
	const bool keep = keptCount[index] < KEPT_BLOCKS[index];
	if (keep)
	{
		block->next = kept[index];
		kept[index] = block;
		keptCount[index]++;
	}
	SDL_AtomicUnlock(&keptLock);
	if (keep)
	{
		return;
	}
	block->~Block();
	ASAN_UNPOISON_MEMORY_REGION(block, size);
	delete[] reinterpret_cast<char*>(block);
}
