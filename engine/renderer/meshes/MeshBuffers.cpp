#include "MeshBuffers.h"

#include "NIndBuf.h"
#include "NMesh.h"
#include "NVertBuf.h"

void SetMeshBuffers(NMesh& mesh, NVertStr* streams, int streamCount, int vertexCount, unsigned short* indices,
                    int indexCount)
{
	mesh.vertexBuffer = new NVertBuf(streams, streamCount, vertexCount, false);
	mesh.indexBuffer = new NIndBuf(indices, indexCount, false);
}

void FreeMeshBuffers(NMesh& mesh)
{
	FreeMeshBuffers(mesh.vertexBuffer, mesh.indexBuffer);
}

void FreeMeshBuffers(NVertBuf*& vertexBuffer, NIndBuf*& indexBuffer)
{
	if (vertexBuffer)
	{
		vertexBuffer->free();
		delete vertexBuffer;
		vertexBuffer = nullptr;
	}
	if (indexBuffer)
	{
		indexBuffer->free();
		delete indexBuffer;
		indexBuffer = nullptr;
	}
}
