/*
 * Binds the mesh's buffers and issues the draw its primitive type selects; without a vertex buffer
 * nothing is drawn. Copies share the buffer pointers, so freeing them through one mesh affects its
 * copies.
 */
#include "NMesh.h"

#include "NLogger.h"
#include "NRenderer.h"

NMesh::NMesh(const NMesh& other) : NRenderable(other)
{
	CopyFrom(other);
}

NMesh& NMesh::operator=(const NMesh& other)
{
	// Without this test, self-assignment would reset the primitive type to triangles before
	// copying it.
	if (&other != this)
	{
		Deinitialize();
		NRenderable::operator=(other);
		CopyFrom(other);
	}
	return *this;
}

NMesh::~NMesh()
{
	Deinitialize();
}

void NMesh::RenderWith(NRenderer* renderer, NRenderableInst*)
{
	if (!vertexBuffer)
		return;
	renderer->setVertexBuffer(vertexBuffer);
	if (indexBuffer)
		renderer->setIndexBuffer(indexBuffer);
	switch (primitiveType)
	{
	case PT_TRIANGLES:
		renderer->render(-1);
		break;
	case PT_LINES:
		renderer->renderLines(-1);
		break;
	case PT_POINTS:
		renderer->renderPoints(-1);
		break;
	default:
		NLogger::Log("Dev Error: Unknown render primitive type.");
		break;
	}
}

void NMesh::CopyFrom(const NMesh& other)
{
	vertexBuffer = other.vertexBuffer;
	indexBuffer = other.indexBuffer;
	primitiveType = other.primitiveType;
}

void NMesh::Deinitialize()
{
	primitiveType = PT_TRIANGLES;
}
