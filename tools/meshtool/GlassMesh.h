#pragma once

#include <cstddef>

#include "MeshSource.h"

class MeshData;

// A television's glass facing the camera at -x: a grid of quads across y (u from 0 at +y, the
// camera's left, to 1) and z (v from 0 at the top to 1), bulging toward -x by (1 - py²)(1 - pz²)
// of the bulge (py, pz running -1 to 1 across it), with the normals of that bulge. Texture
// coordinates run as an image's rows do; the game turns v over as it loads the mesh.
class GlassMesh
{
public:
	static void Add(const MeshSource::Glass& glass, MeshData& mesh);
	static size_t VertexCount(const MeshSource::Glass& glass);
};
