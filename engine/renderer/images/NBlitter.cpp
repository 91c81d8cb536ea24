/*
 * Copies, blends and scales pixel rectangles between two images. The four unscaled blits check
 * depths, let ClipRect trim a 64-bit rectangle, and then touch raw bytes only inside what is left;
 * the three that honour the key colour share one pixel loop and hand it their own byte operation.
 * The two scalers bypass ClipRect and go through getPixel and setPixel, which check bounds and
 * convert between depths. No state is kept between calls, and a false return means nothing was
 * written.
 */
#include "NBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "NImage.h"

namespace
{
// A copy rectangle; 64-bit so that clipping never overflows.
struct BlitRect
{
	int64_t dx, dy, sx, sy, w, h;
};

// With clip, the refusals and destination clipping of the clipped blits. Either way the
// rectangle then ends inside both images; false when nothing of it is left.
bool ClipRect(const NImage& dst, const NImage& src, BlitRect& r, bool clip)
{
	// The source must hold the whole rectangle, while the destination needs to overlap it by at
	// least one pixel.
	if (clip &&
	    (r.w < 1 || r.h < 1 || r.sx < 0 || r.sy < 0 || r.sx + r.w > src.width || r.sy + r.h > src.height ||
	     r.dx <= -r.w || r.dx >= dst.width || r.dy <= -r.h || r.dy >= dst.height))
		return false;
	// Both corners move by the same amount, so pixels keep their pairing. With dx = -3, sx = 2 and
	// w = 10, the shift is 3, giving dx = 0, sx = 5 and w = 7.
	const int64_t shiftX = std::max(-r.dx, -r.sx);
	if (shiftX > 0)
	{
		r.dx += shiftX;
		r.sx += shiftX;
		r.w -= shiftX;
	}
	const int64_t shiftY = std::max(-r.dy, -r.sy);
	if (shiftY > 0)
	{
		r.dy += shiftY;
		r.sy += shiftY;
		r.h -= shiftY;
	}
	// Goes zero or negative when a corner lies past the far edge, which the return value then
	// reports.
	r.w = std::min({r.w, dst.width - r.dx, src.width - r.sx});
	r.h = std::min({r.h, dst.height - r.dy, src.height - r.sy});
	return r.w > 0 && r.h > 0;
}

// Calls op(destination bytes, source bytes) for every source pixel that is not the source's key.
template <typename Op> void ForEachKeptPixel(NImage& dst, const NImage& src, const BlitRect& r, Op op)
{
	for (int64_t j = 0; j < r.h; ++j)
		for (int64_t i = 0; i < r.w; ++i)
		{
			const int x = (int)(r.sx + i);
			const int y = (int)(r.sy + j);
			if (src.getPixel(x, y) == src.clearColor)
				continue;
			op(dst.pixelAddress((int)(r.dx + i), (int)(r.dy + j)), src.pixelAddress(x, y));
		}
}

bool IsHalf(float a)
{
	// The tolerance is relative: 0.4996 counts as a half, 0.499 does not.
	return std::fabs(a - 0.5f) <= 0.001f * std::min(std::fabs(a), 0.5f);
}

NColor8 Lerp(NColor8 p, NColor8 q, float t)
{
	auto mix = [t](uint8_t u, uint8_t v) { return (uint8_t)std::floor((1.0f - t) * u + t * v); };
	return NColor8(mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a));
}
} // namespace

bool NBlitter::Blit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int w, int h, bool clip)
{
	BlitRect r{dx, dy, sx, sy, w, h};
	if (dst.bytesPerPixel != src.bytesPerPixel || !ClipRect(dst, src, r, clip))
		return false;
	// Row padding is left out, so the two pitches may differ.
	const size_t rowBytes = (size_t)r.w * src.bytesPerPixel;
	for (int64_t j = 0; j < r.h; ++j)
		memmove(dst.pixelAddress((int)r.dx, (int)(r.dy + j)), src.pixelAddress((int)r.sx, (int)(r.sy + j)),
		        rowBytes);
	return true;
}

bool NBlitter::MaskedBlit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int w, int h,
                          bool clip)
{
	BlitRect r{dx, dy, sx, sy, w, h};
	if (dst.bytesPerPixel != src.bytesPerPixel || !ClipRect(dst, src, r, clip))
		return false;
	const size_t bpp = (size_t)src.bytesPerPixel;
	ForEachKeptPixel(dst, src, r, [bpp](uint8_t* d, const uint8_t* s) { memmove(d, s, bpp); });
	return true;
}

bool NBlitter::TransparentBlit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int w, int h,
                               bool clip, float opacity)
{
	BlitRect r{dx, dy, sx, sy, w, h};
	// Written as a negated range test so that a NaN opacity is refused too. One-byte pixels are
	// palette indices, which cannot be blended.
	if (!(opacity >= 0.0f && opacity <= 1.0f) || dst.bytesPerPixel != src.bytesPerPixel ||
	    src.bytesPerPixel < 3 || !ClipRect(dst, src, r, clip))
		return false;
	// A half needs only integer arithmetic per byte. Both branches round down and leave the
	// destination's fourth byte alone.
	if (IsHalf(opacity))
		ForEachKeptPixel(dst, src, r,
		                 [](uint8_t* d, const uint8_t* s)
		                 {
			                 for (int k = 0; k < 3; ++k)
				                 d[k] = (uint8_t)((s[k] + d[k]) >> 1);
		                 });
	else
		ForEachKeptPixel(dst, src, r,
		                 [opacity](uint8_t* d, const uint8_t* s)
		                 {
			                 for (int k = 0; k < 3; ++k)
				                 d[k] = (uint8_t)std::floor((1.0f - opacity) * d[k] + opacity * s[k]);
		                 });
	return true;
}

