#pragma once

#include <initializer_list>

#include "NHashedString.h"
#include "NMat4.h"
#include "NMaterial.h"
#include "NUtilVector.h"
#include "NVec3.h"

class HalcyraWorld;
class MinimapComponent;
class NSpatialComponent;

// A quad of the minimap or the full map: a unit quad placed in pixels of the 256 x 224 frame (y
// growing upwards), drawing its texture through its effect, magenta keyed out, with the stereo
// values of the HUD. A quad whose effect or picture is missing draws nothing, logged once, rather
// than whatever texture was bound before it.
class MapQuadMaterial : public NMaterial
{
public:
	// A picture the material loads, by file, under its name in the texture cache.
	struct Picture
	{
		const char* file;
		const char* name;
	};

	// What the quads read of the player: its minimap, its body and the world it is in; any may be
	// null (no game, no player, no such component).
	struct PlayerOnMap
	{
		const HalcyraWorld* world = nullptr;
		MinimapComponent* minimap = nullptr;
		NSpatialComponent* body = nullptr;

		static PlayerOnMap Find();
		bool Complete() const { return world && minimap && body; }
		// The room under the player's previous-step position, counted from the minimap's origin;
		// false for a player who is incomplete or whose position is no finite number.
		bool Room(bool insetNearEdges, double& x, double& y) const;
		// The player's room still holds gems, as last counted.
		bool GemsLeft() const;
	};

	MapQuadMaterial(NHashedString texture, const NVec3& position, const NVec3& size);
	~MapQuadMaterial() override;
	MapQuadMaterial(const MapQuadMaterial&) = delete;
	MapQuadMaterial& operator=(const MapQuadMaterial&) = delete;

	// "wvpMat" from the placement, "uvMat" the identity, "DiffuseMap" the texture, "MaskColor"
	// magenta and the stereo values with the distance negated; the rest goes to the base.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
	// None while the texture the quad draws cannot be sampled.
	NTechnique* GetTechniqueForPass(NHashedString pass) override;

	// One frame of the indicator's sheet of 4 x 2 frames: the frame of the time at six a second, in
	// the second row while the room holds gems left.
	static NMat4 IndicatorFrame(float seconds, bool gemsLeft);

	NHashedString textureName;
	NVec3 position;
	NVec3 size;

protected:
	// The effect with its technique and the pictures, each taking one use, given back at the end.
	void Load(const char* effect, const char* shader, const char* technique, std::initializer_list<Picture> pictures);

private:
	NHashedString shaderName;
	NUtilVector<NHashedString> loaded;
	bool missingLogged = false;
};
