#pragma once

class NMesh;

// Fills meshes with generated geometry: each call gives the mesh a new vertex buffer and a new index
// buffer (16-bit indices, so at most 65536 vertices) and leaves the buffers it held before, its
// material, visibility and primitive type alone. Triangles wind counter-clockwise seen from the side
// their normals point to.
class NPrimGen
{
public:
	// (-1, -1) to (1, 1) at z = 0 with texture coordinates over the whole quad, v flipped on request.
	static void CreateFullscreenQuad(NMesh& mesh, int width, int height, bool flipV);
	// Line segments, two vertices each, for drawing as lines: rows + 1 horizontal, then columns + 1
	// vertical, spanning -1 to 1.
	static void CreateGrid(NMesh& mesh, int rows, int columns);
	// Edge length 2 around the origin, four unshared vertices per face, with tangents.
	static void CreateCube(NMesh& mesh);
	// Open, z from -1 (radius 1) to 1 (radius 1 - taper).
	static void CreateCylinder(NMesh& mesh, int segments, float taper);
	// Open, radius 1, z from -1 to 1, as two rings.
	static void CreateHollowCylinder(NMesh& mesh, int segments);
	// A unit sphere cut at its equator and pulled apart by length along z.
	static void CreateCappedCylinder(NMesh& mesh, int segments, int capRings, float length);
	static void CreateSphere(NMesh& mesh, int segments, int rings, float radius);
	static void CreateTorus(NMesh& mesh, int segments, int rings, float innerRadius, float outerRadius);
	// An icosahedron on the unit sphere, each face split into (subdivisions + 1)^2 triangles.
	static void CreateGeoSphere(NMesh& mesh, int subdivisions);

	// The sum over i < count of (n - i + 2).
	static int SOME_FTN(int count, int n);
};
