/*
 * Builds a unit quad with one colour per corner and stretches it to the wanted height through a
 * matrix, so a change of height never touches the buffers. SetHeight stores the matrix, and
 * SetParam hands it to the shader when the mesh is drawn.
 */
#include "NConsoleBackdrop.h"

#include "MeshBuffers.h"
#include "NColor8.h"
#include "NShaderParamMapping.h"
#include "NVec3.h"
#include "NVertStr.h"

NConsoleBackdrop::NConsoleBackdrop()
{
	float positions[CORNERS * 3] = {-1, 0, 0, 1, 0, 0, -1, 1, 0, 1, 1, 0};
	NColor8 colours[CORNERS] = {NColor8(0, 0, 0, 255), NColor8(0, 0, 0, 192), NColor8(32, 32, 32, 255),
	                            NColor8(32, 32, 32, 192)};
	// Two triangles that share the edge between corners 1 and 2.
	unsigned short indices[6] = {0, 2, 1, 1, 2, 3};
	NVertStr streams[2];
	streams[0].data = positions;
	streams[0].elementSize = 12;
	streams[0].usage = SU_POSITION;
	streams[COLOUR_STREAM].data = colours;
	streams[COLOUR_STREAM].elementSize = 4;
	streams[COLOUR_STREAM].usage = SU_COLOR;
	SetMeshBuffers(*this, streams, 2, CORNERS, indices, 6);
}

NConsoleBackdrop::~NConsoleBackdrop()
{
	FreeMeshBuffers(*this);
}

// The quad's rows 0 and 1 reach from the top edge down by the height.
void NConsoleBackdrop::SetHeight(float height)
{
	// For a height of 200, row 1 lands at y = -200 while row 0 stays at 0.
	wvpMatrix = CreateScaleMatrix(NVec3(1.0f, -height, 0.0f));
}

bool NConsoleBackdrop::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                                NShaderParamInformant* source)
{
	static const NHashedString wvpMat("wvpMat");
	// Every parameter but the matrix is left to the mesh.
	if (mapping->name != wvpMat)
		return NMesh::SetParam(mapping, pass, source);
	mapping->SetMatrixValue(wvpMatrix);
	return true;
}
