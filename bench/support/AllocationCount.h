#pragma once

// A program that calls this has every heap allocation counted from then on: C++ allocations through
// replaced operators new and new[], or, under AddressSanitizer, whose allocator must stay in place,
// every allocation through the sanitizer's hooks (malloc's included).
long AllocationCount();
