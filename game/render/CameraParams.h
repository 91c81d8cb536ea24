#pragma once

class NShaderParamMapping;

// The game camera's values the picture chain's effects read: "nearPlaneDepth", the near-plane
// distance; "invNearFarPlaneDepth", 1 / (far - near), 0 for a camera whose planes coincide; and,
// where asked, "camPos", its position (x, y, z, 0). Without a camera they are answered and nothing
// is set.
class CameraParams
{
public:
	// False for any other parameter, and for "camPos" unless withPosition.
	static bool Answer(NShaderParamMapping* mapping, bool withPosition);
};
