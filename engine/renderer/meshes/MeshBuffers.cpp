/*
 * Makes and destroys the vertex and index buffers that meshes draw from. Setting overwrites the
 * mesh's pointers without freeing, so an owner refilling a mesh frees the old pair first.
 */
#include "MeshBuffers.h"

#include <cstring>

#include "NIndBuf.h"
#include "NMesh.h"
#include "NVertBuf.h"
#include "NVertStr.h"

void SetMeshBuffers(NMesh& mesh, NVertStr* streams, int streamCount, int vertexCount, unsigned short* indices,
                    int indexCount)
{
	mesh.vertexBuffer = new NVertBuf(streams, streamCount, vertexCount, false);
	mesh.indexBuffer = new NIndBuf(indices, indexCount, false);
}

void SetTexturedQuadBuffers(NMesh& mesh, float (&positions)[12], float (&texCoords)[8],
                            unsigned short (&indices)[6])
{
	NVertStr streams[2];
	streams[0].data = positions;
	streams[0].elementSize = 12;
	streams[0].usage = SU_POSITION;
	streams[1].data = texCoords;
	streams[1].elementSize = 8;
	streams[1].usage = SU_TEXCOORD0;
	SetMeshBuffers(mesh, streams, 2, 4, indices, 6);
}

void WriteQuadIndices(unsigned short* indices, int quads)
{
	for (int quad = 0; quad < quads; ++quad)
	{
		// Quad 1 starts at 4 and gives 4, 6, 5 and 5, 6, 7. Corner numbers fit 16 bits up to 16384
		// quads, then wrap to 0.
		const unsigned short v = (unsigned short)(quad * 4);
		const unsigned short corners[6] = {v,
		                                   (unsigned short)(v + 2),
		                                   (unsigned short)(v + 1),
		                                   (unsigned short)(v + 1),
		                                   (unsigned short)(v + 2),
		                                   (unsigned short)(v + 3)};
		memcpy(indices + (size_t)quad * 6, corners, sizeof corners);
	}
}

void FreeMeshBuffers(NMesh& mesh)
{
	FreeMeshBuffers(mesh.vertexBuffer, mesh.indexBuffer);
}

// The pointers are taken by reference and nulled, so a second call does nothing. Copies of the
// mesh that share the buffers keep their old pointers and must not draw again.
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
