/*
 * Renders the recipe's segments in order into one byte vector. For each frame RenderStep works out
 * the time, WaveValue gives the raw wave, volume and envelope scale it, and Store clips and
 * encodes it. The noise generator runs on across steps, while the cycle position and the noise
 * hold restart with each.
 */
#include "WavSynth.h"

#include <cmath>

namespace
{
const double TWO_PI = 6.283185307179586;
}

WavSynth::WavSynth(const WavRecipe& recipe) : recipe(recipe), noise(recipe.seed) {}

std::vector<uint8_t> WavSynth::Render()
{
	samples.clear();
	for (const WavSegment& step : recipe.segments)
		RenderStep(step);
	return samples;
}

float WavSynth::WaveValue(const WavSegment& step, float time)
{
	float const hz =
	    step.fromHz + (step.toHz - step.fromHz) * (step.seconds > 0.0f ? time / step.seconds : 0.0f);
	switch (step.wave)
	{
	case WavSegment::Wave::Sine:
	case WavSegment::Wave::Square:
	{
		// Adding up the phase sample by sample lets a sweep change frequency without a jump in the
		// wave.
		double const at = phase;
		phase = std::fmod(phase + hz / recipe.format.samplesPerSecond, 1.0);
		if (step.wave == WavSegment::Wave::Sine)
			return (float)std::sin(TWO_PI * at);
		return at < step.duty ? 1.0f : -1.0f;
	}
	case WavSegment::Wave::Noise:
	{
		// Held for 1 / hz seconds when a rate is given, as chip noise channels do.
		int64_t const draw = hz > 0.0f ? (int64_t)(time * hz) : heldStep + 1;
		// At 100 Hz the index changes every 0.01 s; without a rate it is always one past the last.
		if (draw != heldStep)
		{
			held = noise.GetRand() * 2.0f - 1.0f;
			heldStep = draw;
		}
		return held;
	}
	case WavSegment::Wave::Silence:
		break;
	}
	return 0.0f;
}

void WavSynth::RenderStep(const WavSegment& step)
{
	uint32_t const rate = recipe.format.samplesPerSecond;
	int64_t const frames = std::llround((double)step.seconds * rate);
	phase = 0.0;
	// No draw index is negative, so the first noise sample always draws.
	heldStep = -1;
	for (int64_t i = 0; i < frames; ++i)
	{
		float const time = (float)((double)i / rate);
		float const value = WaveValue(step, time) * step.volume * step.envelope.LevelAt(time, step.seconds);
		if (recipe.format.channels == 1)
		{
			Store(value);
			continue;
		}
		// The mixer's balance: a side's pan fades only the other side.
		Store(step.pan > 0.0f ? value * (1.0f - step.pan) : value);
		Store(step.pan < 0.0f ? value * (1.0f + step.pan) : value);
	}
}

void WavSynth::Store(float value)
{
	float const clamped = std::fmax(-1.0f, std::fmin(1.0f, value));
	if (recipe.format.bitsPerSample == 8)
	{
		// Maps -1 to 1 onto 1 to 255, with silence at 128.
		samples.push_back((uint8_t)(std::lround(clamped * 127.0f) + 128));
		return;
	}
	uint16_t const sample = (uint16_t)(int16_t)std::lround(clamped * 32767.0f);
	samples.push_back((uint8_t)(sample & 0xFF));
	samples.push_back((uint8_t)(sample >> 8));
}
