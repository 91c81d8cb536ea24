/*
 * Loads a triangle mesh and turns it into primitives that a moving point can be swept against.
 * LoadM3D fills the owned arrays and has MakeAABB store their bounds. Each GatherExpandedGeometry
 * call places the corners afresh through the controller, so the mesh follows it without being
 * rebuilt. The bounds depend on aabbTransformed, which tells whether the stored box already
 * includes the controller's scale and rotation.
 */
#include "NCollisionTriMesh.h"

#include <algorithm>
#include <cstdio>

#include "M3DContents.h"
#include "M3DFile.h"
#include "NAABB.h"
#include "NCollisionPlacement.h"
#include "NCollisionPoint.h"
#include "NCollisionSphere.h"
#include "NExpandedCollision.h"
#include "NLogger.h"
#include "NUtilVector.h"

namespace
{
void Refuse(const char* path, const char* reason)
{
	char line[512];
	// A long path is cut to fit the buffer, and the line still ends in a terminator.
	snprintf(line, sizeof(line), "NCollisionTriMesh::LoadM3D: %s refused: %s", path, reason);
	NLogger::Log(line);
}

// The last stream of positions in the file, or null.
const std::vector<float>* FindPositions(const M3DContents& contents)
{
	const std::vector<float>* positions = nullptr;
	for (size_t s = 0; s < contents.streams.size(); ++s)
	{
		if (contents.streams[s].usage == SU_POSITION)
		{
			// The data entries run parallel to the streams. The pointer leads into contents, so it
			// is valid only while contents lives unchanged.
			positions = &contents.data[s];
		}
	}
	return positions;
}

// The triangle pushed out along its normal by the radius, spheres at its corners and cylinders along
// its edges: everything a sphere's centre meets on its way to the triangle.
void AppendSwollenTriangle(NUtilVector<NExpandedCollision>& out, const NVec3 (&corners)[3], float radius)
{
	const NVec3 offset = Normalize(Cross(corners[1] - corners[0], corners[2] - corners[0])) * radius;
	// The face blocks from its front only; the spheres and cylinders that follow block from any
	// side. One triangle therefore adds seven primitives.
	out.push(NExpandedCollision::Triangle(corners[0] + offset, corners[1] + offset, corners[2] + offset));
	for (const NVec3& corner : corners)
	{
		out.push(NExpandedCollision::Sphere(corner, radius));
	}
	for (int edge = 0; edge < 3; ++edge)
	{
		// The modulo closes the loop: the edges are 0 to 1, 1 to 2 and 2 to 0.
		out.push(NExpandedCollision::Cylinder(corners[edge], corners[(edge + 1) % 3], radius));
	}
}
} // namespace

NCollisionTriMesh::~NCollisionTriMesh()
{
	FreeArrays();
}

void NCollisionTriMesh::FreeArrays()
{
	delete[] vertices;
	delete[] indices;
	// Cleared pointers and zero counts leave a valid empty mesh, so a load that stops early or a
	// second call does no harm.
	vertices = nullptr;
	indices = nullptr;
	vertexCount = 0;
	indexCount = 0;
}

bool NCollisionTriMesh::GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out,
                                               NCollisionInterface* other, NCollisionInterface*)
{
	NCollisionSphere* sphere = Cast<NCollisionSphere>(other);
	if (sphere == nullptr && Cast<NCollisionPoint>(other) == nullptr)
	{
		return true;
	}
	const float radius = sphere != nullptr ? sphere->GetScaledRadius() : 0.0f;
	const NCollisionPlacement placement(controller);
	// A trailing index or two that make no whole triangle are left out.
	for (int i = 0; i + 2 < indexCount; i += 3)
	{
		// With 7 indices, i takes the values 0 and 3 and the last index is unused.
		const NVec3 corners[3] = {placement.ToWorld(vertices[indices[i]]),
		                          placement.ToWorld(vertices[indices[i + 1]]),
		                          placement.ToWorld(vertices[indices[i + 2]])};
		if (sphere != nullptr)
		{
			AppendSwollenTriangle(out, corners, radius);
		}
		else
		{
			out.push(NExpandedCollision::Triangle(corners[0], corners[1], corners[2]));
		}
	}
	return true;
}

bool NCollisionTriMesh::Intersects(NCollisionInterface*, const NVec3&, NCollisionInterface*)
{
	return false;
}

NAABB NCollisionTriMesh::GetBoundingAABB()
{
	if (aabbTransformed)
	{
		// This box was fixed when MakeAABB ran; after a change of the controller's scale or
		// rotation it has to be made again.
		return NAABB(aabbMin, aabbMax);
	}
	const NCollisionPlacement placement(controller);
	NAABB box = NAABB::Inverted();
	for (int corner = 0; corner < 8; ++corner)
	{
		// Each bit of corner picks the high or low side of one axis: corner 5, binary 101, takes
		// the highest x, the lowest y and the highest z.
		const NVec3 point((corner & 1) ? aabbMax.x : aabbMin.x, (corner & 2) ? aabbMax.y : aabbMin.y,
		                  (corner & 4) ? aabbMax.z : aabbMin.z);
		// The position is left out, so the box is relative to the controller's position.
		box.Enclose(placement.ScaledThenTurned(point));
	}
	return box;
}

NAABB NCollisionTriMesh::GetTraversalAABB(const NVec3&, const NVec3&)
{
	return NAABB();
}

void NCollisionTriMesh::MakeAABB(bool transformed)
{
	aabbTransformed = transformed;
	// A null controller gives the neutral placement, which leaves the vertices in the mesh's own
	// space.
	const NCollisionPlacement placement(transformed ? controller : nullptr);
	NAABB box = NAABB::Inverted();
	for (int i = 0; i < vertexCount; ++i)
	{
		box.Enclose(placement.ScaledThenTurned(vertices[i]));
	}
	aabbMin = box.min;
	aabbMax = box.max;
}

void NCollisionTriMesh::LoadM3D(const char* path, float scale)
{
	// The old mesh goes first, so each early return below leaves the arrays empty.
	FreeArrays();
	M3DContents contents;
	if (!ReadM3D(path, contents) || contents.version < 2)
	{
		return;
	}
	// The index array holds unsigned shorts, hence the fixed width.
	if (contents.indexSize != 2)
	{
		Refuse(path, "indices are not 2 bytes wide");
		return;
	}
	const std::vector<float>* positions = FindPositions(contents);
	// A file with neither positions nor indices gets past this and loads as an empty mesh.
	if (positions == nullptr && !contents.indices.empty())
	{
		Refuse(path, "indices name vertices the file has no positions for");
		return;
	}
	if (positions != nullptr)
	{
		vertexCount = (int)contents.vertexCount;
		vertices = new NVec3[vertexCount];
		for (int v = 0; v < vertexCount; ++v)
		{
			// Positions are packed three floats to a vertex, so vertex 2 starts at element 6.
			const float* xyz = &(*positions)[3 * (size_t)v];
			vertices[v] = NVec3(xyz[0], xyz[1], xyz[2]) * scale;
		}
	}
	indexCount = (int)contents.indices.size();
	indices = new unsigned short[indexCount];
	std::copy(contents.indices.begin(), contents.indices.end(), indices);
	// This must come last, as it reads the vertices and their count. Passing false keeps the box
	// unplaced, so GetBoundingAABB applies the controller's current scale and rotation.
	MakeAABB(false);
}
