#pragma once

class NColor8;

// RGBA colour of floats, nominally 0-1.
class NColor32f
{
public:
	float r = 0.0f;
	float g = 0.0f;
	float b = 0.0f;
	float a = 0.0f;

	constexpr NColor32f() = default;
	constexpr NColor32f(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
	// Each byte times the float nearest to 1/255.
	explicit NColor32f(const NColor8& c);

	constexpr bool operator==(const NColor32f&) const = default;
};
