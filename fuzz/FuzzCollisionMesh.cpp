// libFuzzer target: any bytes loaded as a collision mesh must fill the mesh or be refused without
// fault, and every triangle of a mesh that loaded must be readable. Needs no display.

#include "FuzzFiles.h"
#include "NCollisionPoint.h"
#include "NCollisionTriMesh.h"
#include "NExpandedCollision.h"
#include "NUtilVector.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzFiles::Write("input.m3d", data, size);
	NCollisionTriMesh mesh;
	mesh.LoadM3D("input.m3d", 1.0f);
	NCollisionPoint probe;
	NUtilVector<NExpandedCollision> triangles;
	mesh.GatherExpandedGeometry(triangles, &probe, &probe);
	return 0;
}
