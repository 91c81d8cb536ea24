/*
 * Gathers free-standing numeric helpers: hex parsing, guarded conversions, cosine transforms,
 * field-of-view conversion and range wrapping. They keep no state between calls. The
 * two-dimensional transforms run the one-dimensional one over the rows and then the columns, and
 * forward and inverse share the same loop.
 */
#include "NMath.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

float NormalizeFactor(float length)
{
	// A tiny length such as 1e-39 also overflows the reciprocal to infinity and so yields 0; a NaN
	// passes through.
	const float factor = 1.0f / length;
	return factor > FLT_MAX ? 0.0f : factor;
}

int HexDigitValue(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return 0;
}

int atox(const char* text)
{
	uint32_t value = 0;
	// Unsigned arithmetic makes the wrap well defined. "0x1F" runs through 0, 0, 1 and 1 * 16 + 15
	// = 31.
	for (const char* p = text; p && *p; ++p)
		value = (value << 4) + static_cast<uint32_t>(HexDigitValue(*p));
	return static_cast<int>(value);
}

int SaturatingInt(double value)
{
	if (std::isnan(value))
		return 0;
	if (value <= (double)INT_MIN)
		return INT_MIN;
	return value >= (double)INT_MAX ? INT_MAX : static_cast<int>(value);
}

namespace
{
// One orthonormal DCT of n values: type II forward, type III inverse.
void Transform(float* data, int n, bool inverse)
{
	if (!data || n <= 0)
		return;
	// Every output needs all the inputs, so they are copied before data is overwritten.
	std::vector<double> input(n);
	for (int i = 0; i < n; ++i)
		input[i] = data[i];
	const double scale0 = std::sqrt(1.0 / n);
	const double scaleK = std::sqrt(2.0 / n);
	for (int out = 0; out < n; ++out)
	{
		double sum = 0.0;
		for (int in = 0; in < n; ++in)
		{
			// j is the sample and k the frequency; swapping their roles transposes the matrix,
			// which for an orthonormal transform is its inverse.
			const int j = inverse ? out : in;
			const int k = inverse ? in : out;
			const double scale = k == 0 ? scale0 : scaleK;
			sum += scale * input[in] * std::cos((2 * j + 1) * k * std::numbers::pi / (2.0 * n));
		}
		data[out] = static_cast<float>(sum);
	}
}

void Transform2(float** rows, int m, int n, bool inverse)
{
	if (!rows || m <= 0 || n <= 0)
		return;
	for (int r = 0; r < m; ++r)
		Transform(rows[r], n, inverse);
	// Transform needs adjacent values, so each column is gathered here and scattered back
	// afterwards.
	std::vector<float> column(m);
	for (int c = 0; c < n; ++c)
	{
		for (int r = 0; r < m; ++r)
			column[r] = rows[r][c];
		Transform(column.data(), m, inverse);
		for (int r = 0; r < m; ++r)
			rows[r][c] = column[r];
	}
}

constexpr float RadiansToDegrees = 57.295776f;
} // namespace

void DCT(float* data, int n)
{
	Transform(data, n, false);
}

void DCTi(float* data, int n)
{
	Transform(data, n, true);
}

void DCT2(float** rows, int m, int n)
{
	Transform2(rows, m, n, false);
}

void DCT2i(float** rows, int m, int n)
{
	Transform2(rows, m, n, true);
}

float HorizontalFOV(float verticalDegrees, float aspect)
{
	// Aspect scales the tangent of the half angle, not the angle: 90 degrees at aspect 2 gives 2 *
	// atan(2), about 126.9 degrees.
	return 2.0f * std::atan(std::tan(verticalDegrees * DEGREES_TO_RADIANS / 2.0f) * aspect) *
	       RadiansToDegrees;
}

float VerticalFOV(float horizontalDegrees, float aspect)
{
	return 2.0f * std::atan(std::tan(horizontalDegrees * DEGREES_TO_RADIANS / 2.0f) / aspect) *
	       RadiansToDegrees;
}

float Smootherstep(float x)
{
	return x * x * x * (x * (6.0f * x - 15.0f) + 10.0f);
}

float PeriodsIntoRange(float value, float period)
{
	if (!std::isfinite(value) || !(period > 0.0f))
		return 0.0f;
	// For -5 and period 2 this is ceil(2.5) = 3, bringing the value to 1.
	if (value < 0.0f)
		return (float)std::ceil(-(double)value / period);
	// A value equal to the period stays put. For 7 and period 2, ceil(5 / 2) = 3 periods come off,
	// leaving 1.
	if (value > period)
		return -(float)std::ceil(((double)value - period) / period);
	return 0.0f;
}
