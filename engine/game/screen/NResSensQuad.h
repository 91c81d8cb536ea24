#pragma once

#include "NMesh.h"
#include "NResolutionSensitive.h"

// A full-screen quad rebuilt for every new logical screen size, or for the window's own
// size when useWindowSize is set. It owns its buffers and its material.
class NResSensQuad : public NMesh, public NResolutionSensitive
{
public:
	NResSensQuad();
	NResSensQuad(float scaleX, float scaleY, bool useWindowSize);
	~NResSensQuad() override;

	void CreateBuffers(int width, int height);
	void DestroyBuffers();
	void ResolutionChanged(int width, int height) override;
	int ScaleX(int value) const;
	int ScaleY(int value) const;

	float scaleX;
	float scaleY;
	bool useWindowSize;
};
