#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <thread>
#include <vector>

#include "NSmallRooms.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{
struct ReuseCase
{
	std::size_t given;
	std::size_t taken;
	bool sameRoom;
};

void PrintTo(const ReuseCase& c, std::ostream* out)
{
	*out << c.given << " then " << c.taken;
}

class SmallRoomReuse : public testing::TestWithParam<ReuseCase>
{
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool CHECKED_ADDRESSES = true;
int LeaksFound()
{
	return __lsan_do_recoverable_leak_check();
}
#else
constexpr bool CHECKED_ADDRESSES = false;
int LeaksFound()
{
	return 0;
}
#endif

// Out of line, so that no pointer to the rooms stays behind on the caller's stack.
__attribute__((noinline)) void TakeAndGiveBack(std::size_t size, int rooms)
{
	std::vector<void*> taken;
	for (int i = 0; i < rooms; ++i)
		taken.push_back(NSmallRooms::Take(size));
	for (void* room : taken)
		NSmallRooms::Give(room, size);
}
} // namespace

// A room given back is the next taken for any size of its own step, and for no other.
TEST_P(SmallRoomReuse, TheLastRoomGivenBackOfASizeIsTakenNext)
{
	const ReuseCase& c = GetParam();
	void* const given = NSmallRooms::Take(c.given);
	NSmallRooms::Give(given, c.given);
	void* const taken = NSmallRooms::Take(c.taken);
	EXPECT_EQ(taken == given, c.sameRoom);
	NSmallRooms::Give(taken, c.taken);
}

INSTANTIATE_TEST_SUITE_P(Containers, SmallRoomReuse,
                         testing::Values(ReuseCase{1, 16, true}, ReuseCase{24, 32, true}, ReuseCase{32, 33, false},
                                         ReuseCase{256, 241, true}, ReuseCase{257, 512, true},
                                         ReuseCase{512, 513, false}, ReuseCase{3000, 4096, true},
                                         ReuseCase{0, 1, true}));

TEST(NSmallRooms, EveryRoomIsAlignedAsTheHeapAlignsAndHoldsItsSize)
{
	for (std::size_t size : {1u, 15u, 16u, 100u, 256u, 700u, 4096u, 5000u})
	{
		auto* const room = static_cast<unsigned char*>(NSmallRooms::Take(size));
		EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % alignof(std::max_align_t), 0u) << size;
		std::memset(room, 0xA5, size);
		NSmallRooms::Give(room, size);

		void* const block = NSmallRooms::Allocate(size);
		EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
		EXPECT_EQ(NSmallRooms::SizeOf(block), size);
		std::memset(block, 0x5A, size);
		NSmallRooms::Free(block);
	}
	NSmallRooms::Free(nullptr);
	NSmallRooms::Give(nullptr, 16);
}

// Threads take and give back rooms of the same sizes at once, each also giving back rooms the
// others took: no room is ever handed to two holders.
TEST(NSmallRooms, RoomsPassBetweenThreadsWithoutEverBeingSharedByTwo)
{
	constexpr int THREADS = 8;
	constexpr int ROUNDS = 4000;
	constexpr std::size_t SIZE = 48;
	std::vector<std::vector<unsigned char*>> handedOn(THREADS);
	std::vector<std::thread> threads;
	bool sharedRoom[THREADS] = {};
	for (int t = 0; t < THREADS; ++t)
	{
		threads.emplace_back(
		    [&, t]
		    {
			    std::vector<unsigned char*>& mine = handedOn[t];
			    for (int round = 0; round < ROUNDS; ++round)
			    {
				    auto* const room = static_cast<unsigned char*>(NSmallRooms::Take(SIZE));
				    std::memset(room, t + 1, SIZE);
				    std::this_thread::yield();
				    for (std::size_t i = 0; i < SIZE; ++i)
					    sharedRoom[t] |= room[i] != t + 1;
				    if (round % 4 == 0)
					    mine.push_back(room);
				    else
					    NSmallRooms::Give(room, SIZE);
			    }
		    });
	}
	for (std::thread& thread : threads)
		thread.join();
	// Given back on this thread, not the ones that took them.
	for (std::vector<unsigned char*>& rooms : handedOn)
		for (unsigned char* room : rooms)
			NSmallRooms::Give(room, SIZE);
	for (int t = 0; t < THREADS; ++t)
		EXPECT_FALSE(sharedRoom[t]) << t;
}

TEST(NSmallRoomsDeathTest, UsesPastTheSizeOrAfterTheRoomWasGivenBackAreCaught)
{
	if (!CHECKED_ADDRESSES)
		GTEST_SKIP() << "only the address checker sees these";
	EXPECT_DEATH(
	    {
		    auto* const room = static_cast<volatile unsigned char*>(NSmallRooms::Take(20));
		    room[20] = 1;
	    },
	    "use-after-poison");
	EXPECT_DEATH(
	    {
		    auto* const room = static_cast<volatile unsigned char*>(NSmallRooms::Take(64));
		    NSmallRooms::Give(const_cast<unsigned char*>(room), 64);
		    room[32] = 1;
	    },
	    "use-after-poison");
}

// The rooms kept when the program ends are still held, not lost: the leak checker must find each
// through the one before it.
TEST(NSmallRoomsDeathTest, RoomsKeptWhenTheProgramEndsAreNoLeak)
{
	if (!CHECKED_ADDRESSES)
		GTEST_SKIP() << "only the address checker looks for leaks";
	EXPECT_EXIT(
	    {
		    TakeAndGiveBack(200, 5);
		    std::exit(LeaksFound());
	    },
	    testing::ExitedWithCode(0), "");
}
