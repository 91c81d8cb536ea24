#include "NSmallRooms.h"

#include <sanitizer/asan_interface.h>

#include <new>

namespace
{
// Sizes step by the heap's alignment up to SMALL_LIMIT, then double up to the largest.
constexpr std::size_t STEP = alignof(std::max_align_t);
constexpr std::size_t SMALL_LIMIT = 256;
constexpr int SMALL_SIZES = SMALL_LIMIT / STEP;
constexpr int LARGE_SIZES = 4;
static_assert(SMALL_LIMIT << LARGE_SIZES == NSmallRooms::LARGEST, "the doubled sizes end at the largest");
constexpr int SIZES = SMALL_SIZES + LARGE_SIZES;
// Room kept of each size: enough for the entities and lists that a busy scene makes and ends in
// one frame, however small their pieces.
constexpr std::size_t KEPT_BYTES_PER_SIZE = 65536;

struct KeptRoom
{
	KeptRoom* next;
};

// Before a block that keeps its size, aligned as the heap aligns.
struct alignas(std::max_align_t) SizeHeader
{
	std::size_t size;
};

int SizeIndex(std::size_t size)
{
	if (size <= SMALL_LIMIT)
		return size == 0 ? 0 : static_cast<int>((size - 1) / STEP);
	int index = SMALL_SIZES;
	for (std::size_t room = SMALL_LIMIT * 2; room < size; room *= 2)
		++index;
	return index;
}

std::size_t RoomSize(int index)
{
	return index < SMALL_SIZES ? (index + 1) * STEP : SMALL_LIMIT << (index - SMALL_SIZES + 1);
}

// The rooms one thread gave back, for it to take again without a lock. Rooms go back to the heap
// when the thread ends.
class KeptRooms
{
public:
	~KeptRooms()
	{
		for (KeptRoom*& room : kept)
		{
			while (room)
			{
				KeptRoom* const next = room->next;
				::operator delete(room);
				room = next;
			}
		}
		Gone = true;
	}

	KeptRoom* Pop(int index, std::size_t roomSize)
	{
		KeptRoom* const room = kept[index];
		if (room)
		{
			ASAN_UNPOISON_MEMORY_REGION(room, roomSize);
			kept[index] = room->next;
			count[index]--;
		}
		return room;
	}

	bool Push(void* room, int index, std::size_t roomSize)
	{
		if (count[index] >= static_cast<int>(KEPT_BYTES_PER_SIZE / roomSize))
			return false;
		KeptRoom* const entry = static_cast<KeptRoom*>(room);
		entry->next = kept[index];
		kept[index] = entry;
		count[index]++;
		// A use of the room after it was given back is caught as the heap's own are. The link to the
		// next kept room stays readable: the leak checker follows no pointer held in poisoned memory.
		ASAN_POISON_MEMORY_REGION(entry + 1, roomSize - sizeof(KeptRoom));
		return true;
	}

	// Set once the thread's rooms are gone, for what its last destructors give back: plain data,
	// readable to the end.
	static thread_local bool Gone;

private:
	KeptRoom* kept[SIZES] = {};
	int count[SIZES] = {};
};

thread_local bool KeptRooms::Gone = false;
thread_local KeptRooms Kept;
} // namespace

void* NSmallRooms::Take(std::size_t size)
{
	if (size > LARGEST)
		return ::operator new(size);
	const int index = SizeIndex(size);
	const std::size_t roomSize = RoomSize(index);
	KeptRoom* const room = KeptRooms::Gone ? nullptr : Kept.Pop(index, roomSize);
	void* const taken = room ? static_cast<void*>(room) : ::operator new(roomSize);
	// Reading or writing past the size asked for is caught as it would be on the heap.
	ASAN_POISON_MEMORY_REGION(static_cast<char*>(taken) + size, roomSize - size);
	return taken;
}

void NSmallRooms::Give(void* room, std::size_t size)
{
	if (!room)
		return;
	if (size > LARGEST)
	{
		::operator delete(room);
		return;
	}
	const int index = SizeIndex(size);
	const std::size_t roomSize = RoomSize(index);
	ASAN_UNPOISON_MEMORY_REGION(room, roomSize);
	if (KeptRooms::Gone || !Kept.Push(room, index, roomSize))
		::operator delete(room);
}

void* NSmallRooms::Allocate(std::size_t size)
{
	SizeHeader* const header = new (Take(sizeof(SizeHeader) + size)) SizeHeader{size};
	return header + 1;
}

void NSmallRooms::Free(void* block)
{
	if (block)
		Give(static_cast<SizeHeader*>(block) - 1, sizeof(SizeHeader) + SizeOf(block));
}

std::size_t NSmallRooms::SizeOf(const void* block)
{
	return (static_cast<const SizeHeader*>(block) - 1)->size;
}
