#pragma once

#include "EHighLevelDevice.h"
#include "NDefinedInput.h"
#include "NUtilVector.h"

// The inputs bound to one control, in binding order: the order of summing, of device
// reporting and of the best-input tie-break.
class NInputControl : public NUtilVector<NDefinedInput>
{
public:
	// The sum of the inputs' values in the input handler's previous or current snapshot,
	// unclamped. Reading the current one, an input whose non-zero value differs from the
	// previous snapshot's stamps time into its lastChangeTime and its family into device.
	float GetState(bool previous, bool& active, bool& fromMouseMotion, EHighLevelDevice& device, float time);
	// This frame's sum minus the previous frame's.
	float GetDelta();
	// The input of the family that changed most recently; ties keep the earlier input.
	// Without one of the family, the first input; without inputs, an all-zero input.
	NDefinedInput GetBestInput(EHighLevelDevice device) const;
};
