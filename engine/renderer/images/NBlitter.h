#pragma once

class NImage;

// Rectangle copies between two images. (dx, dy) is the destination corner, (sx, sy) the source
// corner. With clip set, rectangles that leave the source or miss the destination are refused and
// the destination rectangle is clipped; without it the caller vouches for the rectangles, but
// nothing is ever read or written outside either image.
class NBlitter
{
public:
	// Whole rows; both images of one depth.
	static bool Blit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int w, int h, bool clip);
	// Skips source pixels equal to the source's key colour; both images of one depth.
	static bool MaskedBlit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int w, int h,
	                       bool clip);
	// Blends colour bytes by an opacity from 0 to 1, skipping key pixels; 3- or 4-byte images.
	static bool TransparentBlit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int w, int h,
	                            bool clip, float opacity);
	// Blends colour bytes by the source alpha, skipping key pixels; 4-byte images.
	static bool AlphaBlit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int w, int h,
	                      bool clip);
	// Shrinks sw x sh source pixels into dw x dh: box average or point sample. Clip has no effect.
	static bool ScaleDownBlit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int dw, int dh,
	                          int sw, int sh, bool clip, bool average);
	// Stretches sw x sh source pixels over dw x dh: bilinear or nearest.
	static bool ScaleUpBlit(NImage& dst, const NImage& src, int dx, int dy, int sx, int sy, int dw, int dh,
	                        int sw, int sh, bool clip, bool bilinear);
};
