#pragma once

#include <cstdint>
#include <vector>

#include "NMersenne.h"
#include "WavRecipe.h"

// Renders a recipe into PCM samples of its format, step after step.
class WavSynth
{
public:
	explicit WavSynth(const WavRecipe& recipe);

	// The samples, interleaved left first when stereo: unsigned 8-bit or signed 16-bit
	// little-endian.
	std::vector<uint8_t> Render();

private:
	void RenderStep(const WavSegment& step);
	float WaveValue(const WavSegment& step, float time);
	void Store(float value);

	const WavRecipe& recipe;
	NMersenne noise;
	std::vector<uint8_t> samples;
	// Position within the current cycle (0 to 1) and the last noise value drawn.
	double phase = 0.0;
	float held = 0.0f;
	int64_t heldStep = -1;
};
