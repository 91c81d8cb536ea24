#pragma once

#include "NHashedString.h"
#include "NMat4.h"

class AnaglyphComponent;
class NBaseGame;
class NCameraComponent;
class NShaderParamMapping;
class NSpatialComponent;

// The per-draw names an entity answers for its sprite, and the answers every sprite shares: the
// world-view-projection and the stereo values.
class NSpriteParams
{
public:
	enum Param
	{
		AnaglyphDistance,
		AnaglyphDistanceOffset,
		AnaglyphColor,
		AnaglyphSilhFix,
		AnaglyphDesat,
		AnaglyphGamma,
		WvpMat,
		UvMat,
		Count
	};

	// The name's index; -1 for a name not among them. The names are interned once.
	static int Find(NHashedString name);
	// Answers one of the six stereo names: the distance from the depth (0 without a component),
	// the rest from the game, the silhouette fix as given.
	static void SetAnaglyph(NShaderParamMapping* mapping, int param, NBaseGame* game,
	                        const AnaglyphComponent* depth, bool silhouetteFix);
	// The quantized world matrix against the camera's position times the shaken view-projection;
	// identity without either component.
	static NMat4 WorldViewProj(NSpatialComponent* spatial, NCameraComponent* camera);
};
