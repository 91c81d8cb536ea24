#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> allocations{0};

void* CountedAllocation(std::size_t size)
{
	allocations.fetch_add(1, std::memory_order_relaxed);
	void* const block = std::malloc(size ? size : 1);
	if (!block)
		std::abort();
	return block;
}
} // namespace

long AllocationCount()
{
	return allocations.load(std::memory_order_relaxed);
}

// GCC takes the malloc and free behind the replaced operators for a mismatched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size)
{
	return CountedAllocation(size);
}

void* operator new[](std::size_t size)
{
	return CountedAllocation(size);
}

void operator delete(void* block) noexcept
{
	std::free(block);
}

void operator delete[](void* block) noexcept
{
	std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
	std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
	std::free(block);
}
