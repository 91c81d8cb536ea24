#include "HalcyraGame.h"

#include <string>
#include <vector>

#include "DynWorldEntity.h"
#include "NColor8.h"
#include "NEntity.h"
#include "NLogger.h"
#include "NRenderableComponent.h"
#include "NRenderer.h"
#include "Player.h"
#include "TileAtlas.h"
#include "WorldEntity.h"

namespace
{
// Names are interned at each use: the table of interned names goes with every engine shut-down.
constexpr const char* KEY_NAME = "Name";
constexpr const char* KEY_SRC = "Src";
constexpr const char* KEY_PALETTE = "Palette";
constexpr const char* KEY_METADATA = "Metadata";

bool HasChild(const NDefFileNode& node, const char* name)
{
	return !node.GetChildByName(NHashedString(name)).isDummy;
}

bool HasKey(const NDefFileNode& node, const char* key)
{
	return node.Pairs.find(NHashedString(key)) != nullptr;
}

const NString& ChildKey(const NDefFileNode& node, const char* child, const char* key)
{
	return node.GetChildByName(NHashedString(child)).GetKeyValue(NHashedString(key));
}

// At map level a flag written in a key counts only as the word "true".
bool IsTrueWord(const NString& text)
{
	return text ^ "true";
}

// What the map's Metadata child sets in the world; an absent setting is empty text or false.
void ApplyMapSettings(HalcyraWorld& world, const NDefFileNode& metadata)
{
	world.backgroundMusic = ChildKey(metadata, "BGMusic", "Name");
	world.playerSprite = ChildKey(metadata, "Sprite", "Name");
	world.safe = HasChild(metadata, "Safe");
	world.underwater = HasChild(metadata, "Underwater");
	world.toxic = world.underwater && IsTrueWord(ChildKey(metadata, "Underwater", "Toxic"));
	world.speedrunCourse = HasChild(metadata, "Speedrun");
	world.speedrunActive = world.speedrunCourse && IsTrueWord(ChildKey(metadata, "Speedrun", "Active"));
	world.speedrunCourseName = ChildKey(metadata, "Speedrun", "Name");
	const NDefFileNode& minimap = metadata.GetChildByName(NHashedString("Minimap"));
	world.minimapName = minimap.GetKeyValue(NHashedString(KEY_NAME));
	world.buildMinimap = minimap.GetKeyValue(NHashedString("Build")).GetBool() || HasKey(minimap, KEY_NAME);
}

// The palette names a Map node gives: its key Palette, else the Name of each Palette child.
void AddPaletteNames(const NDefFileNode& map, std::vector<NString>& names)
{
	if (HasKey(map, KEY_PALETTE))
	{
		names.push_back(map.GetKeyValue(NHashedString(KEY_PALETTE)));
		return;
	}
	for (const NDefFileNode& child : map.Children)
	{
		if (child.Name == NHashedString(KEY_PALETTE) && HasKey(child, KEY_NAME))
			names.push_back(child.GetKeyValue(NHashedString(KEY_NAME)));
	}
}

// The campaign's Palette nodes the names match exactly, in the campaign's order, once per match.
std::vector<const NDefFileNode*> SheetsNamed(const NUtilVector<NDefFileNode>& palettes,
                                             const std::vector<NString>& names)
{
	std::vector<const NDefFileNode*> sheets;
	for (const NDefFileNode& palette : palettes)
	{
		const NString& paletteName = palette.GetKeyValue(NHashedString(KEY_NAME));
		for (const NString& name : names)
		{
			if (paletteName == name)
				sheets.push_back(&palette);
		}
	}
	return sheets;
}

// One Force child of the sheet's Metadata / Anaglyph per record, in child order.
void AddForcedDepths(const NDefFileNode& palette, PerPaletteDatum& datum)
{
	const NHashedString force("Force");
	const NDefFileNode& anaglyph =
	    palette.GetChildByName(NHashedString(KEY_METADATA)).GetChildByName(NHashedString("Anaglyph"));
	for (const NDefFileNode& child : anaglyph.Children)
	{
		if (child.Name != force)
			continue;
		AnaglyphForcedDepth depth;
		depth.x = child.GetKeyValue(NHashedString("X")).GetInt();
		depth.y = child.GetKeyValue(NHashedString("Y")).GetInt();
		depth.width = child.GetKeyValue(NHashedString("DX")).GetInt();
		depth.height = child.GetKeyValue(NHashedString("DY")).GetInt();
		depth.depth = child.GetKeyValue(NHashedString("Depth")).GetFloat();
		datum.forcedDepths.push(depth);
	}
}

// The world meshes' effects forget the atlas they were given before it is replaced.
void FlushParams(NEntity* entity)
{
	if (NRenderableComponent* const renderables =
	        entity ? entity->GetComponent<NRenderableComponent>() : nullptr)
		renderables->FlushParams();
}

// A sheet left out of the atlas has scale 0: its cells are drawn as nothing.
PerPaletteDatum PlacedDatum(const AtlasLayout& layout, size_t sheet)
{
	const AtlasLayout::Placement& at = layout.Placements()[sheet];
	const float side = (float)layout.Side();
	PerPaletteDatum datum;
	datum.uOrigin = (float)at.x / side;
	datum.vOrigin = (float)at.y / side;
	datum.uScale = at.placed ? 1.0f / side : 0.0f;
	datum.vScale = datum.uScale;
	return datum;
}

// "^" is the case-blind match the map lookup has always used; an empty name matches nothing.
bool IsMapNamed(const NDefFileNode& map, NString const& name)
{
	return *name.GetText() != '\0' && (map.GetKeyValue(NHashedString(KEY_NAME)) ^ name);
}
} // namespace

