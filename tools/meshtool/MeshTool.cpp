// meshtool: writes mesh files from box lists and television parts with the engine's own mesh writer,
// and describes mesh files as the engine reads them.

#include <cstdio>
#include <cstring>

#include "BoxMesh.h"
#include "CabinetMesh.h"
#include "GlassMesh.h"
#include "M3DContents.h"
#include "M3DFile.h"
#include "MeshData.h"
#include "MeshSource.h"
#include "NM3DFileInfo.h"
#include "NStreamMgr.h"

namespace
{
// Its result becomes the exit code: 2 for a wrong command line, against 1 for a build or a read
// that failed.
int Usage()
{
	fprintf(stderr,
	        "usage: meshtool build <source.m3d.txt> <out.m3d>   write the source's parts as a mesh file\n"
	        "       meshtool info <file.m3d>                   print its vertex, index and stream counts\n"
	        "Source lines (\"#\" starts a comment): uvscale <repeats per unit>, box <x0 y0 z0 x1 y1 z1>,\n"
	        "glass <width height columns rows bulge>, cabinet <width height outer_width outer_height bevel "
	        "depth>\n");
	return 2;
}

// The whole source is read and checked before any geometry is made, so a refused source leaves the
// output path untouched.
int Build(const char* sourcePath, const char* outPath)
{
	MeshSource source;
	if (!source.Read(sourcePath))
	{
		fprintf(stderr, "meshtool: %s\n", source.Error().c_str());
		return 1;
	}
	MeshData mesh;
	// Parts go in by kind, boxes first, then glasses, then cabinets, whatever their order in the
	// source.
	for (const MeshSource::Box& box : source.boxes)
		BoxMesh::Add(box, source.uvScale, mesh);
	for (const MeshSource::Glass& glass : source.glasses)
		GlassMesh::Add(glass, mesh);
	for (const MeshSource::Cabinet& cabinet : source.cabinets)
		CabinetMesh::Add(cabinet, mesh);
	// The description points into the mesh's arrays, so it is made after the last part is added,
	// and the mesh has to live until the file is saved.
	NM3DFileInfo info;
	mesh.Describe(info);
	if (!SaveM3D(outPath, info))
	{
		fprintf(stderr, "meshtool: cannot write %s\n", outPath);
		return 1;
	}
	return 0;
}

int Info(const char* path)
{
	M3DContents contents;
	// The engine's reader gets the name returned here, while the messages keep the path as it was
	// typed.
	const char* name = NStreamMgr::GetInstance()->AddFolderOfFile(path);
	if (!ReadM3D(name, contents))
	{
		fprintf(stderr, "meshtool: %s is no mesh file the engine reads\n", path);
		return 1;
	}
	printf("%s: %u vertices, %zu indices, %zu streams\n", path, contents.vertexCount, contents.indices.size(),
	       contents.streams.size());
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	// The count includes the program's own name, and testing it first ensures that argv[1] exists.
	if (argc == 4 && strcmp(argv[1], "build") == 0)
		return Build(argv[2], argv[3]);
	if (argc == 3 && strcmp(argv[1], "info") == 0)
		return Info(argv[2]);
	return Usage();
}
