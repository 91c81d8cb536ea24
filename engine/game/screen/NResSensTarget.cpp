#include "NResSensTarget.h"

NResSensTarget::NResSensTarget(NHashedString name, NTextureFormat format, bool mipmapped, bool depthFlag)
    : NResSensTarget(1.0f, 1.0f, name, format, mipmapped, depthFlag)
{
}

NResSensTarget::NResSensTarget(float sx, float sy, NHashedString name, NTextureFormat format, bool mipmapped,
                               bool depthFlag)
    : NRenderTarget(name, (int)(LogicalScreenWidth() * sx), (int)(LogicalScreenHeight() * sy), format,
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
	return (int)(value * scaleX);
}

int NResSensTarget::ScaleY(int value) const
{
	return (int)(value * scaleY);
}