bool HalcyraGame::HasCampaignMap(NString const& name) const
{
	return CampaignMap(name) != nullptr;
}

const NDefFileNode* HalcyraGame::CampaignMap(const NString& name) const
{
	for (const NDefFileNode& map : campaignMaps)
	{
		if (IsMapNamed(map, name))
			return &map;
	}
	return nullptr;
}

bool HalcyraGame::MapHasRoom(NHashedString map, POINT room) const
{
	if (map == NHashedString() || map == world.mapName)
		return world.HasRoom(room.x, room.y);
	const NDefFileNode* const node = CampaignMap(NString(map.getString()));
	if (!node)
		return false;
	HalcyraWorld other;
	other.OpenMapFile(node->GetKeyValue(NHashedString(KEY_SRC)).GetText());
	return other.HasRoom(room.x, room.y);
}

void HalcyraGame::LoadMap(NString const& name)
{
	if (world.loadedMap == name)
		return;
	world.ClearMapData();
	if (dynWorldEntity)
		dynWorldEntity->OnPaletteDataCleared();
	world.loadedMap = name;
	world.mapName = NHashedString(name.GetText());

	std::vector<NString> paletteNames;
	NString mapFile;
	NString backColour;
	bool found = false;
	for (const NDefFileNode& map : campaignMaps)
	{
		if (!IsMapNamed(map, name))
			continue;
		found = true;
		AddPaletteNames(map, paletteNames);
		mapFile = map.GetKeyValue(NHashedString(KEY_SRC));
		backColour = map.GetKeyValue(NHashedString("BackColor"));
		if (player)
		{
			const NDefFileNode& metadata = map.GetChildByName(NHashedString(KEY_METADATA));
			world.overworld = HasChild(metadata, "Overworld");
			player->SetOverworld(world.overworld);
			ApplyMapSettings(world, metadata);
		}
	}
	const std::vector<const NDefFileNode*> sheets = SheetsNamed(campaignPalettes, paletteNames);

	const NColor8 colour = NColor8::FromHex(backColour.GetText());
	world.mapBackColour = colour;
	world.clearColour = colour;
	SetClearPassColour(colour);

	FlushParams(worldEntity);
	FlushParams(dynWorldEntity);
	std::vector<NString> sheetFiles;
	for (const NDefFileNode* sheet : sheets)
		sheetFiles.push_back(sheet->GetKeyValue(NHashedString(KEY_SRC)));
	const AtlasLayout layout = TileAtlas::Build(sheetFiles, NRenderer::GetInstance()->GetMaxTextureSize());

	for (size_t i = 0; i < sheets.size(); ++i)
	{
		PerPaletteDatum datum = PlacedDatum(layout, i);
		world.LoadCollisionFile(sheets[i]->GetKeyValue(NHashedString("Collision")).GetText(), datum);
		world.LoadCustomsFile(sheets[i]->GetKeyValue(NHashedString("Custom")).GetText(), datum);
		world.LoadAnimationsFile(sheets[i]->GetKeyValue(NHashedString("Animation")).GetText(), datum,
		                         (int)world.sheets.count);
		AddForcedDepths(*sheets[i], datum);
		world.sheets.push(datum);
	}

	if (!found)
	{
		// The previous map's rooms would stay with their sheets gone.
		NLogger::Log((std::string("No map named \"") + name.GetText() + "\" in the campaign").c_str());
		world.Reset();
		world.scrollRegions.clear();
		return;
	}
	world.OpenMapFile(mapFile.GetText());
}

void HalcyraGame::ConstructWorldMeshes(const NUtilVector<HalcyraLineDef>& lines, const HalcyraWorld& source, RECT rooms)
{
	if (worldEntity)
		worldEntity->ConstructMeshAndCollision(lines, source, rooms);
	if (dynWorldEntity)
		dynWorldEntity->ConstructMeshAndCollision(lines, source, rooms);
}
