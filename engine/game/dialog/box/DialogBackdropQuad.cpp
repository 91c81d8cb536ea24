/*
 * Builds the backdrop's two-triangle mesh and its material, and frees both when the quad goes.
 */
#include "DialogBackdropQuad.h"

#include "DialogBackdropMaterial.h"
#include "MeshBuffers.h"

DialogBackdropQuad::DialogBackdropQuad()
{
	float positions[] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0};
	float texCoords[] = {0, 0, 1, 0, 0, 1, 1, 1};
	// Both triangles run counterclockwise: top left, bottom left, top right, then top right,
	// bottom left, bottom right.
	unsigned short indices[6] = {0, 2, 1, 1, 2, 3};
	SetTexturedQuadBuffers(*this, positions, texCoords, indices);
	material = new DialogBackdropMaterial();
}

DialogBackdropQuad::~DialogBackdropQuad()
{
	delete material;
	material = nullptr;
	FreeMeshBuffers(*this);
}

DialogBackdropMaterial* DialogBackdropQuad::Material() const
{
	return static_cast<DialogBackdropMaterial*>(material);
}
