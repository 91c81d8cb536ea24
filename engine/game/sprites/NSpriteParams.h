#pragma once

#include "NHashedString.h"
#include "NMat4.h"
#include "NShaderParamMapping.h"

class AnaglyphComponent;
class NBaseGame;
class NCameraComponent;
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
	// One of the names (its index from Find) for a sprite: the world-view-projection of its spatial
	// and camera components, the sheet frame the caller works out (only when that is asked for), or
	// a stereo value from its depth.
	template <typename Frame>
	static void Answer(NShaderParamMapping* mapping, int param, NBaseGame* game, NSpatialComponent* spatial,
	                   NCameraComponent* camera, const AnaglyphComponent* depth, bool silhouetteFix, Frame frame)
	{
		if (param == WvpMat)
			mapping->SetMatrixValue(WorldViewProj(spatial, camera));
		else if (param == UvMat)
			mapping->SetMatrixValue(frame());
		else
			SetAnaglyph(mapping, param, game, depth, silhouetteFix);
	}
};
