/*
 * Keeps one running total of heap allocations, which callers read before and after a stretch of
 * work and subtract. The build decides what feeds it: replaced global operators or sanitizer
 * hooks, both ending in the same counter. Frees leave it alone, so it never falls when memory is
 * returned.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HALCYRA_COUNT_THROUGH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALCYRA_COUNT_THROUGH_SANITIZER 1
#endif
#endif

namespace
{
std::atomic<long> allocations{0};

void CountOne()
{
	// Relaxed order suffices: no increment is lost between threads, and the count guards no other
	// data.
	allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

#ifdef HALCYRA_COUNT_THROUGH_SANITIZER

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace
{
void OnMalloc(const volatile void*, std::size_t)
{
	CountOne();
}

void OnFree(const volatile void*) {}
} // namespace

long AllocationCount()
{
	// The first call installs the hooks, once even when threads race; earlier allocations go
	// uncounted, and a refused installation makes every reading 0.
	static const bool Installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
	return Installed ? allocations.load(std::memory_order_relaxed) : 0;
}

#else

namespace
{
void* CountedAllocation(std::size_t size)
{
	CountOne();
	// malloc(0) may return null, which would pass for exhaustion below, so an empty request takes
	// one byte.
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

#endif
