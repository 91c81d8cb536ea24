#pragma once

// A benchmark program that calls this has every C++ heap allocation counted (operator new and
// new[] are replaced); what C libraries allocate with malloc is not.
long AllocationCount();
