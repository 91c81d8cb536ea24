#pragma once

#include <cstdint>

class NColor32f;

// RGBA colour of bytes. Every conversion from floats truncates toward zero and
// clamps to 0-255; a result that is not finite or beyond 32-bit range gives 0.
class NColor8
{
public:
	uint8_t r = 0;
	uint8_t g = 0;
	uint8_t b = 0;
	uint8_t a = 0;

	constexpr NColor8() = default;
	constexpr NColor8(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
	// Each channel times 255.
	explicit NColor8(const NColor32f& c);

	constexpr bool operator==(const NColor8&) const = default;

	// Channel by channel with the float channel of the same name.
	NColor8 operator*(const NColor32f& c) const;
	NColor8& operator*=(const NColor32f& c);
	NColor8 operator/(const NColor32f& c) const;
	NColor8& operator/=(const NColor32f& c);

	// "#RRGGBBAA" with the '#' optional; missing colour channels are 0, a missing alpha 255.
	static NColor8 FromHex(const char* text);
	// One digit, moving the cursor past it; 0 without moving at the end.
	static int FromHexHelper_HalfByte(const char*& cursor);
	// Up to two digits, high first; the default without moving at the end.
	static uint8_t FromHexHelper_Byte(const char*& cursor, uint8_t defaultValue);
};
