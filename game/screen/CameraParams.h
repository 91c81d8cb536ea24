#pragma once

class NShaderParamMapping;

// The game camera's values the picture chain's effects read: "nearPlaneDepth", the near-plane
// distance; "invNearFarPlaneDepth", 1 / (far - near), 0 for a camera whose planes coincide; and for
// the television's meshes, which lie in the world before it, "camPos", its position (x, y, z, 0),
// and "wvpMat", its view-projection. Without a camera they are answered and nothing is set.
class CameraParams
{
public:
	// False for any other parameter, and for the meshes' two unless forMeshes.
	static bool Answer(NShaderParamMapping* mapping, bool forMeshes);
};
