#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "M3DContents.h"
#include "M3DFile.h"
#include "NFileHelpers.h"
#include "ToolFolder.h"
#include "ToolRun.h"

// meshtool run as the build runs it; the meshes it writes are read back by the engine's reader.

namespace
{
ToolRun MeshTool(const std::vector<std::string>& args)
{
	return ToolRun(MESHTOOL_PATH, args);
}

// The mesh meshtool builds from the source "<name>.m3d.txt" into "<name>.m3d", as the engine
// reads it back; false when either step fails.
bool Build(ToolFolder& folder, const std::string& name, const std::string& text, M3DContents& mesh)
{
	const ToolRun run = MeshTool({"build", folder.Write(name + ".m3d.txt", text), folder.OutFile(name + ".m3d")});
	EXPECT_EQ(run.status, 0) << run.err;
	return run.status == 0 && ReadM3D((name + ".m3d").c_str(), mesh);
}

struct Vec
{
	float x, y, z;
};

Vec At(const std::vector<float>& data, int index, int size)
{
	return {data[(size_t)index * size], data[(size_t)index * size + 1], size > 2 ? data[(size_t)index * size + 2] : 0.0f};
}

Vec Sub(Vec a, Vec b)
{
	return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec Cross(Vec a, Vec b)
{
	return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(Vec a, Vec b)
{
	return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Each triangle's turn: the cross product of its first two edges, counter-clockwise positive.
std::vector<Vec> Turns(const M3DContents& mesh)
{
	const std::vector<float>& positions = mesh.data[0];
	std::vector<Vec> turns;
	for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
	{
		const Vec a = At(positions, mesh.indices[t], 3);
		turns.push_back(Cross(Sub(At(positions, mesh.indices[t + 1], 3), a), Sub(At(positions, mesh.indices[t + 2], 3), a)));
	}
	return turns;
}

// Every triangle counter-clockwise seen from the side its first corner's normal faces.
void ExpectTurnedToTheirNormals(const M3DContents& mesh)
{
	const std::vector<Vec> turns = Turns(mesh);
	for (size_t t = 0; t < turns.size(); ++t)
		EXPECT_GT(Dot(turns[t], At(mesh.data[1], mesh.indices[t * 3], 3)), 0.0f) << "triangle " << t;
}
} // namespace

// Two boxes make 48 corners and 24 faces of two triangles, each turned counter-clockwise seen
// from outside along its face's normal, with the texture laid flat at the source's scale.
TEST(MeshTool, BoxesBecomeOutwardFacingTexturedSolids)
{
	ToolFolder folder("halcyra-meshtool");
	M3DContents mesh;
	ASSERT_TRUE(Build(folder, "two", "# two blocks\nuvscale 2\nbox 0 0 0 1 2 3\nbox -1 -1 -1 0 0 0.5\n", mesh));
	EXPECT_EQ(mesh.vertexCount, 48u);
	ASSERT_EQ(mesh.indices.size(), 72u);
	ASSERT_EQ(mesh.streams.size(), 3u);
	EXPECT_EQ(mesh.streams[0].usage, SU_POSITION);
	EXPECT_EQ(mesh.streams[1].usage, SU_NORMAL);
	EXPECT_EQ(mesh.streams[2].usage, SU_TEXCOORD0);
	const std::vector<float>& positions = mesh.data[0];
	const std::vector<float>& normals = mesh.data[1];
	const std::vector<float>& uvs = mesh.data[2];
	ExpectTurnedToTheirNormals(mesh);
	// The first box's top face (+z at 3): u and v are x and y times 2.
	bool found = false;
	for (int v = 0; v < 24; ++v)
	{
		const Vec p = At(positions, v, 3);
		const Vec n = At(normals, v, 3);
		if (n.z == 1.0f && p.z == 3.0f && p.x == 1.0f && p.y == 2.0f)
		{
			found = true;
			EXPECT_EQ(At(uvs, v, 2).x, 2.0f);
			EXPECT_EQ(At(uvs, v, 2).y, 4.0f);
		}
	}
	EXPECT_TRUE(found);
	const ToolRun info = MeshTool({"info", folder.OutFile("two.m3d")});
	EXPECT_EQ(info.status, 0);
	EXPECT_NE(info.out.find("48 vertices, 72 indices, 3 streams"), std::string::npos) << info.out;
}

TEST(MeshTool, ABadSourceNamesItsLineAndWritesNothing)
{
	const struct
	{
		const char* source;
		const char* error;
	} cases[] = {
	    {"box 0 0 0 1 1\n", "bad.m3d.txt:1: expected 'uvscale S' or 'box X0 Y0 Z0 X1 Y1 Z1'"},
	    {"# flat\nbox 0 0 0 1 0 1\n", "bad.m3d.txt:2: a box's first corner lies below its second on every axis"},
	    {"box 0 0 0 1 one 1\n", "bad.m3d.txt:1: 'one' is not a number"},
	    {"uvscale 0\nbox 0 0 0 1 1 1\n", "bad.m3d.txt:1: uvscale takes one number above 0"},
	    {"sphere 1\n", "bad.m3d.txt:1: expected"},
	    {"# nothing\n", "bad.m3d.txt: no box"},
	    {"glass 0 2 4 3 0.1\n", "bad.m3d.txt:1: a glass's width and height are above 0"},
	    {"glass 2 2 4.5 3 0.1\n",
	     "bad.m3d.txt:1: a glass's columns and rows are whole numbers from 1 to 255"},
	    {"glass 2 2 4 256 0.1\n",
	     "bad.m3d.txt:1: a glass's columns and rows are whole numbers from 1 to 255"},
	    {"glass 2 2 4 3 -0.1\n", "bad.m3d.txt:1: a glass's bulge is 0 or more"},
	    {"glass 2 2 4 3\n", "bad.m3d.txt:1: expected"},
	    {"cabinet 2 2 2.1 3 0.1 0.05\n",
	     "bad.m3d.txt:1: a cabinet reaches beyond its glass and bevel on every side"},
	    {"cabinet 2 2 3 3 0 0.05\n",
	     "bad.m3d.txt:1: a cabinet's glass and bevel are above 0 and its depth 0 or more"},
	    {"glass 2 2 255 255 0\nglass 2 2 1 1 0\n",
	     "bad.m3d.txt:2: more than 65536 vertices, which 16-bit indices cannot reach"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.source);
		ToolFolder folder("halcyra-meshtool");
		const std::string source = folder.Write("bad.m3d.txt", c.source);
		const ToolRun run = MeshTool({"build", source, folder.OutFile("bad.m3d")});
		EXPECT_EQ(run.status, 1);
		EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
		EXPECT_FALSE(FileExists(folder.OutFile("bad.m3d").c_str()));
	}
	ToolFolder folder("halcyra-meshtool");
	std::string many;
	for (int i = 0; i <= 2730; ++i)
		many += "box 0 0 " + std::to_string(i) + " 1 1 " + std::to_string(i + 1) + "\n";
	const ToolRun run = MeshTool({"build", folder.Write("many.m3d.txt", many), folder.OutFile("many.m3d")});
	EXPECT_EQ(run.status, 1);
	EXPECT_NE(run.err.find("many.m3d.txt:2731: more than 2730 boxes"), std::string::npos) << run.err;
}

// The television's parts, as the game's camera sees them from -x with +z up: the glass's edges in
// the plane x = 0 and its middle nearest the camera, the cabinet's face in front of it sloping down
// to the glass's corners, every triangle turned toward its normals, and texture coordinates that
// run over the glass from its top left and on beyond it over the cabinet.
TEST(MeshTool, AGlassBulgesTowardTheCameraAndACabinetFramesIt)
{
	ToolFolder folder("halcyra-meshtool");
	M3DContents mesh;
	ASSERT_TRUE(Build(folder, "tv", "glass 4 2 4 2 0.25\ncabinet 4 2 8 4 0.5 0.125\n", mesh));
	ASSERT_EQ(mesh.vertexCount, 15u + 36u);
	ASSERT_EQ(mesh.indices.size(), (size_t)(8 + 24) * 6);
	const std::vector<float>& positions = mesh.data[0];
	const std::vector<float>& normals = mesh.data[1];
	const std::vector<float>& uvs = mesh.data[2];
	ExpectTurnedToTheirNormals(mesh);
	for (const Vec& turned : Turns(mesh))
		EXPECT_LT(turned.x, 0.0f) << "every triangle faces the camera";
	for (int v = 0; v < 15; ++v)
	{
		const Vec p = At(positions, v, 3);
		const Vec uv = At(uvs, v, 2);
		const bool edge = std::abs(p.y) == 2.0f || std::abs(p.z) == 1.0f;
		if (edge)
		{
			EXPECT_EQ(p.x, 0.0f) << v;
		}
		EXPECT_FLOAT_EQ(uv.x, (2.0f - p.y) / 4.0f) << v;
		EXPECT_FLOAT_EQ(uv.y, (1.0f - p.z) / 2.0f) << v;
		EXPECT_LT(At(normals, v, 3).x, 0.0f) << v;
	}
	const Vec middle = At(positions, 7, 3);
	EXPECT_EQ(middle.x, -0.25f);
	EXPECT_EQ(middle.y, 0.0f);
	EXPECT_EQ(middle.z, 0.0f);
	// The glass's right edge leans its normal outward, toward -y.
	EXPECT_LT(At(normals, 9, 3).y, 0.0f);
	int corners = 0;
	for (int v = 15; v < 51; ++v)
	{
		const Vec p = At(positions, v, 3);
		const Vec uv = At(uvs, v, 2);
		EXPECT_FLOAT_EQ(uv.x, (2.0f - p.y) / 4.0f) << v;
		EXPECT_FLOAT_EQ(uv.y, (1.0f - p.z) / 2.0f) << v;
		if (std::abs(p.y) == 2.0f && std::abs(p.z) == 1.0f)
		{
			++corners;
			EXPECT_EQ(p.x, 0.0f) << "the face slopes down to the glass's corner";
			EXPECT_LT(At(normals, v, 3).y * p.y, 0.0f) << "leaning toward the glass";
		}
		else
			EXPECT_EQ(p.x, -0.125f) << v;
	}
	EXPECT_EQ(corners, 4);
	EXPECT_FLOAT_EQ(At(uvs, 15, 2).x, -0.5f) << "beyond the glass's left";
	EXPECT_FLOAT_EQ(At(uvs, 50, 2).y, 1.5f) << "below its bottom";
}
