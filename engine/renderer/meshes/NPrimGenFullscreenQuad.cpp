#include "NPrimGen.h"

#include "MeshBuffers.h"

namespace
{
const int QUAD_VERTICES = 4;
const int QUAD_INDICES = 6;
} // namespace

// The size is not needed: the quad spans clip space whatever the target's size.
void NPrimGen::CreateFullscreenQuad(NMesh& mesh, int, int, bool flipV)
{
	float positions[QUAD_VERTICES * 3] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
	float texCoords[QUAD_VERTICES * 2] = {0, 0, 1, 0, 1, 1, 0, 1};
	if (flipV)
	{
		for (int vertex = 0; vertex < QUAD_VERTICES; ++vertex)
			texCoords[vertex * 2 + 1] = 1.0f - texCoords[vertex * 2 + 1];
	}
	unsigned short indices[QUAD_INDICES] = {0, 1, 2, 0, 2, 3};
	SetTexturedQuadBuffers(mesh, positions, texCoords, indices);
}
