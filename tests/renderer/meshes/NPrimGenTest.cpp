/*
 * Checks the meshes NPrimGen makes, mostly by reading their buffers back from GL. One table of
 * generators with expected counts drives the tests of counts, winding and tangents; the others
 * take one shape and compare chosen vertices. Make hands each new mesh to Keep, so the fixture
 * frees its buffers, while tests that need a mesh with settings of their own call Keep themselves.
 * The last tests draw with a pass that colours by normal and look at pixels and primitive counts.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MeshFixture.h"
#include "NPrimGen.h"
#include "NVec2.h"
#include "NVec3.h"

namespace
{
struct Generator
{
	const char* name;
	std::function<void(NMesh&)> make;
	int vertices;
	int indices;
	std::vector<int> usages;
};

// Usages are listed in stream order, and the comparison is exact, so tangents must lie between
// normals and texture coordinates.
const std::vector<int> PLAIN = {SU_POSITION, SU_NORMAL, SU_TEXCOORD0};
const std::vector<int> WITH_TANGENTS = {SU_POSITION, SU_NORMAL, SU_TANGENT, SU_TEXCOORD0};

// Every generator of closed or open surfaces, with the counts its arguments give.
const std::vector<Generator>& Surfaces()
{
	// A sphere of 4 by 2 has 5 * 3 = 15 vertices, since the seam column is held twice, and 4 * 2 *
	// 6 = 48 indices; the torus counts follow the same rule. A geosphere has 20 faces with
	// vertices of their own: subdivision 3 cuts each edge in 4, which gives 15 vertices and 16
	// triangles a face, so 300 vertices and 20 * 16 * 3 = 960 indices.
	static const std::vector<Generator> surfaces = {
	    {"cube", [](NMesh& m) { NPrimGen::CreateCube(m); }, 24, 36, WITH_TANGENTS},
	    {"cylinder", [](NMesh& m) { NPrimGen::CreateCylinder(m, 8, 0.5f); }, 18, 48, PLAIN},
	    {"hollow cylinder", [](NMesh& m) { NPrimGen::CreateHollowCylinder(m, 8); }, 18, 48, PLAIN},
	    {"capped cylinder", [](NMesh& m) { NPrimGen::CreateCappedCylinder(m, 8, 2, 1.5f); }, 54, 240, PLAIN},
	    {"sphere", [](NMesh& m) { NPrimGen::CreateSphere(m, 4, 2, 2.0f); }, 15, 48, WITH_TANGENTS},
	    {"finer sphere", [](NMesh& m) { NPrimGen::CreateSphere(m, 12, 7, 0.5f); }, 104, 504, WITH_TANGENTS},
	    {"torus", [](NMesh& m) { NPrimGen::CreateTorus(m, 8, 6, 1.0f, 2.0f); }, 63, 288, WITH_TANGENTS},
	    {"geosphere 0", [](NMesh& m) { NPrimGen::CreateGeoSphere(m, 0); }, 60, 60, WITH_TANGENTS},
	    {"geosphere 1", [](NMesh& m) { NPrimGen::CreateGeoSphere(m, 1); }, 120, 240, WITH_TANGENTS},
	    {"geosphere 3", [](NMesh& m) { NPrimGen::CreateGeoSphere(m, 3); }, 300, 960, WITH_TANGENTS},
	};
	return surfaces;
}

void ExpectNear(const NVec3& actual, const NVec3& expected, float tolerance = 1e-5f)
{
	EXPECT_NEAR(actual.x, expected.x, tolerance);
	EXPECT_NEAR(actual.y, expected.y, tolerance);
	EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Primitives : public MeshFixture
{
protected:
	NMesh Make(const std::function<void(NMesh&)>& make)
	{
		NMesh mesh;
		make(mesh);
		Keep(mesh);
		return mesh;
	}
};
} // namespace

TEST_F(Primitives, EachGeneratorGivesItsCountsStreamsAndIndicesWithinTheVertices)
{
	for (const Generator& g : Surfaces())
	{
		SCOPED_TRACE(g.name);
		NMesh mesh = Make(g.make);
		ASSERT_NE(mesh.vertexBuffer, nullptr);
		ASSERT_NE(mesh.indexBuffer, nullptr);
		EXPECT_EQ(mesh.vertexBuffer->vertexCount, g.vertices);
		EXPECT_EQ(mesh.indexBuffer->indexCount, g.indices);
		EXPECT_EQ(UsagesOf(mesh), g.usages);
		for (unsigned short index : IndicesOf(mesh))
			ASSERT_LT(index, g.vertices);
	}
}

TEST_F(Primitives, TrianglesWindCounterClockwiseSeenFromTheirNormals)
{
	for (const Generator& g : Surfaces())
	{
		SCOPED_TRACE(g.name);
		NMesh mesh = Make(g.make);
		const std::vector<NVec3> positions = StreamOf<NVec3>(mesh, SU_POSITION);
		const std::vector<NVec3> normals = StreamOf<NVec3>(mesh, SU_NORMAL);
		const std::vector<unsigned short> indices = IndicesOf(mesh);
		int checked = 0;
		for (size_t t = 0; t + 2 < indices.size(); t += 3)
		{
			const NVec3& a = positions[indices[t]];
			// The cross product of the two edges points to the side from which the corners run
			// counterclockwise, so it must agree with the corners' normals.
			const NVec3 facing = Cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a);
			if (Length(facing) < 1e-4f)
				continue; // triangles squeezed into a pole have no side
			const NVec3 normal = normals[indices[t]] + normals[indices[t + 1]] + normals[indices[t + 2]];
			EXPECT_GT(Dot(facing, normal), 0.0f) << "triangle " << t / 3;
			++checked;
		}
		// At least half the triangles must have been checked, or the skip above could hide a
		// broken mesh. The sphere of 4 by 2 just meets this: 8 of its 16 triangles collapse at the
		// poles, and 48 / 6 is 8.
		EXPECT_GE(checked, (int)indices.size() / 6);
	}
}

TEST_F(Primitives, TangentsAreUnitAndAlongTheSurface)
{
	for (const Generator& g : Surfaces())
	{
		if (g.usages != WITH_TANGENTS)
			continue;
		SCOPED_TRACE(g.name);
		NMesh mesh = Make(g.make);
		const std::vector<NVec3> normals = StreamOf<NVec3>(mesh, SU_NORMAL);
		const std::vector<NVec3> tangents = StreamOf<NVec3>(mesh, SU_TANGENT);
		for (size_t v = 0; v < tangents.size(); ++v)
		{
			EXPECT_NEAR(Length(normals[v]), 1.0f, 1e-5f) << v;
			EXPECT_NEAR(Dot(tangents[v], normals[v]), 0.0f, 1e-5f) << v;
			const float length = Length(tangents[v]);
			EXPECT_TRUE(std::fabs(length - 1.0f) < 1e-5f || length == 0.0f) << v;
		}
	}
}

TEST_F(Primitives, GridIsLinesAcrossThenDownInVertexOrder)
{
	NMesh mesh;
	mesh.primitiveType = NMesh::PT_LINES;
	NPrimGen::CreateGrid(mesh, 2, 2);
	Keep(mesh);
	EXPECT_EQ(UsagesOf(mesh), std::vector<int>({SU_POSITION, SU_TEXCOORD0}));
	// Two by two cells need three lines each way: six lines, twelve vertices. The first six
	// vertices run across from y = 1 down, the last six lie along the columns from x = 1 to x =
	// -1.
	const std::vector<NVec3> expected = {{1, 1, 0},  {-1, 1, 0},  {1, 0, 0},   {-1, 0, 0},
	                                     {1, -1, 0}, {-1, -1, 0}, {1, -1, 0},  {1, 1, 0},
	                                     {0, -1, 0}, {0, 1, 0},   {-1, -1, 0}, {-1, 1, 0}};
	EXPECT_EQ(StreamOf<NVec3>(mesh, SU_POSITION), expected);
	std::vector<NVec2> texCoords;
	std::vector<unsigned short> order;
	for (const NVec3& p : expected)
	{
		texCoords.push_back(NVec2((p.x + 1) / 2, (p.y + 1) / 2));
		order.push_back((unsigned short)order.size());
	}
	EXPECT_EQ(StreamOf<NVec2>(mesh, SU_TEXCOORD0), texCoords);
	EXPECT_EQ(IndicesOf(mesh), order);
	EXPECT_EQ(mesh.primitiveType, NMesh::PT_LINES);
}

TEST_F(Primitives, CubeFirstVertexHasItsFaceFrame)
{
	NMesh mesh = Make([](NMesh& m) { NPrimGen::CreateCube(m); });
	EXPECT_EQ(StreamOf<NVec3>(mesh, SU_POSITION)[0], NVec3(-1, 1, -1));
	EXPECT_EQ(StreamOf<NVec3>(mesh, SU_NORMAL)[0], NVec3(0, 0, -1));
	EXPECT_EQ(StreamOf<NVec2>(mesh, SU_TEXCOORD0)[0], NVec2(0, 0));
	ExpectNear(StreamOf<NVec3>(mesh, SU_TANGENT)[0], NVec3(0, -1, 0));
	// Indices 3 to 5 are the second triangle, which starts at corner 2 and ends at corner 3.
	EXPECT_EQ(IndicesOf(mesh)[3], 2);
	EXPECT_EQ(IndicesOf(mesh)[5], 3);
}

TEST_F(Primitives, SphereTopRingSitsOnThePoleAcrossTheTexture)
{
	NMesh mesh = Make([](NMesh& m) { NPrimGen::CreateSphere(m, 4, 2, 2.0f); });
	const std::vector<NVec3> positions = StreamOf<NVec3>(mesh, SU_POSITION);
	const std::vector<NVec2> texCoords = StreamOf<NVec2>(mesh, SU_TEXCOORD0);
	// Each ring has 5 vertices for 4 segments, so vertices 0 to 4 share the pole and differ in u.
	for (int i = 0; i < 5; ++i)
	{
		SCOPED_TRACE(i);
		ExpectNear(positions[i], NVec3(0, 0, 2));
		EXPECT_EQ(texCoords[i], NVec2(i * 0.25f, 0));
	}
	ExpectNear(positions[6], NVec3(0, 2, 0));
	ExpectNear(positions[14], NVec3(0, 0, -2));
	EXPECT_EQ(texCoords[14], NVec2(1, 1));
}

TEST_F(Primitives, GeoSphereLiesOnTheUnitSphereWithoutTrianglesAcrossTheSeam)
{
	for (int subdivisions : {0, 1, 4})
	{
		SCOPED_TRACE(subdivisions);
		NMesh mesh = Make([&](NMesh& m) { NPrimGen::CreateGeoSphere(m, subdivisions); });
		const std::vector<NVec3> positions = StreamOf<NVec3>(mesh, SU_POSITION);
		const std::vector<NVec3> normals = StreamOf<NVec3>(mesh, SU_NORMAL);
		const std::vector<NVec2> texCoords = StreamOf<NVec2>(mesh, SU_TEXCOORD0);
		const std::vector<unsigned short> indices = IndicesOf(mesh);
		for (size_t v = 0; v < positions.size(); ++v)
		{
			EXPECT_NEAR(Length(positions[v]), 1.0f, 1e-5f) << v;
			ExpectNear(normals[v], positions[v]);
			// Texture v follows the height: z of -1, 0 and 1 gives 0, 0.5 and 1. The clamp is
			// needed because rounding can push z just past 1, where asin gives NaN.
			EXPECT_NEAR(texCoords[v].y,
			            std::asin(std::clamp(positions[v].z, -1.0f, 1.0f)) / 3.1415927f + 0.5f, 1e-5f);
		}
		for (size_t t = 0; t < indices.size(); t += 3)
		{
			const float us[] = {texCoords[indices[t]].x, texCoords[indices[t + 1]].x,
			                    texCoords[indices[t + 2]].x};
			// A triangle that ran over the seam would have corners near both 0 and 1, such as 0.95
			// and 0.05, and span 0.9.
			EXPECT_LT(*std::max_element(us, us + 3) - *std::min_element(us, us + 3), 0.5f)
			    << "triangle " << t / 3;
		}
	}
}

// Faces share no vertices, so a corner's vertex is 3 times the face plus the corner. The pole's u
// lies midway between its ring corners, 0.9 between 1.0 and 0.8, and a corner may go past 1, as
// 1.1 does, which keeps the face's span small.
TEST_F(Primitives, GeoSpherePolarFacesTakeTheCornersOwnU)
{
	NMesh mesh = Make([](NMesh& m) { NPrimGen::CreateGeoSphere(m, 0); });
	const std::vector<NVec2> texCoords = StreamOf<NVec2>(mesh, SU_TEXCOORD0);
	// Each face holds A, then C (the edge from A with k = 0), then B. Face 4 is the pole copy 4 with
	// ring corners 14 and 15, face 9 the pole copy 9 with 21 and 20.
	const float expected[][3] = {{0.9f, 1.0f, 0.8f}, {1.0f, 0.9f, 1.1f}};
	const int faces[] = {4, 9};
	for (int f = 0; f < 2; ++f)
	{
		for (int corner = 0; corner < 3; ++corner)
			EXPECT_NEAR(texCoords[3 * faces[f] + corner].x, expected[f][corner], 1e-6f)
			    << faces[f] << " " << corner;
	}
}

TEST_F(Primitives, GeneratingAgainLeavesTheOldBuffersAndTheMeshSettingsAlone)
{
	NMesh mesh;
	mesh.visible = false;
	mesh.primitiveType = NMesh::PT_POINTS;
	NPrimGen::CreateCube(mesh);
	// The old buffers must be kept before the second call replaces the mesh's pointers, or nothing
	// would free them.
	Keep(mesh);
	NVertBuf* oldVertices = mesh.vertexBuffer;
	NIndBuf* oldIndices = mesh.indexBuffer;
	NPrimGen::CreateSphere(mesh, 4, 2, 1.0f);
	Keep(mesh);
	EXPECT_NE(mesh.vertexBuffer, oldVertices);
	EXPECT_NE(mesh.indexBuffer, oldIndices);
	EXPECT_EQ(oldVertices->vertexCount, 24);
	EXPECT_EQ(mesh.vertexBuffer->vertexCount, 15);
	EXPECT_FALSE(mesh.visible);
	EXPECT_EQ(mesh.primitiveType, NMesh::PT_POINTS);
	EXPECT_EQ(mesh.GetMaterial(), nullptr);
}

TEST_F(Primitives, SomeFtnSumsTheSeries)
{
	struct Case
	{
		int count;
		int n;
		int sum;
	};
	for (const Case& c : {Case{0, 5, 0}, Case{1, 5, 7}, Case{3, 5, 18}, Case{4, 0, 2}})
		EXPECT_EQ(NPrimGen::SOME_FTN(c.count, c.n), c.sum) << c.count << " " << c.n;
}

class DrawnPrimitives : public Primitives
{
protected:
	void SetUp() override
	{
		Primitives::SetUp();
		NGLObjectTechniquePass* pass = PassOf(Compile("MeshNormals.fxo"), 0, 0);
		// A fatal failure here keeps the test body from running, so no drawing happens without a
		// pass.
		ASSERT_NE(pass, nullptr);
		UsePass(pass);
		glClearColor(0, 0, 0, 1);
		glClear(GL_COLOR_BUFFER_BIT);
	}

	static void ExpectPixel(int x, int y, const std::array<int, 3>& expected)
	{
		const std::array<uint8_t, 4> pixel = Pixel(x, y);
		// Two steps of 255 allow for rounding, as 0.5 becomes 127.5; alpha is not compared.
		for (int c = 0; c < 3; ++c)
			EXPECT_NEAR(pixel[c], expected[c], 2) << "pixel " << x << ", " << y << " channel " << c;
	}
};

TEST_F(DrawnPrimitives, CubeShowsTheThreeFacesTurnedToTheViewer)
{
	NMesh cube = Make([](NMesh& m) { NPrimGen::CreateCube(m); });
	EXPECT_EQ(PrimitivesDrawn([&] { cube.RenderWith(renderer, nullptr); }), 12u);
	// Coloured by normal * 0.5 + 0.5: faces turned away would show a 0 channel.
	ExpectPixel(41, 37, {255, 128, 128});
	ExpectPixel(23, 37, {128, 255, 128});
	ExpectPixel(32, 21, {128, 128, 255});
	ExpectPixel(2, 2, {0, 0, 0});
	ExpectPixel(32, 60, {0, 0, 0});
}

TEST_F(DrawnPrimitives, GridDrawsOneLinePerRowAndColumnBoundary)
{
	NMesh grid;
	grid.primitiveType = NMesh::PT_LINES;
	NPrimGen::CreateGrid(grid, 3, 5);
	Keep(grid);
	// Three cells one way and five the other need 4 + 6 = 10 lines.
	EXPECT_EQ(PrimitivesDrawn([&] { grid.RenderWith(renderer, nullptr); }), 10u);
}
