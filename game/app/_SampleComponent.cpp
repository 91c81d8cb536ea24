/*
 * Builds its serial tag once, on first use, and leaves the node it is given untouched.
 */
#include "_SampleComponent.h"

NHashedString _SampleComponent::GetSerialDataTag()
{
	static const NHashedString Tag("_Sample");
	return Tag;
}

void _SampleComponent::CollateSerialData(NDefFileNode&) {}
