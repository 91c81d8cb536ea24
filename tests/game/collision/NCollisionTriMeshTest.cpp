/*
 * Tests how a collision mesh loads its vertices and indices from M3D files, refuses damaged ones
 * and computes its bounding box. Describe fills a file description with a small known mesh, a test
 * alters it, Save writes it out, and LoadM3D then finds it by name through the stream manager.
 * Damaged files are made either by describing something wrong or by changing the saved bytes. A
 * refused load has to leave the mesh empty, even if it held a good mesh before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "CollisionWorld.h"
#include "LogCapture.h"
#include "M3DFile.h"
#include "MathTestHelpers.h"
#include "NAABB.h"
#include "NCollisionPoint.h"
#include "NCollisionTriMesh.h"
#include "NExpandedCollision.h"
#include "NM3DFileInfo.h"
#include "NStreamMgr.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace
{
// Two triangles over four corners, the second leaning down in z.
const float POSITIONS[] = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, -1};
// Corners 0 and 2 are shared, so each triangle has its own order of indices but no vertex is
// stored twice.
const uint16_t INDICES[] = {0, 1, 2, 0, 2, 3};

// Mesh files written by the renderer's own writer into a folder the stream manager reads.
class NCollisionTriMeshTest : public CollisionWorld
{
protected:
	NCollisionTriMeshTest() { NStreamMgr::GetInstance()->AddSourceFolder(folder.Path().c_str()); }
	~NCollisionTriMeshTest() override
	{
		// The folder was added without a slash at the end but is taken out with one. This runs
		// before the folder member is destroyed, so the manager is not left searching a folder
		// that is gone.
		NStreamMgr::GetInstance()->RemoveSourceFolder((folder.Path() + "/").c_str());
	}

	// The two triangles with positions as the second of three streams.
	static void Describe(NM3DFileInfo& info)
	{
		// Static because the description keeps just pointers to the data; the arrays must still
		// exist when SaveM3D reads them after Describe has returned.
		static const float normals[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
		static const float texCoords[8] = {0, 0, 1, 0, 1, 1, 0, 1};
		info.header.vertexCount = 4;
		info.header.indexCount = 6;
		info.header.streamCount = 3;
		// The leading 2 is the size of one index in bytes. In the streams below, 12 and 8 are the
		// bytes per vertex: three floats and two floats.
		info.indexInfo = {2, (void*)INDICES};
		info.streams.push({SU_NORMAL, 12, (void*)normals});
		info.streams.push({SU_POSITION, 12, (void*)POSITIONS});
		info.streams.push({SU_TEXCOORD0, 8, (void*)texCoords});
	}

	// Hands back the bytes of the written file, so that a test can damage a copy and write it
	// under another name.
	std::string Save(const char* name, const NM3DFileInfo& info)
	{
		SaveM3D(folder.File(name).c_str(), info);
		return ReadBytes(folder.File(name));
	}

	// The triangles the mesh gives a point.
	std::vector<NExpandedCollision> Triangles(NCollisionTriMesh& mesh)
	{
		NUtilVector<NExpandedCollision> out;
		mesh.GatherExpandedGeometry(out, &probe, &probe);
		return std::vector<NExpandedCollision>(out.begin(), out.end());
	}

	// Checks pointers as well as counts, since a count of zero beside a leftover pointer would
	// mean a half-cleared mesh.
	static void ExpectEmpty(const NCollisionTriMesh& mesh)
	{
		EXPECT_EQ(mesh.vertices, nullptr);
		EXPECT_EQ(mesh.indices, nullptr);
		EXPECT_EQ(mesh.vertexCount, 0);
		EXPECT_EQ(mesh.indexCount, 0);
	}

	TempFolder folder{"halcyra-trimesh", getenv("XDG_DATA_HOME")};
	// A point has no size to grow the triangles by, so they come back with the mesh's own corners.
	NCollisionPoint probe;
};
} // namespace

TEST_F(NCollisionTriMeshTest, LoadsScaledPositionsAndIndicesFromASavedMesh)
{
	NM3DFileInfo info;
	Describe(info);
	Save("mesh.m3d", info);
	NCollisionTriMesh mesh;
	mesh.LoadM3D("mesh.m3d", 0.5f);
	ASSERT_EQ(mesh.vertexCount, 4);
	ASSERT_EQ(mesh.indexCount, 6);
	for (int v = 0; v < 4; ++v)
	{
		EXPECT_TRUE(VecNear(mesh.vertices[v],
		                    NVec3(POSITIONS[3 * v], POSITIONS[3 * v + 1], POSITIONS[3 * v + 2]) * 0.5f))
		    << v;
	}
	EXPECT_EQ(std::vector<uint16_t>(mesh.indices, mesh.indices + 6),
	          std::vector<uint16_t>(INDICES, INDICES + 6));
	// Loading stores the box in the mesh's own space, after the scale given to LoadM3D: the corner
	// (0, 1, -1) times 0.5 gives the lowest z of -0.5.
	EXPECT_FALSE(mesh.aabbTransformed);
	EXPECT_TRUE(VecNear(mesh.aabbMin, NVec3(0, 0, -0.5f)));
	EXPECT_TRUE(VecNear(mesh.aabbMax, NVec3(1, 0.5f, 0)));
	const std::vector<NExpandedCollision> triangles = Triangles(mesh);
	ASSERT_EQ(triangles.size(), 2u);
	// The second triangle uses indices 0, 2, 3, so its last corner is vertex 3, scaled.
	EXPECT_TRUE(VecNear(triangles[1].data.triangle.p2, NVec3(0, 0.5f, -0.5f)));

	// A second load replaces the first.
	NM3DFileInfo single;
	Describe(single);
	// The count in the header decides how much is used, so just the first triangle counts although
	// the index array still holds six entries.
	single.header.indexCount = 3;
	Save("single.m3d", single);
	mesh.LoadM3D("single.m3d", 1.0f);
	EXPECT_EQ(mesh.indexCount, 3);
	EXPECT_EQ(Triangles(mesh).size(), 1u);
}

TEST_F(NCollisionTriMeshTest, DamagedFilesLeaveTheMeshEmptyWithALogLine)
{
	struct Case
	{
		const char* what;
		std::string bytes;
		const char* logged;
	};
	std::vector<Case> cases;
	{
		const uint32_t wide[] = {0, 1, 2, 0, 2, 3};
		NM3DFileInfo info;
		Describe(info);
		info.indexInfo = {4, (void*)wide};
		cases.push_back({"indices 4 bytes wide", Save("wide.m3d", info),
		                 "NCollisionTriMesh::LoadM3D: mesh.m3d refused: indices are not 2 bytes wide"});
	}
	{
		// Four vertices allow indices 0 to 3, so 4 is the first value that is out of range.
		const uint16_t outside[] = {0, 1, 4, 0, 2, 3};
		NM3DFileInfo info;
		Describe(info);
		info.indexInfo = {2, (void*)outside};
		cases.push_back(
		    {"an index past the vertices", Save("outside.m3d", info), "LoadM3D: mesh.m3d refused"});
	}
	{
		NM3DFileInfo info;
		Describe(info);
		// Keeps the normals, which come first, and drops the positions, which leaves the indices
		// nothing to refer to.
		info.header.streamCount = 1;
		cases.push_back({"indices without positions", Save("normals.m3d", info),
		                 "NCollisionTriMesh::LoadM3D: mesh.m3d refused: indices name vertices"});
	}
	NM3DFileInfo info;
	Describe(info);
	const std::string good = Save("good.m3d", info);
	cases.push_back({"cut short", good.substr(0, good.size() - 1), "LoadM3D: mesh.m3d refused"});
	std::string moreIndices = good;
	// Overwrites the low bytes of the index count, low byte first: 0x03E8 is 1000, while the file
	// holds data for 6.
	moreIndices[16] = (char)0xE8;
	moreIndices[17] = (char)0x03;
	cases.push_back({"more indices than the file holds", moreIndices, "LoadM3D: mesh.m3d refused"});
	// Changes the first byte and keeps the length, so the refusal is due to the file's opening and
	// not its size.
	cases.push_back({"not a mesh file", "x" + good.substr(1), "LoadM3D: mesh.m3d refused"});

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		WriteBytes(folder.File("good.m3d"), good);
		NCollisionTriMesh mesh;
		// Fills the mesh first; otherwise a refused load that forgot to clear the old data would
		// go unnoticed.
		mesh.LoadM3D("good.m3d", 1.0f);
		ASSERT_EQ(mesh.vertexCount, 4);
		// Every damaged file is loaded under this one name, which is why the expected messages say
		// mesh.m3d whatever name Save was given.
		WriteBytes(folder.File("mesh.m3d"), c.bytes);
		// Started after the good load, so the text checked comes from the refused one.
		LogCapture log;
		mesh.LoadM3D("mesh.m3d", 1.0f);
		ExpectEmpty(mesh);
		EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
	}
}

TEST_F(NCollisionTriMeshTest, OldVersionsShowTheErrorBoxAndLoadNothing)
{
	NM3DFileInfo info;
	Describe(info);
	// Set before saving, so the file itself carries version 1.0 and is otherwise well formed.
	info.header.version = 1;
	info.header.revision = 0;
	Save("old.m3d", info);
	NCollisionTriMesh mesh;
	LogCapture log;
	mesh.LoadM3D("old.m3d", 1.0f);
	ExpectEmpty(mesh);
	EXPECT_NE(log.Text().find("Message box \"Error\": M3D versions below 2.0 are no longer supported."),
	          std::string::npos)
	    << log.Text();
}

TEST_F(NCollisionTriMeshTest, MissingFilesAndNullPathsLoadNothing)
{
	NCollisionTriMesh mesh;
	mesh.LoadM3D(nullptr, 1.0f);
	ExpectEmpty(mesh);
	mesh.LoadM3D("no such mesh.m3d", 1.0f);
	ExpectEmpty(mesh);
}

TEST_F(NCollisionTriMeshTest, TrailingIndicesThatMakeNoTriangleAreLoadedButNotRead)
{
	NM3DFileInfo info;
	Describe(info);
	// Four indices make one whole triangle with one left over. The mesh keeps all four, but
	// gathering must stop before it would read a second triangle past the end.
	info.header.indexCount = 4;
	Save("four.m3d", info);
	NCollisionTriMesh mesh;
	mesh.LoadM3D("four.m3d", 1.0f);
	EXPECT_EQ(mesh.indexCount, 4);
	EXPECT_EQ(Triangles(mesh).size(), 1u);
}

TEST_F(NCollisionTriMeshTest, BoundingBoxIsScaledAndTurnedByTheController)
{
	NVec3 vertices[] = {NVec3(0, 0, 0), NVec3(2, 0, 0), NVec3(0, 1, 3)};
	NCollisionTriMesh* mesh = Add<NCollisionTriMesh>(NVec3(100, 100, 100));
	TestPlacement* placement = PlacementOf(mesh);
	// Allocated with new[] and handed over: the test does not delete it, so the mesh has to.
	mesh->vertices = new NVec3[3]{vertices[0], vertices[1], vertices[2]};
	mesh->vertexCount = 3;
	placement->scale = NVec3(2, 3, 1);
	// A quarter turn about +z after the scale: (x, y) becomes (-y, x).
	placement->rotation = NQuat(NVec3(0, 0, 1), std::numbers::pi_v<float> / 2);
	// Scaling gives (4, 0, 0) and (0, 3, 3), and the turn takes them to (0, 4, 0) and (-3, 0, 3).
	// The placement's position of 100 on each axis does not enter.
	const NAABB turned(NVec3(-3, 0, 0), NVec3(0, 4, 3));

	// Stores the box untransformed; GetBoundingAABB then applies the controller's scale and
	// rotation each time it is asked.
	mesh->MakeAABB(false);
	EXPECT_TRUE(VecNear(mesh->aabbMin, NVec3(0, 0, 0)));
	EXPECT_TRUE(VecNear(mesh->aabbMax, NVec3(2, 1, 3)));
	EXPECT_TRUE(VecNear(mesh->GetBoundingAABB().min, turned.min));
	EXPECT_TRUE(VecNear(mesh->GetBoundingAABB().max, turned.max));

	mesh->MakeAABB(true);
	EXPECT_TRUE(mesh->aabbTransformed);
	EXPECT_TRUE(VecNear(mesh->aabbMin, turned.min));
	EXPECT_TRUE(VecNear(mesh->aabbMax, turned.max));
	// Taken as stored once transformed, whatever the controller does next.
	placement->scale = NVec3(10, 10, 10);
	EXPECT_TRUE(VecNear(mesh->GetBoundingAABB().max, turned.max));

	// Without a controller both use the vertices as they are.
	mesh->controller = nullptr;
	mesh->MakeAABB(true);
	EXPECT_TRUE(VecNear(mesh->GetBoundingAABB().max, NVec3(2, 1, 3)));
	mesh->MakeAABB(false);
	EXPECT_TRUE(VecNear(mesh->GetBoundingAABB().min, NVec3(0, 0, 0)));
	EXPECT_TRUE(VecNear(mesh->GetBoundingAABB().max, NVec3(2, 1, 3)));

	// With no vertices the box stays inside out, its minimum above its maximum.
	NCollisionTriMesh empty;
	empty.MakeAABB(false);
	EXPECT_TRUE(VecNear(empty.aabbMin, NVec3(10000, 10000, 10000)));
	EXPECT_TRUE(VecNear(empty.aabbMax, NVec3(-10000, -10000, -10000)));
}
