#pragma once

#include "NRenderTarget.h"
#include "NResolutionSensitive.h"

// A render target sized as a fraction (or multiple) of the logical screen; it keeps that
// proportion when the screen changes, taking the new size at the renderer's next rebuild. Never
// below 1 x 1.
class NResSensTarget : public NResolutionSensitive, public NRenderTarget
{
public:
	NResSensTarget(NHashedString name, NTextureFormat format, bool mipmapped, bool depthFlag);
	NResSensTarget(float scaleX, float scaleY, NHashedString name, NTextureFormat format, bool mipmapped,
	               bool depthFlag);

	void ResolutionChanged(int width, int height) override;
	int ScaleX(int value) const;
	int ScaleY(int value) const;

	float scaleX;
	float scaleY;

private:
	static int Scaled(int value, float scale);
};
