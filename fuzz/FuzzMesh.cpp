// libFuzzer target: any bytes loaded as a mesh file must become buffers or be refused without fault.
// The buffers are real GL objects, so this target needs a display.

#include "FuzzFiles.h"
#include "FuzzRenderer.h"
#include "M3DFile.h"
#include "NIndBuf.h"
#include "NMesh.h"
#include "NVertBuf.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzRenderer::Start();
	FuzzFiles::Write("input.m3d", data, size);
	NMesh mesh;
	LoadM3D("input.m3d", mesh);
	if (mesh.vertexBuffer)
		mesh.vertexBuffer->free();
	if (mesh.indexBuffer)
		mesh.indexBuffer->free();
	delete mesh.vertexBuffer;
	delete mesh.indexBuffer;
	mesh.vertexBuffer = nullptr;
	mesh.indexBuffer = nullptr;
	return 0;
}
