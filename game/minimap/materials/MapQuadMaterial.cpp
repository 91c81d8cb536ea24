/*
 * Draws one textured quad and gives back what it loaded for it. A derived constructor calls Load,
 * which records the names of the effect and pictures; the destructor releases by those names. At
 * drawing, GetTechniqueForPass decides whether the quad can be drawn at all, and SetParam fills
 * the shader's values from the quad's public fields, so a changed position or size counts from the
 * next SetParam. PlayerOnMap and IndicatorFrame supply derived quads with the values for their own
 * "uvMat".
 */
#include "MapQuadMaterial.h"

#include <cmath>

#include "AnaglyphParameters.h"
#include "FramePlacement.h"
#include "HalcyraGame.h"
#include "MaterialEffect.h"
#include "MinimapComponent.h"
#include "NLogger.h"
#include "NRenderer.h"
#include "NShaderParamMapping.h"
#include "NSpatialComponent.h"
#include "NStringMgr.h"
#include "NTexMgr.h"
#include "NTexture.h"
#include "Player.h"
#include "RoomUnderPoint.h"

namespace
{
// The HUD lies in front of the world: its eye's shift is the world's, turned round.
constexpr float HUD_DEPTH = -1.0f;
constexpr int INDICATOR_FRAMES = 4;
constexpr float INDICATOR_RATE = 6.0f;

bool Sampled(NHashedString name)
{
	const NTexture* texture = NTexMgr::Instance ? NTexMgr::Instance->get(name) : nullptr;
	return texture && texture->handle && texture->width > 0 && texture->height > 0;
}
} // namespace

MapQuadMaterial::PlayerOnMap MapQuadMaterial::PlayerOnMap::Find()
{
	PlayerOnMap found;
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	if (!game || !game->player)
		return found;
	found.world = &game->world;
	found.minimap = game->player->GetComponent<MinimapComponent>();
	found.body = game->player->GetComponent<NSpatialComponent>();
	return found;
}

bool MapQuadMaterial::PlayerOnMap::Room(bool insetNearEdges, double& x, double& y) const
{
	if (!Complete())
		return false;
	const NVec3 previous = body->previousState.position;
	const RoomUnderPoint room(*world, NVec2(previous.x, previous.y), insetNearEdges);
	if (!room.Found())
		return false;
	x = (double)(room.X() - minimap->originX);
	y = (double)(room.Y() - minimap->originY);
	return true;
}

bool MapQuadMaterial::PlayerOnMap::GemsLeft() const
{
	// Needs the minimap alone, so the answer holds even without a body or a world; no minimap
	// counts as no gems.
	return minimap && minimap->roomGemsCollected < minimap->roomGemsTotal;
}

MapQuadMaterial::MapQuadMaterial(NHashedString texture, const NVec3& where, const NVec3& extent)
    : textureName(texture), position(where), size(extent)
{
}

MapQuadMaterial::~MapQuadMaterial()
{
	// The effect goes back before the texture manager is checked, so it is released even when that
	// manager no longer exists.
	ReleaseEffect(*this, shaderName);
	if (!NTexMgr::Instance)
		return;
	for (const NHashedString& name : loaded)
		NTexMgr::Instance->unloadTexture(name);
}

void MapQuadMaterial::Load(const char* effect, const char* shader, const char* technique,
                           std::initializer_list<Picture> pictures)
{
	// One name is held for the destructor's release, so Load is to run once per material: a second
	// call would overwrite the first effect's name, while the picture names add up.
	shaderName = NHashedString(shader);
	UseEffect(*this, effect, shaderName, NHashedString(technique));
	for (const Picture& picture : pictures)
	{
		const NHashedString name(picture.name);
		NRenderer::GetInstance()->loadTexture(picture.file, name, nullptr);
		loaded.push(name);
	}
}

bool MapQuadMaterial::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString WVP("wvpMat");
	static const NHashedString UV("uvMat");
	static const NHashedString DIFFUSE("DiffuseMap");
	static const NHashedString MASK("MaskColor");
	const NHashedString name = mapping->name;
	if (name == WVP)
		mapping->SetMatrixValue(FramePlacement(position, size));
	else if (name == UV)
		mapping->SetMatrixValue(NMat4());
	else if (name == DIFFUSE)
		mapping->SetStringValue(textureName);
	else if (name == MASK)
		mapping->SetVectorValue(NVec4(1.0f, 0.0f, 1.0f, 1.0f));
	else
		return SetAnaglyphParameter(mapping, HUD_DEPTH) || NMaterial::SetParam(mapping, pass, source);
	return true;
}

NTechnique* MapQuadMaterial::GetTechniqueForPass(NHashedString pass)
{
	// Looked up at every call, so a quad starts drawing once its texture can be sampled. The
	// logged flag is never reset, which holds the log to one line per material.
	if (Sampled(textureName))
		return NMaterial::GetTechniqueForPass(pass);
	if (!missingLogged)
		NLogger::Log(Text("The texture %s cannot be sampled; its map quad draws nothing", textureName.getString()));
	missingLogged = true;
	return nullptr;
}

NMat4 MapQuadMaterial::IndicatorFrame(float seconds, bool gemsLeft)
{
	const double frames = std::floor((double)seconds * INDICATOR_RATE);
	// The remainder is taken before the cast, so a large time cannot overflow the int. At 1.1 s,
	// 6.6 floors to 6 and leaves frame 2, an offset of 0.5; at -0.1 s, -1 stays -1 and becomes
	// frame 3 below.
	int frame = std::isfinite(frames) ? (int)std::fmod(frames, (double)INDICATOR_FRAMES) : 0;
	if (frame < 0)
		frame += INDICATOR_FRAMES;
	return CreateScaleMatrix(NVec3(0.25f, 0.5f, 1.0f)) *
	       CreateTranslationMatrix(NVec3(0.25f * (float)frame, gemsLeft ? 0.5f : 0.0f, 0.0f));
}
