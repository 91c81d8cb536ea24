/*
 * Takes each serial from one atomic counter; relaxed order suffices, as no other data depends on
 * it.
 */
#include "NSortSerial.h"

#include <atomic>

namespace
{
uint64_t NextSerial()
{
	static std::atomic<uint64_t> next{1};
	return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

NSortSerial::NSortSerial() : value(NextSerial())
{
}

NSortSerial::NSortSerial(const NSortSerial&) : value(NextSerial())
{
}
