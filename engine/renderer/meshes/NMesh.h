#pragma once

#include <cstdint>

#include "NRenderable.h"

class NIndBuf;
class NVertBuf;

// A renderable template drawing indexed geometry from one vertex buffer and one
// index buffer. The mesh does not own its buffers: whoever fills it frees them.
class NMesh : public NRenderable
{
public:
	enum PrimitiveType
	{
		PT_TRIANGLES = 0,
		PT_LINES = 1,
		PT_POINTS = 2
	};

	NMesh() = default;
	// Shares the other's buffers and primitive type; visible, without material or instances.
	NMesh(const NMesh& other);
	NMesh& operator=(const NMesh& other);
	~NMesh() override;

	void RenderWith(NRenderer* renderer, NRenderableInst* instance) override;

	void CopyFrom(const NMesh& other);
	// Resets the primitive type; the buffers are neither freed nor forgotten.
	void Deinitialize();

	NVertBuf* vertexBuffer = nullptr;
	NIndBuf* indexBuffer = nullptr;
	int32_t primitiveType = PT_TRIANGLES;
};
