#pragma once

// A locked level of a texture as its owner writes it: width x height pixels of T, row by row from
// the top row down. It points into the texture's lock buffer and owns nothing.
template <typename T> struct NLockRect
{
	int width = 0;
	int height = 0;
	T* pixels = nullptr;

	bool Contains(long long x, long long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
	T& At(int x, int y) { return pixels[(long long)y * width + x]; }
};
