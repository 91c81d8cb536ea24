/*
 * Checks which lines, triangles, spheres and cylinders a candidate shape expands into for a given
 * mover, so that the mover can then be swept as a bare point. Gather asks the candidate and checks
 * its yes or no, and the tests compare the kind, order and place of what came out. Two tests also
 * sweep the primitives, where a return of false means a hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "CollisionWorld.h"
#include "MathTestHelpers.h"
#include "NCollisionPoint.h"
#include "NCollisionQuad.h"
#include "NCollisionTriMesh.h"
#include "NExpandedCollision.h"

namespace
{
class GatherExpandedGeometryTest : public CollisionWorld
{
protected:
	// Runs after the test body's arrays have gone out of scope and before the base class destroys
	// the shapes, so no mesh is destroyed while still pointing at them.
	~GatherExpandedGeometryTest() override
	{
		for (NCollisionTriMesh* mesh : meshes)
		{
			mesh->vertices = nullptr;
			mesh->indices = nullptr;
		}
	}

	// What the candidate expands into against the mover, as the world sweep asks it.
	std::vector<NExpandedCollision> Gather(NCollisionInterface* candidate, NCollisionInterface* mover,
	                                       bool expectedAnswer = true)
	{
		NUtilVector<NExpandedCollision> out;
		// The answer is separate from the output: a candidate may answer true and still add
		// nothing, as boxes do for spheres.
		EXPECT_EQ(candidate->GatherExpandedGeometry(out, mover, mover), expectedAnswer);
		return std::vector<NExpandedCollision>(out.begin(), out.end());
	}

	// A mesh over the test's own arrays.
	NCollisionTriMesh* Mesh(const NVec3& position, NVec3* vertices, int vertexCount, unsigned short* indices,
	                        int indexCount)
	{
		// The mesh is pointed straight at the caller's arrays, so they must outlive every Gather
		// on it.
		NCollisionTriMesh* mesh = Add<NCollisionTriMesh>(position);
		mesh->vertices = vertices;
		mesh->vertexCount = vertexCount;
		mesh->indices = indices;
		mesh->indexCount = indexCount;
		meshes.push_back(mesh);
		return mesh;
	}

	static void ExpectLine(const NExpandedCollision& primitive, const NVec3& p0, const NVec3& p1)
	{
		// The kind decides which part of data may be read, so it is checked first. A failed ASSERT
		// leaves only this helper; the calling test goes on.
		ASSERT_EQ(primitive.kind, NExpandedCollision::KIND_LINE);
		EXPECT_TRUE(VecNear(primitive.data.line.p0, p0));
		EXPECT_TRUE(VecNear(primitive.data.line.p1, p1));
	}

	static void ExpectTriangle(const NExpandedCollision& primitive, const NVec3& p0, const NVec3& p1,
	                           const NVec3& p2)
	{
		ASSERT_EQ(primitive.kind, NExpandedCollision::KIND_TRIANGLE);
		EXPECT_TRUE(VecNear(primitive.data.triangle.p0, p0));
		EXPECT_TRUE(VecNear(primitive.data.triangle.p1, p1));
		EXPECT_TRUE(VecNear(primitive.data.triangle.p2, p2));
	}

	std::vector<NCollisionTriMesh*> meshes;
};
} // namespace

TEST_F(GatherExpandedGeometryTest, BoxAgainstBoxIsTheOutlineOfBothAddedTogether)
{
	NCollisionBox* candidate = Box(NVec3(10, 20, 1), NVec3(2, 3, 0.25f));
	NCollisionBox* mover = Box(NVec3(-50, -50, 0), NVec3(1, 1, 0.5f));
	const std::vector<NExpandedCollision> outline = Gather(candidate, mover);
	ASSERT_EQ(outline.size(), 4u);
	// The top of both together: centre 1 plus half heights 0.25 and 0.5. In the plane the half
	// sizes add to 3 and 4, giving x from 7 to 13 and y from 16 to 24. The mover's own place at
	// (-50, -50) doesn't enter.
	const float z = 1.75f;
	ExpectLine(outline[0], NVec3(7, 16, z), NVec3(13, 16, z));
	ExpectLine(outline[1], NVec3(13, 16, z), NVec3(13, 24, z));
	ExpectLine(outline[2], NVec3(13, 24, z), NVec3(7, 24, z));
	ExpectLine(outline[3], NVec3(7, 24, z), NVec3(7, 16, z));
}

TEST_F(GatherExpandedGeometryTest, OutlineLinesBlockOnlyFromOutside)
{
	NCollisionBox* candidate = Box(NVec3(), NVec3(1, 1, 0));
	NCollisionPoint* mover = Add<NCollisionPoint>(NVec3());
	const std::vector<NExpandedCollision> outline = Gather(candidate, mover);
	ASSERT_EQ(outline.size(), 4u);
	// Line i faces -y, +x, +y, -x in turn: a point coming from that side hits it.
	const NVec3 outward[4] = {NVec3(0, -1, 0), NVec3(1, 0, 0), NVec3(0, 1, 0), NVec3(-1, 0, 0)};
	for (int i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(i);
		NCollisionResult result;
		// False is a hit: the path from 3 units out to the centre crosses line i at distance 1.
		EXPECT_FALSE(outline[i].Sweep(result, outward[i] * 3, NVec3(), 0));
		EXPECT_TRUE(VecNear(result.normal, outward[i]));
		// The same line crossed from the inside lets the point through.
		EXPECT_TRUE(outline[i].Sweep(result, NVec3(), outward[i] * 3, 0));
		// The path ends at the centre, short of the line on the opposite side.
		EXPECT_TRUE(outline[(i + 2) % 4].Sweep(result, outward[i] * 3, NVec3(), 0));
	}
}

TEST_F(GatherExpandedGeometryTest, PointsHandTheWorkToTheOtherShape)
{
	NCollisionBox* box = Box(NVec3(5, 5, 0), NVec3(1, 2, 0));
	NCollisionPoint* point = Add<NCollisionPoint>(NVec3(-40, 0, 0));
	NCollisionPoint* otherPoint = Add<NCollisionPoint>(NVec3(-40, 0, 0));
	NCollisionSphere* sphere = Sphere(NVec3(), 1);

	// The box's own outline around its own position; the point's position plays no part.
	const std::vector<NExpandedCollision> outline = Gather(point, box);
	ASSERT_EQ(outline.size(), 4u);
	ExpectLine(outline[0], NVec3(4, 3, 0), NVec3(6, 3, 0));
	ExpectLine(outline[2], NVec3(6, 7, 0), NVec3(4, 7, 0));
	EXPECT_EQ(Gather(box, point).size(), 4u);

	// Two points have nobody to hand the work to, so the answer is false. With a sphere the answer
	// is true, though nothing comes out.
	EXPECT_TRUE(Gather(point, otherPoint, false).empty());
	EXPECT_TRUE(Gather(point, sphere).empty());
}

TEST_F(GatherExpandedGeometryTest, BoxesAndSpheresNeverMeet)
{
	NCollisionBox* box = Box(NVec3(), NVec3(1, 1, 1));
	NCollisionSphere* sphere = Sphere(NVec3(), 1);
	// Asked both ways round, because each shape has its own expansion code.
	EXPECT_TRUE(Gather(box, sphere).empty());
	EXPECT_TRUE(Gather(sphere, box).empty());
	EXPECT_TRUE(Gather(box, Add<NCollisionQuad>(NVec3())).empty());
}

TEST_F(GatherExpandedGeometryTest, SpheresAddTheirScaledRadii)
{
	NCollisionSphere* candidate = Sphere(NVec3(1, 2, 3), 2);
	NCollisionSphere* mover = Sphere(NVec3(), 1);
	struct Case
	{
		NVec3 moverScale;
		NVec3 candidateScale;
		float radius;
	};
	const Case cases[] = {
	    {NVec3(1, 1, 1), NVec3(1, 1, 1), 3.0f},
	    {NVec3(2, 0.5f, 3), NVec3(1, 1, 1), 2.5f},
	    {NVec3(1, 1, 1), NVec3(4, 4, 0.25f), 1.5f},
	};
	for (const Case& c : cases)
	{
		// The smallest scale component counts for each sphere: (2, 0.5, 3) on the mover gives 2 +
		// 1 * 0.5 = 2.5, and (4, 4, 0.25) on the candidate gives 2 * 0.25 + 1 = 1.5.
		PlacementOf(mover)->scale = c.moverScale;
		PlacementOf(candidate)->scale = c.candidateScale;
		const std::vector<NExpandedCollision> expanded = Gather(candidate, mover);
		ASSERT_EQ(expanded.size(), 1u);
		ASSERT_EQ(expanded[0].kind, NExpandedCollision::KIND_SPHERE);
		EXPECT_TRUE(VecNear(expanded[0].data.sphere.centre, NVec3(1, 2, 3)));
		EXPECT_FLOAT_EQ(expanded[0].data.sphere.radius, c.radius);
	}
	// A candidate sphere without a controller sits at the origin, unscaled.
	candidate->controller = nullptr;
	PlacementOf(mover)->scale = NVec3(1, 1, 1);
	const std::vector<NExpandedCollision> loose = Gather(candidate, mover);
	ASSERT_EQ(loose.size(), 1u);
	EXPECT_TRUE(VecNear(loose[0].data.sphere.centre, NVec3()));
	// 2 + 1 = 3: the 0.25 scale left over from the last case went with the controller.
	EXPECT_FLOAT_EQ(loose[0].data.sphere.radius, 3.0f);
}

TEST_F(GatherExpandedGeometryTest, QuadGivesSpheresItsFixedTriangle)
{
	NCollisionQuad* quad = Add<NCollisionQuad>(NVec3(100, 100, 100));
	NCollisionSphere* sphere = Sphere(NVec3(), 1.5f);
	// The unscaled radius.
	PlacementOf(sphere)->scale = NVec3(2, 2, 2);
	const std::vector<NExpandedCollision> expanded = Gather(quad, sphere);
	ASSERT_EQ(expanded.size(), 1u);
	// The triangle stays around the origin although the quad stands at (100, 100, 100). It is only
	// raised along +z by the radius, 1.5 and not 3 for the doubled sphere.
	ExpectTriangle(expanded[0], NVec3(6, 0, 1.5f), NVec3(-6, 6, 1.5f), NVec3(-6, -6, 1.5f));
	EXPECT_TRUE(Gather(quad, Box(NVec3(), NVec3(1, 1, 1))).empty());
}

TEST_F(GatherExpandedGeometryTest, ShapesThatNeedAControllerGiveNothingWithoutOne)
{
	NCollisionBox* box = Box(NVec3(), NVec3(1, 1, 1));
	NCollisionQuad* quad = Add<NCollisionQuad>(NVec3());
	NCollisionBox* boxMover = Box(NVec3(), NVec3(1, 1, 1));
	NCollisionSphere* sphereMover = Sphere(NVec3(), 1);
	box->controller = nullptr;
	quad->controller = nullptr;
	// Unlike a sphere or a mesh, which fall back to the origin, a box or quad without a controller
	// adds no primitives. The answer is still true.
	EXPECT_TRUE(Gather(box, boxMover).empty());
	EXPECT_TRUE(Gather(quad, sphereMover).empty());
}

TEST_F(GatherExpandedGeometryTest, MeshPlacesItsTrianglesTurnedScaledAndMoved)
{
	NVec3 vertices[] = {NVec3(0, 0, 0), NVec3(1, 0, 0), NVec3(0, 1, 0)};
	unsigned short indices[] = {0, 1, 2};
	NCollisionTriMesh* mesh = Mesh(NVec3(10, 20, 30), vertices, 3, indices, 3);
	// A quarter turn about +z: x becomes y and y becomes -x, then the scale applies per axis.
	PlacementOf(mesh)->rotation = NQuat(NVec3(0, 0, 1), std::numbers::pi_v<float> / 2);
	PlacementOf(mesh)->scale = NVec3(2, 3, 4);
	NCollisionPoint* point = Add<NCollisionPoint>(NVec3());
	const std::vector<NExpandedCollision> triangles = Gather(mesh, point);
	ASSERT_EQ(triangles.size(), 1u);
	// Traced: (1, 0, 0) turns to (0, 1, 0), scales to (0, 3, 0) and lands on (10, 23, 30); (0, 1,
	// 0) turns to (-1, 0, 0), scales to (-2, 0, 0) and lands on (8, 20, 30). Scaling before
	// turning would put the second corner at y = 22.
	ExpectTriangle(triangles[0], NVec3(10, 20, 30), NVec3(10, 23, 30), NVec3(8, 20, 30));
	EXPECT_EQ(Gather(point, mesh).size(), 1u);

	mesh->controller = nullptr;
	const std::vector<NExpandedCollision> raw = Gather(mesh, point);
	ASSERT_EQ(raw.size(), 1u);
	// Without a controller the vertices come out exactly as stored.
	ExpectTriangle(raw[0], vertices[0], vertices[1], vertices[2]);
	EXPECT_TRUE(Gather(mesh, Box(NVec3(), NVec3(1, 1, 1))).empty());
}

TEST_F(GatherExpandedGeometryTest, MeshSwellsBySphereRadiusWithCornersAndEdges)
{
	NVec3 vertices[] = {NVec3(0, 0, 0), NVec3(4, 0, 0), NVec3(0, 4, 0)};
	unsigned short indices[] = {0, 1, 2};
	NCollisionTriMesh* mesh = Mesh(NVec3(), vertices, 3, indices, 3);
	NCollisionSphere* sphere = Sphere(NVec3(), 1);
	PlacementOf(sphere)->scale = NVec3(0.5f, 2, 2);
	const std::vector<NExpandedCollision> swollen = Gather(mesh, sphere);
	// One triangle makes seven primitives: the face, then three corner spheres, then three edge
	// cylinders. Tests that pick a primitive by index rely on this order.
	ASSERT_EQ(swollen.size(), 7u);
	const float r = 0.5f;
	// The face is pushed out along its normal +z by the radius, 1 * 0.5 from the smallest scale
	// component.
	ExpectTriangle(swollen[0], NVec3(0, 0, r), NVec3(4, 0, r), NVec3(0, 4, r));
	for (int corner = 0; corner < 3; ++corner)
	{
		const NExpandedCollision& cap = swollen[1 + corner];
		ASSERT_EQ(cap.kind, NExpandedCollision::KIND_SPHERE);
		EXPECT_TRUE(VecNear(cap.data.sphere.centre, vertices[corner]));
		EXPECT_FLOAT_EQ(cap.data.sphere.radius, r);
		const NExpandedCollision& edge = swollen[4 + corner];
		ASSERT_EQ(edge.kind, NExpandedCollision::KIND_CYLINDER);
		EXPECT_TRUE(VecNear(edge.data.cylinder.p0, vertices[corner]));
		// The remainder closes the loop: the edge from corner 2 ends at corner 0.
		EXPECT_TRUE(VecNear(edge.data.cylinder.p1, vertices[(corner + 1) % 3]));
		EXPECT_FLOAT_EQ(edge.data.cylinder.radius, r);
	}
}

TEST_F(GatherExpandedGeometryTest, SphereMeetsTheFaceHeadOnAndAnEdgeFromTheSide)
{
	NVec3 vertices[] = {NVec3(0, 0, 0), NVec3(4, 0, 0), NVec3(0, 4, 0)};
	unsigned short indices[] = {0, 1, 2};
	NCollisionTriMesh* mesh = Mesh(NVec3(), vertices, 3, indices, 3);
	NCollisionSphere* sphere = Sphere(NVec3(), 1);
	const std::vector<NExpandedCollision> swollen = Gather(mesh, sphere);
	struct Case
	{
		const char* what;
		NVec3 start;
		NVec3 end;
		int firstHit;
		NVec3 normal;
	};
	// The expected index follows the order of expansion: 0 is the face, 1 the sphere on the first
	// corner and 4 the cylinder from the first corner to the second. With radius 1 the face is met
	// at z = 1, the edge at y = -1 and the corner at x = -1.
	const Case cases[] = {
	    {"head-on", NVec3(1, 1, 5), NVec3(1, 1, -5), 0, NVec3(0, 0, 1)},
	    {"from the side, onto the edge along x", NVec3(2, -5, 0), NVec3(2, 5, 0), 4, NVec3(0, -1, 0)},
	    {"from beyond a corner", NVec3(-5, 0, 0), NVec3(5, 0, 0), 1, NVec3(-1, 0, 0)},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		int first = -1;
		float firstTime = 2.0f;
		NCollisionResult contact;
		for (size_t i = 0; i < swollen.size(); ++i)
		{
			NCollisionResult result;
			// Keeps the earliest hit over all the primitives; on equal times the strict comparison
			// leaves the lower index in place.
			if (!swollen[i].Sweep(result, c.start, c.end, 0) && result.time < firstTime)
			{
				first = (int)i;
				firstTime = result.time;
				contact = result;
			}
		}
		EXPECT_EQ(first, c.firstHit);
		EXPECT_TRUE(VecNear(contact.normal, c.normal));
	}
}

TEST_F(GatherExpandedGeometryTest, MeshLeavesOutIndicesThatMakeNoWholeTriangle)
{
	NVec3 vertices[] = {NVec3(0, 0, 0), NVec3(1, 0, 0), NVec3(0, 1, 0)};
	// Five indices make one triangle with two left over, and the count of 4 below leaves one over.
	// Both remainders must be dropped rather than read past the end of the count.
	unsigned short indices[] = {0, 1, 2, 2, 1};
	NCollisionTriMesh* mesh = Mesh(NVec3(), vertices, 3, indices, 5);
	NCollisionPoint* point = Add<NCollisionPoint>(NVec3());
	EXPECT_EQ(Gather(mesh, point).size(), 1u);
	mesh->indexCount = 4;
	EXPECT_EQ(Gather(mesh, point).size(), 1u);
}
