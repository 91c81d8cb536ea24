#pragma once

#include "NMesh.h"

// The screen as one quad at depth 1, given in clip space, with texture coordinates from the top-left
// corner. It owns its buffers and the material the application gives it (none leaves it undrawn).
class NDepthBackdropQuad : public NMesh
{
public:
	NDepthBackdropQuad();
	~NDepthBackdropQuad() override;
	NDepthBackdropQuad(const NDepthBackdropQuad&) = delete;
	NDepthBackdropQuad& operator=(const NDepthBackdropQuad&) = delete;
};
