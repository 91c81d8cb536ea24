#pragma once

#include "NCollisionInstance.h"
#include "NVec3.h"

// A triangle mesh placed, turned and scaled by its controller; nothing in the engine builds one.
// Triangles are read from the indices three at a time.
class NCollisionTriMesh : public NCollisionInstance
{
	NRTTI_DECLARE(NCollisionTriMesh, NCollisionInstance)

public:
	~NCollisionTriMesh() override;

	// Against a sphere, each triangle pushed out along its normal by the sphere's scaled radius,
	// with spheres at its corners and cylinders along its edges; against a point, the triangles as
	// they are; nothing against anything else.
	bool GatherExpandedGeometry(NUtilVector<NExpandedCollision>& out, NCollisionInterface* other,
	                            NCollisionInterface* mover) override;
	// A mesh never reports an overlap itself.
	bool Intersects(NCollisionInterface* other, const NVec3& otherPosition,
	                NCollisionInterface* mover) override;
	// The stored box when it was made transformed; otherwise the stored box's corners scaled and
	// turned by the controller (as they are without one).
	NAABB GetBoundingAABB() override;
	NAABB GetTraversalAABB(const NVec3& start, const NVec3& end) override;

	// Stores the box over all vertices, scaled and turned by the controller first when transformed
	// is set and there is one. A mesh without vertices keeps an inverted box.
	void MakeAABB(bool transformed);
	// Fills the mesh from a ".m3d" file through the stream manager, positions multiplied by scale.
	// A missing or damaged file, a version below 2 and indices other than 2 bytes wide leave the mesh
	// empty, with a log line for the damage.
	void LoadM3D(const char* path, float scale);

	// Owned.
	NVec3* vertices = nullptr;
	// Owned; three per triangle.
	unsigned short* indices = nullptr;
	int vertexCount = 0;
	int indexCount = 0;
	NVec3 aabbMin;
	NVec3 aabbMax;
	bool aabbTransformed = false;

private:
	void FreeArrays();
};
