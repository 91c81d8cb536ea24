/*
 * Fills the mesh with four corners and two triangles, then asks the running game for a material,
 * which the destructor deletes before freeing the buffers.
 */
#include "NDepthBackdropQuad.h"

#include "MeshBuffers.h"
#include "NBaseGame.h"
#include "NMaterialInterface.h"

NDepthBackdropQuad::NDepthBackdropQuad()
{
	float positions[12] = {-1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
	float texCoords[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
	// Both triangles share the diagonal from top right (1) to bottom left (2).
	unsigned short indices[6] = {0, 2, 1, 1, 2, 3};
	SetTexturedQuadBuffers(*this, positions, texCoords, indices);
	NBaseGame* game = NBaseGame::GetRunningInstance();
	material = game ? game->GetNewDepthBackdropMaterial() : nullptr;
}

NDepthBackdropQuad::~NDepthBackdropQuad()
{
	delete material;
	material = nullptr;
	FreeMeshBuffers(*this);
}
