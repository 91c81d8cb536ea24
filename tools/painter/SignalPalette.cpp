#include "SignalPalette.h"

#include <algorithm>
#include <cmath>

namespace
{
const int ROWS = 4;
const int COLUMNS = 16;
const int HUES = 12;
const float VOLT_LOW[ROWS] = {-0.117f, 0.0f, 0.308f, 0.715f};
const float VOLT_HIGH[ROWS] = {0.397f, 0.681f, 1.0f, 1.0f};
// Column c of a row carries the hue (c - 1) x pi / 6 past the tint.
const float HUE_STEPS[HUES] = {0.0f,       0.5235988f, 1.0471976f, 1.5707964f, 2.0943952f, 2.6179938f,
                               3.1415927f, 3.6651914f, 4.1887903f, 4.712389f,  5.2359877f, 5.759587f};
const NColor8 BLACK(0, 0, 0, 255);
const NColor8 MAGENTA(255, 0, 255, 255);

uint8_t Byte(float channel, float scale)
{
	// A full channel comes to 256 and is clamped to 255; 0.5 gives 128.
	return (uint8_t)std::clamp((int)(channel * scale * 256.0f), 0, 255);
}
} // namespace

NColor8 SignalPalette::FromYIQ(float y, float i, float q)
{
	if (y < 0.0f)
		y = i = q = 0.0f;
	const float cr = 0.9563f * i + 0.621f * q;
	const float cg = -0.2721f * i - 0.6474f * q;
	const float cb = -1.107f * i + 1.7046f * q;
	float r = y + cr;
	float g = y + cg;
	float b = y + cb;
	// Shrink the chroma until no channel passes white; with y at most 1 one round does it.
	while (r > 1.00001f || g > 1.00001f || b > 1.00001f)
	{
		float s = 1.0f;
		// Each factor brings its channel down to white: with y 0.8 and cr 0.4, r is 1.2, the
		// factor is 0.2 / 0.4 = 0.5, and r becomes 1.0.
		s *= r > 1.0f ? (1.0f - y) / cr : 1.0f;
		s *= g > 1.0f ? (1.0f - y) / cg : 1.0f;
		s *= b > 1.0f ? (1.0f - y) / cb : 1.0f;
		r = y + cr * s;
		g = y + cg * s;
		b = y + cb * s;
	}
	r = std::clamp(r, 0.0f, 1.0f);
	g = std::clamp(g, 0.0f, 1.0f);
	b = std::clamp(b, 0.0f, 1.0f);
	const float luma = 0.299f * r + 0.587f * g + 0.114f * b;
	// Reached by a negative y, which was set to zero above; returning here also keeps the division
	// below from having a zero divisor.
	if (luma == 0.0f)
		return BLACK;
	// Clamping changed the luma; scale it back to the signal's.
	const float k = y / luma;
	return NColor8(Byte(r, k), Byte(g, k), Byte(b, k), 255);
}

Palette SignalPalette::Make(float hue, float iScalar, float qScalar)
{
	Palette palette;
	palette.colours.fill(BLACK);
	palette.colours[Palette::SIZE - 1] = MAGENTA;
	for (int row = 0; row < ROWS; ++row)
	{
		const float low = VOLT_LOW[row];
		const float high = VOLT_HIGH[row];
		const float amplitude = high - low;
		const float middle = (high + low) * 0.5f;
		NColor8* entries = palette.colours.data() + COLUMNS * row;
		entries[0] = FromYIQ(high, 0.0f, 0.0f);
		for (int c = 1; c <= HUES; ++c)
		{
			const float angle = hue + HUE_STEPS[c - 1];
			const float u = (float)(iScalar * std::sin((double)angle));
			const float v = (float)(qScalar * std::cos((double)angle));
			const float n = std::sqrt(u * u + v * v);
			// Dividing by n gives the chroma the length of the row's amplitude, whatever the
			// scalars are.
			entries[c] = FromYIQ(middle, amplitude * u / n, amplitude * v / n);
		}
		// Columns 14 and 15 after this one keep the black fill.
		entries[HUES + 1] = FromYIQ(low, 0.0f, 0.0f);
	}
	return palette;
}

Palette SignalPalette::Reference()
{
	return Make(DEFAULT_TINT, DEFAULT_I_SCALAR, DEFAULT_Q_SCALAR);
}
