/*
 * Loads one television part into a render group and turns its texture coordinates over, dropping
 * the buffers if that cannot be done. The destructor deletes the material passed in, so it must
 * come from new and have no other owner.
 */
#include "CRTMesh.h"

#include "M3DFile.h"
#include "MeshBuffers.h"
#include "NLogger.h"
#include "NMaterialInterface.h"
#include "NRenderer.h"
#include "NStringMgr.h"
#include "NVertBuf.h"

CRTMesh::CRTMesh(const char* file, NMaterialInterface* meshMaterial, NHashedString group)
{
	material = meshMaterial;
	NRenderer::GetInstance()->AddRenderableToRenderGroup(this, group);
	LoadM3D(file, *this);
	if (!vertexBuffer)
		NLogger::Log(Text("The mesh %s could not be read; the television is drawn without it", file));
	else if (!FlipV())
	{
		NLogger::Log(
		    Text("The mesh %s has no texture coordinates; the television is drawn without it", file));
		FreeMeshBuffers(*this);
	}
}

// The material goes before the mesh that carries it, the buffers before the mesh.
CRTMesh::~CRTMesh()
{
	delete material;
	material = nullptr;
	FreeMeshBuffers(*this);
}

bool CRTMesh::FlipV()
{
	const int stream = vertexBuffer->getStreamNumByUsage(SU_TEXCOORD0);
	// An element under 8 bytes cannot hold both u and v, and writing uv[1] would then spill past
	// it.
	if (stream < 0 || vertexBuffer->elementSizes[stream] < 2 * (int)sizeof(float))
		return false;
	auto* texCoords = static_cast<unsigned char*>(vertexBuffer->lockStream(stream, false, false));
	if (!texCoords)
		return false;
	const int stride = vertexBuffer->elementSizes[stream];
	for (int vertex = 0; vertex < vertexBuffer->vertexCount; ++vertex)
	{
		float* uv = reinterpret_cast<float*>(texCoords + (size_t)vertex * stride);
		// Only v changes: 0.25 becomes 0.75, while u and anything stored after v stay as loaded.
		uv[1] = 1.0f - uv[1];
	}
	vertexBuffer->unlockStream(stream);
	return true;
}
