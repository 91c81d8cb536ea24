#pragma once

#include "NVec4.h"

// How the 256 x 224 picture is laid onto the CRT glass and onto the flat picture's window, from
// the preferences Overscan and PixelAspectRatio and the screen's aspect. A preference at or below
// 0 (or not a number), as "Config.ini" or the console may give, counts as its default here, and a
// screen without an aspect (a minimised window) as one the picture fills: never a division by
// zero. The preferences themselves stay as they are.
class PictureFit
{
public:
	static constexpr float DEFAULT_PIXEL_ASPECT = 8.0f / 7.0f;
	// The picture's width over its height for square pixels: 256 / 224.
	static constexpr float FRAME_ASPECT = 1.1428572f;

	// 1 / Overscan: the part of the picture the glass shows across its middle.
	static float OverscanScale(float overscan);
	static float UsablePixelAspect(float pixelAspect);

	// "UVScalar" and "UVOffset" of the CRT glass: the picture's height scaled by the pixel
	// aspect (6/7 of it, so that 7/6 leaves it as it is), about its middle.
	static NVec4 GlassScalar(float pixelAspect);
	static NVec4 GlassOffset(float pixelAspect);
	// "UVScalar" and "UVOffset" of the flat picture in a screen of that aspect: the picture's own
	// aspect (pixel aspect x 256 / 224) fitted whole, with bars beside or above and below it.
	static NVec4 FlatScalar(float screenAspect, float pixelAspect);
	static NVec4 FlatOffset(float screenAspect, float pixelAspect);

	// A rectangle in pixels from the top left.
	struct Rect
	{
		float left, top, width, height;
	};
	// Where the picture shows on a surface of that size (the window for the flat picture, the
	// glass for the television, whose curve this leaves out) for its scalar, offset and overscan
	// scale; the part of it beyond the surface is cut off.
	static Rect Placement(float width, float height, const NVec4& scalar, const NVec4& offset,
	                      float overscanScale);
	// The 4:3 glass in a window of that size, as the game's camera shows it: the window's height in
	// a window at least as wide as 4:3, else its width.
	static Rect Glass(float width, float height);
};
