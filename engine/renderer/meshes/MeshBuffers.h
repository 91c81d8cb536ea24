#pragma once

class NIndBuf;
class NMesh;
class NVertBuf;
struct NVertStr;

// Gives the mesh a new vertex buffer and a new index buffer made from the streams and indices, which
// are copied to the GPU (not dynamic). The buffers it held before are left to their owner.
void SetMeshBuffers(NMesh& mesh, NVertStr* streams, int streamCount, int vertexCount, unsigned short* indices,
                    int indexCount);
// The same for a quad: four corners, each a position (x, y, z) and a texture coordinate (u, v),
// and the six indices of its two triangles.
void SetTexturedQuadBuffers(NMesh& mesh, float (&positions)[12], float (&texCoords)[8],
                            unsigned short (&indices)[6]);
// The indices of quads 0 .. quads - 1 whose four corners follow one another (top-left, top-right,
// bottom-left, bottom-right): two triangles each, wound alike.
void WriteQuadIndices(unsigned short* indices, int quads);
// Frees and deletes the mesh's vertex and index buffers, leaving it without any.
void FreeMeshBuffers(NMesh& mesh);
// The same for a pair of buffers held elsewhere; either may be null.
void FreeMeshBuffers(NVertBuf*& vertexBuffer, NIndBuf*& indexBuffer);
