#pragma once

#include "NHashedString.h"
#include "NTickableEngine.h"
#include "NVec3.h"

// A map quad's material that puts its quad at one spot of the frame at every engine frame, ahead
// of the frame's drawing: the quads whose window follows the player.
template <typename Material> class PlacedEachFrame : public Material, public NTickableEngine
{
public:
	PlacedEachFrame(NHashedString texture, const NVec3& position, const NVec3& size, const NVec3& spot)
	    : Material(texture, position, size), spot(spot)
	{
	}

	void Tick_CalcUpdate(float, unsigned char mask) override
	{
		if (mask & NTickGroup_Engine)
			this->position = spot;
	}
	void Tick_CommitUpdate(float, unsigned char) override {}

private:
	NVec3 spot;
};
