#include "NResSensTarget.h"

#include <algorithm>

NResSensTarget::NResSensTarget(NHashedString name, NTextureFormat format, bool mipmapped, bool depthFlag)
    : NResSensTarget(1.0f, 1.0f, name, format, mipmapped, depthFlag)
{
}

NResSensTarget::NResSensTarget(float sx, float sy, NHashedString name, NTextureFormat format, bool mipmapped,
                               bool depthFlag)
    : NRenderTarget(name, Scaled(LogicalScreenWidth(), sx), Scaled(LogicalScreenHeight(), sy), format,
                    mipmapped, depthFlag),
      scaleX(sx), scaleY(sy)
{
}

void NResSensTarget::ResolutionChanged(int newWidth, int newHeight)
{
	width = ScaleX(newWidth);
	height = ScaleY(newHeight);
}

int NResSensTarget::ScaleX(int value) const
{
	return Scaled(value, scaleX);
}

int NResSensTarget::ScaleY(int value) const
{
	return Scaled(value, scaleY);
}

// A small fraction of a tiny or minimised window would round to nothing, and a target of no pixels
// cannot be drawn into or sampled.
int NResSensTarget::Scaled(int value, float scale)
{
	return std::max(1, (int)(value * scale));
}
