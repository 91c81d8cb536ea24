/*
 * Works out the scale and offset that lay the picture onto the CRT glass or a flat screen, and the
 * pixel rectangles they give, as pure arithmetic without state. Each scalar and its offset must
 * come from the same ratio: the offset is half of what the scale leaves of 1, which keeps the
 * picture centred. Placement runs that mapping backwards, from picture coordinates to the surface.
 */
#include "PictureFit.h"

namespace
{
const float GLASS_HEIGHT_SCALE = 0.85714287f;

bool Usable(float value)
{
	// A NaN fails this comparison as well, so it takes the fallback just as zero and negative
	// values do.
	return value > 0.0f;
}

float PictureAspect(float pixelAspect)
{
	return PictureFit::UsablePixelAspect(pixelAspect) * PictureFit::FRAME_ASPECT;
}

// The screen's aspect, or the picture's where the screen has none.
float ScreenAspect(float screenAspect, float pixelAspect)
{
	return Usable(screenAspect) ? screenAspect : PictureAspect(pixelAspect);
}
} // namespace

float PictureFit::OverscanScale(float overscan)
{
	return Usable(overscan) ? 1.0f / overscan : 1.0f;
}

float PictureFit::UsablePixelAspect(float pixelAspect)
{
	return Usable(pixelAspect) ? pixelAspect : DEFAULT_PIXEL_ASPECT;
}

NVec4 PictureFit::GlassScalar(float pixelAspect)
{
	return NVec4(1.0f, UsablePixelAspect(pixelAspect) * GLASS_HEIGHT_SCALE, 0.0f, 0.0f);
}

NVec4 PictureFit::GlassOffset(float pixelAspect)
{
	// A pixel aspect of 8/7 gives a scale of 48/49, about 0.98, and so an offset of about 0.01.
	return NVec4(0.0f, (1.0f - UsablePixelAspect(pixelAspect) * GLASS_HEIGHT_SCALE) * 0.5f, 0.0f, 0.0f);
}

NVec4 PictureFit::FlatScalar(float screenAspect, float pixelAspect)
{
	const float a = ScreenAspect(screenAspect, pixelAspect);
	const float d = PictureAspect(pixelAspect);
	// A 16:9 screen with pixel aspect 8/7 has a / d = 1.778 / 1.306 = 1.361, so u spans 1.361
	// picture widths and the excess becomes the side bars.
	return a >= d ? NVec4(a / d, 1.0f, 0.0f, 0.0f) : NVec4(1.0f, d / a, 0.0f, 0.0f);
}

NVec4 PictureFit::FlatOffset(float screenAspect, float pixelAspect)
{
	const float a = ScreenAspect(screenAspect, pixelAspect);
	const float d = PictureAspect(pixelAspect);
	return a >= d ? NVec4((1.0f - a / d) * 0.5f, 0.0f, 0.0f, 0.0f)
	              : NVec4(0.0f, (1.0f - d / a) * 0.5f, 0.0f, 0.0f);
}

PictureFit::Rect PictureFit::Placement(float width, float height, const NVec4& scalar, const NVec4& offset,
                                       float overscanScale)
{
	// The surface's u (left to right) and v (bottom to top) at which the picture's t is 0 and 1.
	auto at = [overscanScale](float t, float s, float o)
	{ return ((t - o) / s - 0.5f) / overscanScale + 0.5f; };
	// With the scalar 1.361 and offset -0.181 of that 16:9 case and overscan scale 1, left is
	// 0.181 / 1.361 = 0.133, about 255 pixels in a width of 1920.
	const float left = at(0.0f, scalar.x, offset.x);
	const float right = at(1.0f, scalar.x, offset.x);
	const float top = at(1.0f, scalar.y, offset.y);
	const float bottom = at(0.0f, scalar.y, offset.y);
	// v grows upward but pixel rows grow downward, hence 1 - top.
	return Rect{left * width, (1.0f - top) * height, (right - left) * width, (top - bottom) * height};
}

PictureFit::Rect PictureFit::Glass(float width, float height)
{
	const float glass = 4.0f / 3.0f;
	if (width >= height * glass)
		return Rect{(width - height * glass) * 0.5f, 0.0f, height * glass, height};
	return Rect{0.0f, (height - width / glass) * 0.5f, width, width / glass};
}
