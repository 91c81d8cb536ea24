#pragma once

class NVec2;
class NVec3;

// Gives every vertex the indices use a tangent and a binormal taken from the first triangle that uses
// it, and normalises that vertex's normal in place; other vertices keep what they have. Triangles are
// read three indices at a time, so an incomplete tail is no triangle, and a triangle with a corner
// outside the vertices is passed over. A triangle whose texture coordinates enclose no area gives zero
// tangent and binormal.
void FillTangentStreams(int vertexCount, int indexCount, unsigned short* indices, NVec3* positions,
                        NVec3* normals, NVec2* texCoords, NVec3* tangents, NVec3* binormals);
