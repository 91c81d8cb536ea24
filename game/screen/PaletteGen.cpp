#include "PaletteGen.h"

#include <cmath>

#include "NContentReader.h"
#include "NImage.h"
#include "NLogger.h"
#include "NStringMgr.h"

const float PaletteGen::VoltLow[ROWS] = {-0.117f, 0.0f, 0.308f, 0.715f};
const float PaletteGen::VoltHigh[ROWS] = {0.397f, 0.681f, 1.0f, 1.0f};

namespace
{
const int COLUMNS = 16;
const int HUES = 12;
// Column c of a row carries the hue (c - 1) x pi / 6 past the tint.
const float HUE_STEPS[HUES] = {0.0f,       0.5235988f, 1.0471976f, 1.5707964f, 2.0943952f, 2.6179938f,
                               3.1415927f, 3.6651914f, 4.1887903f, 4.712389f,  5.2359877f, 5.759587f};
// Columns 0 to 13 of the four rows: the entries the look-up maps to.
const int MAPPED_COLUMNS = 14;
const int REFERENCE_POINTS = MAPPED_COLUMNS * PaletteGen::ROWS;
const int HEADER_WORDS = 5;
const NColor8 BLACK(0, 0, 0, 255);
const NColor8 MAGENTA(255, 0, 255, 255);

// 0 to 1; not a number gives 0.
float Clamp01(float value)
{
	return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

// trunc(channel x k x 256) clamped to 0-255; not a number gives 0.
uint8_t Byte(float channel, float k)
{
	const float value = channel * k * 256.0f;
	if (!(value > 0.0f))
		return 0;
	return value >= 255.0f ? 255 : (uint8_t)value;
}

uint8_t LevelValue(int k)
{
	return (uint8_t)((float)k / 31.0f * 255.0f);
}

struct ReferencePoint
{
	int r, g, b;
	uint8_t index;
};

// The file's entries into a table first filled with black: a count above 256 reads 256, a
// negative count none, a short file leaves the rest black. False when there is no file.
bool ReadReference(NColor8 (&table)[PaletteGen::PALETTE_SIZE])
{
	for (NColor8& entry : table)
		entry = BLACK;
	NContentReader file(PaletteGen::REFERENCE_FILE);
	if (!file.IsOpen())
		return false;
	uint32_t header[HEADER_WORDS];
	for (uint32_t& word : header)
	{
		if (!file.ReadU32(word))
			return true;
	}
	uint16_t version = 0;
	uint16_t count = 0;
	if (!file.ReadU16(version) || !file.ReadU16(count))
		return true;
	const int entries = (int)(int16_t)count;
	for (int i = 0; i < entries && i < PaletteGen::PALETTE_SIZE; ++i)
	{
		uint8_t bytes[4];
		if (!file.Read(bytes, sizeof bytes))
			break;
		table[i] = NColor8(bytes[0], bytes[1], bytes[2], bytes[3]);
	}
	return true;
}

// Squared distances stay below 2^18, so integers give the same order as the floats would.
uint8_t Nearest(const ReferencePoint (&points)[REFERENCE_POINTS], int r, int g, int b)
{
	int best = 0;
	int bestDistance = 1 << 30;
	for (int p = 0; p < REFERENCE_POINTS; ++p)
	{
		const int dr = r - points[p].r;
		const int dg = g - points[p].g;
		const int db = b - points[p].b;
		const int distance = dr * dr + dg * dg + db * db;
		if (distance < bestDistance)
		{
			bestDistance = distance;
			best = p;
		}
	}
	return points[best].index;
}
} // namespace

NColor8 PaletteGen::FromYIQ(float Y, float I, float Q)
{
	if (Y < 0.0f)
		Y = I = Q = 0.0f;
	const float cR = 0.9563f * I + 0.621f * Q;
	const float cG = -0.2721f * I - 0.6474f * Q;
	const float cB = -1.107f * I + 1.7046f * Q;
	float R = Y + cR;
	float G = Y + cG;
	float B = Y + cB;
	// One shrink brings every channel to white or below for a luma up to 1, where a channel above
	// 1 always has a positive chroma term; above 1 no shrink can, and the clamp takes over.
	if (R > 1.00001f || G > 1.00001f || B > 1.00001f)
	{
		float s = 1.0f;
		s *= R > 1.0f && cR > 0.0f ? (1.0f - Y) / cR : 1.0f;
		s *= G > 1.0f && cG > 0.0f ? (1.0f - Y) / cG : 1.0f;
		s *= B > 1.0f && cB > 0.0f ? (1.0f - Y) / cB : 1.0f;
		R = Y + cR * s;
		G = Y + cG * s;
		B = Y + cB * s;
	}
	R = Clamp01(R);
	G = Clamp01(G);
	B = Clamp01(B);
	const float luma = 0.299f * R + 0.587f * G + 0.114f * B;
	if (luma == 0.0f)
		return BLACK;
	// Clamping changed the luma; scale it back to the signal's.
	const float k = Y / luma;
	return NColor8(Byte(R, k), Byte(G, k), Byte(B, k), 255);
}

void PaletteGen::MakePalette(NColor8* palette, float hue, float iScalar, float qScalar)
{
	for (int i = 0; i < PALETTE_SIZE; ++i)
		palette[i] = BLACK;
	palette[PALETTE_SIZE - 1] = MAGENTA;
	for (int row = 0; row < ROWS; ++row)
	{
		const float lo = VoltLow[row];
		const float hi = VoltHigh[row];
		const float a = hi - lo;
		const float m = (hi + lo) * 0.5f;
		NColor8* entries = palette + COLUMNS * row;
		entries[0] = FromYIQ(hi, 0.0f, 0.0f);
		for (int c = 1; c <= HUES; ++c)
		{
			const float h = hue + HUE_STEPS[c - 1];
			const float u = (float)(iScalar * std::sin((double)h));
			const float v = (float)(qScalar * std::cos((double)h));
			const float n = std::sqrt(u * u + v * v);
			entries[c] = n > 0.0f ? FromYIQ(m, a * u / n, a * v / n) : FromYIQ(m, 0.0f, 0.0f);
		}
		entries[HUES + 1] = FromYIQ(lo, 0.0f, 0.0f);
	}
}

void PaletteGen::MakePaletteLUT(NImage& image, NColor8* palette)
{
	uint8_t indices[LUT_TEXELS];
	const bool mapped = FindNearestEntries(indices);
	image.init(LUT_WIDTH, LUT_HEIGHT, 3, -1);
	for (int x = 0; x < LUT_WIDTH; ++x)
	{
		for (int y = 0; y < LUT_HEIGHT; ++y)
			image.setPixel(x, y, mapped ? palette[indices[y * LUT_WIDTH + x]] : LevelColour(x, y));
	}
}

bool PaletteGen::FindNearestEntries(uint8_t* indices)
{
	NColor8 table[PALETTE_SIZE];
	if (!ReadReference(table))
	{
		NLogger::Log(
		    Text("The reference palette %s is missing: the NTSC look-up leaves every colour as it is",
		         REFERENCE_FILE));
		return false;
	}
	ReferencePoint points[REFERENCE_POINTS];
	int p = 0;
	for (int column = 0; column < MAPPED_COLUMNS; ++column)
	{
		for (int row = 0; row < ROWS; ++row)
		{
			const uint8_t index = (uint8_t)(column + COLUMNS * row);
			const NColor8 entry = table[index];
			points[p++] = ReferencePoint{entry.r, entry.g, entry.b, index};
		}
	}
	for (int y = 0; y < LUT_HEIGHT; ++y)
	{
		for (int x = 0; x < LUT_WIDTH; ++x)
		{
			const NColor8 level = LevelColour(x, y);
			indices[y * LUT_WIDTH + x] = Nearest(points, level.r, level.g, level.b);
		}
	}
	return true;
}

NColor8 PaletteGen::LevelColour(int x, int y)
{
	return NColor8(LevelValue(x % LEVELS), LevelValue(y), LevelValue(x / LEVELS), 255);
}