bool NBlitter::AlphaBlit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int w, int h,
                         bool clip)
{
	BlitRect r{dx, dy, sx, sy, w, h};
	if (src.bytesPerPixel != 4 || dst.bytesPerPixel != 4 || !ClipRect(dst, src, r, clip))
		return false;
	ForEachKeptPixel(dst, src, r,
	                 [](uint8_t* d, const uint8_t* s)
	                 {
		                 // The sum equals alpha * s + (256 - alpha) * d, so it is never negative.
		                 // Alpha 128 with s = 200 and d = 100 gives 38400 >> 8 = 150; alpha 0
		                 // keeps d.
		                 const int alpha = s[3];
		                 for (int k = 0; k < 3; ++k)
			                 d[k] = (uint8_t)((alpha * (s[k] - d[k]) + 256 * d[k]) >> 8);
	                 });
	return true;
}

bool NBlitter::ScaleDownBlit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int dw, int dh,
                             int sw, int sh, bool, bool average)
{
	// Nothing is refused here: source pixels outside the image read as zeros and still count in
	// the average, and destination pixels outside are dropped.
	const float xs = (float)sw / dw;
	const float ys = (float)sh / dh;
	for (int r = 0; r < dh; ++r)
	{
		const int y0 = (int)std::floor(sy + r * ys);
		// A box ends just before the next one starts, but never holds less than one row, so n
		// below cannot be zero. Shrinking 10 to 4 gives a step of 2.5 and the boxes 0-1, 2-4, 5-6
		// and 7-9.
		const int y1 = average ? std::max((int)std::floor(sy + (r + 1) * ys), y0 + 1) - 1 : y0;
		for (int c = 0; c < dw; ++c)
		{
			const int x0 = (int)std::floor(sx + c * xs);
			const int x1 = average ? std::max((int)std::floor(sx + (c + 1) * xs), x0 + 1) - 1 : x0;
			int64_t sum[4] = {};
			for (int y = y0; y <= y1; ++y)
				for (int x = x0; x <= x1; ++x)
				{
					const NColor8 p = src.getPixel(x, y);
					sum[0] += p.r;
					sum[1] += p.g;
					sum[2] += p.b;
					sum[3] += p.a;
				}
			const int64_t n = (int64_t)(x1 - x0 + 1) * (y1 - y0 + 1);
			dst.setPixel(dx + c, dy + r,
			             NColor8((uint8_t)(sum[0] / n), (uint8_t)(sum[1] / n), (uint8_t)(sum[2] / n),
			                     (uint8_t)(sum[3] / n)));
		}
	}
	return true;
}

bool NBlitter::ScaleUpBlit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int dw, int dh,
                           int sw, int sh, bool clip, bool bilinear)
{
	// Sums are widened to 64 bits so that a large corner plus size cannot wrap past the test.
	if (clip && (dw < 1 || dh < 1 || sw < 1 || sh < 1 || dst.bytesPerPixel != src.bytesPerPixel || sx < 0 ||
	             (int64_t)sx + sw > src.width || sy < 0 || (int64_t)sy + sh > src.height || dx < -dw ||
	             dx > dst.width || dy < -dh || dy > dst.height))
		return false;
	const float xs = (float)sw / dw;
	const float ys = (float)sh / dh;
	for (int r = 0; r < dh; ++r)
		for (int c = 0; c < dw; ++c)
		{
			NColor8 out;
			if (!bilinear)
				out = src.getPixel(sx + (int)std::floor(c * xs), sy + (int)std::floor(r * ys));
			else
			{
				// The half-pixel shift is held at 0 on the near edge. Stretching 2 to 4 gives the
				// positions 0, 0, 0.5 and 1.
				const float fx = std::max(c * xs - 0.5f, 0.0f);
				const float fy = std::max(r * ys - 0.5f, 0.0f);
				const int x0 = sx + (int)std::floor(fx);
				const int y0 = sy + (int)std::floor(fy);
				// Neighbours stop at the last column and row of the source rectangle, so pixels
				// beside it do not bleed in.
				const int x1 = std::min(x0 + 1, sx + sw - 1);
				const int y1 = std::min(y0 + 1, sy + sh - 1);
				const float tx = fx - std::floor(fx);
				const float ty = fy - std::floor(fy);
				const NColor8 top = Lerp(src.getPixel(x0, y0), src.getPixel(x1, y0), tx);
				const NColor8 bottom = Lerp(src.getPixel(x0, y1), src.getPixel(x1, y1), tx);
				out = Lerp(top, bottom, ty);
			}
			dst.setPixel(dx + c, dy + r, out);
		}
	return true;
}
