#pragma once

// An angle in degrees times this is the angle in radians.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// The reciprocal of a length for normalising, or 0 when that reciprocal is not
// finite (a zero length), so that zero vectors and quaternions stay zero.
float NormalizeFactor(float length);

// The value of a hexadecimal digit; any other character counts as 0.
int HexDigitValue(char c);

// Hexadecimal text to integer: every character shifts the value by four bits and
// adds its digit value, so a "0x" prefix is harmless. Wraps at 32 bits.
int atox(const char* text);

// The value truncated toward zero and clamped to the int range; 0 for a NaN. Unlike a plain cast,
// defined for every double, so numbers from files and long runs convert safely.
int SaturatingInt(double value);

// Orthonormal discrete cosine transforms (type II forward, type III inverse), in place.
void DCT(float* data, int n);
void DCTi(float* data, int n);
void DCT2(float** rows, int m, int n);
void DCT2i(float** rows, int m, int n);

// Field-of-view conversions in degrees.
float HorizontalFOV(float verticalDegrees, float aspect);
float VerticalFOV(float horizontalDegrees, float aspect);

// 6x^5 - 15x^4 + 10x^3: 0 at 0 and 1 at 1 with no slope or bend at either end; not clamped.
float Smootherstep(float x);

// How many periods to add (negative: take away) to bring value into [0, period] the way adding the
// period while below 0, then taking it away while above period, would: computed at once, so huge
// values cost nothing. 0 for a non-finite value or a period that is not positive.
float PeriodsIntoRange(float value, float period);
