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
	if (mesh.vertexBuffer)
	{
		mesh.vertexBuffer->free();
		delete mesh.vertexBuffer;
		mesh.vertexBuffer = nullptr;
	}
	if (mesh.indexBuffer)
	{
		mesh.indexBuffer->free();
		delete mesh.indexBuffer;
		mesh.indexBuffer = nullptr;
	}
}
