#pragma once

#include "NHashedString.h"
#include "NMesh.h"

class NMaterialInterface;

// A part of the CRT television (the glass or the cabinet) loaded from its mesh file into a render
// group, owning its material and buffers. The files keep their texture coordinates as an image's
// rows run; v is turned over once, at load, to run as the frames' textures do. A file that is
// missing or has no texture coordinates leaves the mesh without buffers (it draws nothing), logged.
class CRTMesh : public NMesh
{
public:
	CRTMesh(const char* file, NMaterialInterface* material, NHashedString group);
	~CRTMesh() override;
	CRTMesh(const CRTMesh&) = delete;
	CRTMesh& operator=(const CRTMesh&) = delete;

private:
	// v = 1 - v over the TEXCOORD0 stream; false when there is none to turn.
	bool FlipV();
};
