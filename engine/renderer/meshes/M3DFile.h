#pragma once

struct M3DContents;
class NIndBuf;
class NM3DFileInfo;
class NMesh;
class NVertBuf;

// Reads and checks a ".m3d" file through the stream manager, for any user of its geometry. False for a
// null path or a missing file, and (with a log line) for a damaged one. A version below 2 shows a message
// box and is read on without a tangent flag byte.
bool ReadM3D(const char* path, M3DContents& contents);

// Reads a ".m3d" file through the stream manager and gives the mesh new buffers, generating tangents
// when the file asks for them. A missing file or a null path changes nothing; so does a damaged file
// (with a log line). A version below 2 shows a message box and is read on without a tangent flag byte.
// Buffers the mesh held before are left to their owner.
void LoadM3D(const char* path, NMesh& mesh);

// Writes the description as a ".m3d" file, replacing the old one only once the new one is whole.
// False when nothing was written: a null path, a description whose streams or data fall short of
// its header's counts, or a write that failed.
bool SaveM3D(const char* path, const NM3DFileInfo& info);

// Describes the two buffers for SaveM3D, with copies of their contents that the description keeps.
void PrepareM3D(NVertBuf* vertexBuffer, NIndBuf* indexBuffer, NM3DFileInfo& info);
