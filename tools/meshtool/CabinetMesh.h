#pragma once

#include <cstddef>

#include "MeshSource.h"

class MeshData;

// The cabinet around a television's glass (see GlassMesh): a frame of quads facing -x whose face
// stands the depth in front of the glass and slopes down to its edge over the bevel, with the
// normals of that slope. Its texture coordinates continue the glass's outward (below 0 and above
// 1 beyond its edges), so that clamping them finds the glass's nearest edge.
class CabinetMesh
{
public:
	// A grid of 6 x 6 corners: the outer edge, the bevel's outer edge and the glass's edge on
	// each side.
	static constexpr size_t VERTICES = 36;

	static void Add(const MeshSource::Cabinet& cabinet, MeshData& mesh);
};
