#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AutosaveWrites.h"
#include "CampaignText.h"
#include "BulletComponent.h"
#include "CollisionLineDef.h"
#include "DebugStartComponent.h"
#include "DialogNumberFormat.h"
#include "DoorComponent.h"
#include "DoorTransition.h"
#include "GroupComponent.h"
#include "HalcyraGameFixture.h"
#include "HiddenComponent.h"
#include "NCollisionComponent.h"
#include "NDataComponent.h"
#include "NAnimComponent.h"
#include "NCameraComponent.h"
#include "NDefFile.h"
#include "NDialogConsumerComponent.h"
#include "NDialogProviderComponent.h"
#include "NEntityFactory.h"
#include "NFont.h"
#include "NFrobComponent.h"
#include "NImage.h"
#include "NLocMgr.h"
#include "NSpatialComponent.h"
#include "NSpriteComponent.h"
#include "NPCComponent.h"
#include "NRenderableComponent.h"
#include "NRenderableInterface.h"
#include "NSerialResource.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"
#include "HalcEntity.h"
#include "ItemLocationTable.h"
#include "Player.h"
#include "PopComponent.h"
#include "PowerupComponent.h"
#include "TeleportComponent.h"
#include "WorldEntity.h"

// The campaign "KRV" as the build packs it into Halcyra.npk, started on the running game: what its
// files name exists, its ids and cells stay in bounds, its pictures keep to the mapped colours, and
// its rooms compile to the lines they were drawn for.

namespace
{
const char* const MAPS[] = {"Overworld Map", "Ice World", "Town Interiors", "Speedrun Maps", "Frost Vaults"};
// The digit M of our ids 0x9Mnnnnnn, by map.
const std::map<std::string, uint32_t> MAP_DIGITS = {
    {"Overworld Map", 1}, {"Ice World", 2}, {"Town Interiors", 3}, {"Speedrun Maps", 4}, {"Frost Vaults", 5}};
// The ids of the randomizer's table and of the shop's mirrors; every other id is 0x9Mnnnnnn.
std::set<uint32_t> TableIds()
{
	std::set<uint32_t> ids;
	for (int row = 0; row < ItemLocationTable::ROWS; ++row)
		ids.insert((uint32_t)std::stoul(ItemLocationTable::Digits(row), nullptr, 16));
	for (int mirror = 0; mirror < ItemLocationTable::MIRRORS; ++mirror)
		ids.insert((uint32_t)std::stoul(
		    std::string(ItemLocationTable::Mirror(mirror, "tier1").File.getString()).substr(12, 8), nullptr, 16));
	return ids;
}

// Whether an "Action" anywhere under the node runs the action word given.
bool RunsAction(const NDefFileNode& node, const std::string& word)
{
	for (const NDefFileNode& child : node.Children)
	{
		const std::string text = child.GetKeyValue(NHashedString("Text")).GetText();
		if ((child.Name == NHashedString("Action") && text.rfind(word + " ", 0) == 0) || RunsAction(child, word))
			return true;
	}
	return false;
}

// Every node of that name under the node, depth first.
void Collect(const NDefFileNode& node, const char* name, std::vector<NDefFileNode>& found)
{
	for (const NDefFileNode& child : node.Children)
	{
		if (child.Name == NHashedString(name))
			found.push_back(child);
		Collect(child, name, found);
	}
}

// The dialog variables of a text: (name, format) of each [name] or [name:format].
std::vector<std::pair<std::string, std::string>> Variables(const std::string& text)
{
	std::vector<std::pair<std::string, std::string>> found;
	for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1))
	{
		const size_t close = text.find(']', open);
		if (close == std::string::npos)
			break;
		const std::string inside = text.substr(open + 1, close - open - 1);
		const size_t colon = inside.find(':');
		found.emplace_back(inside.substr(0, colon), colon == std::string::npos ? "" : inside.substr(colon + 1));
	}
	return found;
}

bool Readable(const std::string& name, std::string* contents = nullptr)
{
	char* buffer = nullptr;
	int length = 0;
	if (!NStreamMgr::GetInstance()->ReadContentsAllocChar(name.c_str(), buffer, length, NStreamMgr::SOURCE_CONTENT,
	                                                      true))
		return false;
	if (contents)
		*contents = std::string(buffer, length);
	delete[] buffer;
	return true;
}

uint32_t LittleWord(const std::string& bytes, size_t at, int count)
{
	uint32_t value = 0;
	for (int i = count - 1; i >= 0; --i)
		value = value << 8 | (uint8_t)bytes[at + i];
	return value;
}

bool Mapped(int index)
{
	return (index & 0x0F) <= 0x0D && index >> 4 <= 3;
}

// The palette indices of an 8-bit BMP that are neither one of the 56 mapped colours nor magenta.
std::set<int> UnmappedIndices(const std::string& bmp)
{
	std::set<int> found;
	if (bmp.size() < 54 || LittleWord(bmp, 28, 2) != 8)
		return {-1};
	const uint32_t offset = LittleWord(bmp, 10, 4);
	const int width = (int)LittleWord(bmp, 18, 4);
	const int height = std::abs((int)LittleWord(bmp, 22, 4));
	const int stride = (width + 3) & ~3;
	if (offset + (size_t)stride * height > bmp.size())
		return {-2};
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			const int index = (uint8_t)bmp[offset + (size_t)y * stride + x];
			if (index != 0xFF && !Mapped(index))
				found.insert(index);
		}
	return found;
}

// The colours, as 0xRRGGBB, of a RIFF palette's mapped entries and of magenta.
std::set<uint32_t> MappedColours(const std::string& pal)
{
	std::set<uint32_t> colours = {0xFF00FF};
	// Red, green, blue and a flag byte per entry, after the 24 bytes of the headers.
	for (int index = 0; index < 256 && 24 + 4 * (size_t)index + 3 <= pal.size(); ++index)
		if (Mapped(index))
		{
			const uint32_t bgr = LittleWord(pal, 24 + 4 * (size_t)index, 3);
			colours.insert((bgr & 0xFF) << 16 | (bgr & 0xFF00) | bgr >> 16);
		}
	return colours;
}

// The colours, as 0xRRGGBB, of a 24-bit BMP that the set lacks.
std::set<uint32_t> ColoursBeyond(const std::string& bmp, const std::set<uint32_t>& allowed)
{
	if (bmp.size() < 54 || LittleWord(bmp, 28, 2) != 24)
		return {0xFFFFFFFF};
	const uint32_t offset = LittleWord(bmp, 10, 4);
	const int width = (int)LittleWord(bmp, 18, 4);
	const int height = std::abs((int)LittleWord(bmp, 22, 4));
	const int stride = (width * 3 + 3) & ~3;
	if (offset + (size_t)stride * height > bmp.size())
		return {0xFFFFFFFE};
	std::set<uint32_t> found;
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
		{
			// Blue, green, red.
			const uint32_t colour = LittleWord(bmp, offset + (size_t)y * stride + 3 * (size_t)x, 3);
			if (allowed.count(colour) == 0)
				found.insert(colour);
		}
	return found;
}

class KRVCampaignGL : public HalcyraGameFixture
{
protected:
	void SetUp() override
	{
		player = StartPlaying();
		ASSERT_NE(player, nullptr);
		halcyra->OnSelectedCampaign("KRV.vdd", false, true);
		ASSERT_EQ(halcyra->campaignMaps.count, std::size(MAPS));
	}

	void Enter(const char* map, int x, int y) { halcyra->EnterRoomWithEntities(map, x, y); }

	std::set<int> LineTypes() const
	{
		std::set<int> types;
		NCollisionComponent* collision = halcyra->worldEntity->collision;
		for (unsigned int i = 0; i < collision->primitives.count; ++i)
			if (auto* line = Cast<CollisionLineDef>(
			        collision->GetPrimitiveByName(NHashedString(("LD_" + std::to_string(i)).c_str()))))
				types.insert(line->lineType);
		return types;
	}

	// Every room of the loaded map and the entity ids it lists.
	std::map<std::pair<int, int>, std::vector<uint32_t>> Rooms() const
	{
		std::map<std::pair<int, int>, std::vector<uint32_t>> rooms;
		for (auto* column = halcyra->world.rooms.first(); column; column = column->next())
			for (auto* room = column->entry.value.first(); room; room = room->next())
			{
				std::vector<uint32_t>& ids = rooms[{column->entry.key, room->entry.key}];
				for (int32_t id : room->entry.value.entityIds)
					ids.push_back((uint32_t)id);
			}
		return rooms;
	}

	NVec3 Position() const { return player->spatialComp->currentState.position; }

	// Ends the running door transition at once, which still makes its switch; false when none runs.
	static bool FinishDoorTransition()
	{
		NSubroutineMgr* subroutines = NSubroutineMgr::GetInstance();
		if (subroutines->GetSubroutine(NHashedString(DoorTransition::NAME)) == nullptr)
			return false;
		subroutines->FinishSubroutine(NHashedString(DoorTransition::NAME));
		return true;
	}

	// The player as a game step carries it from one place to the other, then the edge check.
	void Step(NVec3 from, NVec3 to)
	{
		player->spatialComp->currentState.position = from;
		player->spatialComp->Init();
		player->spatialComp->currentState.position = to;
		player->CheckTransitionRooms();
	}

	static int Datum(NEntity* entity, const char* name)
	{
		GenericData value;
		EXPECT_TRUE(entity->GetComponent<NDataComponent>()->GetValue(NHashedString(name), value)) << name;
		return value.data.intValue;
	}

	// The keeper talks to the player standing before it, found by the player's Interact probe, its
	// text revealed at once.
	NDialogConsumerComponent* TalkToTheKeeper(int gems)
	{
		Enter("Ice World", 2, 0);
		NEntity* keeper = RoomInstance(0x92000004);
		EXPECT_NE(keeper, nullptr);
		if (keeper == nullptr)
			return nullptr;
		keeper->GetComponent<NDialogProviderComponent>()->textSpeed = 100000.0f;
		player->GetComponent<NDataComponent>()->SetValue(NHashedString("smcubes"), GenericData::FromInt(gems));
		const NVec3 at = keeper->GetComponent<NSpatialComponent>()->currentState.position;
		Step(NVec3(at.x, 192, 0), NVec3(at.x, 192, 0));
		NFrobComponent* probe = player->GetComponent<NFrobComponent>();
		probe->Update();
		EXPECT_TRUE(probe->Frob()) << "the keeper not found at " << at.x;
		NDialogConsumerComponent* dialog = player->GetComponent<NDialogConsumerComponent>();
		Frames(3);
		return dialog;
	}

	// Whether any of the entity's renderables is shown.
	static bool Drawn(NEntity* entity)
	{
		NRenderableComponent* renderable = entity->GetComponent<NRenderableComponent>();
		for (auto* node = renderable ? renderable->renderables.first() : nullptr; node; node = node->next())
			if (node->entry.value->visible)
				return true;
		return false;
	}

	void Frames(int count)
	{
		for (int i = 0; i < count; ++i)
			halcyra->RunFrame();
	}

	int Counter(const char* name) const
	{
		GenericData value;
		EXPECT_TRUE(player->GetComponent<NDataComponent>()->GetValue(NHashedString(name), value)) << name;
		return value.data.intValue;
	}

	Player* player = nullptr;
};
} // namespace

TEST_F(KRVCampaignGL, EachRoomCompilesToTheLineTypesItWasDrawnFor)
{
	const struct
	{
		const char* map;
		int x, y;
		std::set<int> types;
	} rooms[] = {
	    {"Overworld Map", 0, 0, {1}},
	    {"Overworld Map", 1, 0, {1}},
	    {"Ice World", 0, 0, {1, 2, 3, 5}},
	    {"Ice World", 1, 0, {1, 4, 128}},
	    {"Ice World", 2, 0, {1}},
	    {"Ice World", 3, 0, {1, 2, 3, 5}},
	    {"Town Interiors", 0, 0, {1, 3}},
	    {"Speedrun Maps", 0, 0, {1}},
	    {"Speedrun Maps", 1, 0, {1, 2}},
	    {"Speedrun Maps", 2, 0, {1, 2}}, // the timed rooms compile together
	    {"Speedrun Maps", 3, 0, {1}},
	    {"Frost Vaults", 0, 0, {1, 3}},
	    {"Frost Vaults", 1, 0, {1}},
	    {"Frost Vaults", -1, 0, {1, 3, 4, 128}},
	    {"Frost Vaults", -2, 0, {1, 6, 128}},
	};
	for (const auto& room : rooms)
	{
		Enter(room.map, room.x, room.y);
		EXPECT_EQ(LineTypes(), room.types) << room.map << " (" << room.x << ", " << room.y << ")";
	}
}

TEST_F(KRVCampaignGL, TheOverworldIceWorldsLanternRoomAndTheHutAreSafeAndNoOtherRoom)
{
	const struct
	{
		const char* map;
		int x, y;
		bool safe;
	} rooms[] = {
	    {"Overworld Map", 0, 0, true}, {"Overworld Map", 1, 0, true}, {"Ice World", 0, 0, false},
	    {"Ice World", 1, 0, false},    {"Ice World", 2, 0, true},     {"Ice World", 3, 0, false},
	    {"Town Interiors", 0, 0, true}, {"Speedrun Maps", 0, 0, false}, {"Speedrun Maps", 1, 0, false},
	    {"Speedrun Maps", 3, 0, false},
	};
	for (const auto& room : rooms)
	{
		Enter(room.map, room.x, room.y);
		EXPECT_EQ(player->safeSpace, room.safe) << room.map << " (" << room.x << ", " << room.y << ")";
	}
}

TEST_F(KRVCampaignGL, EveryNameTheCampaignGivesIsABuiltFile)
{
	std::vector<std::string> names;
	for (const NDefFileNode& palette : halcyra->campaignPalettes)
		for (const char* key : {"Src", "Collision", "Custom", "Animation"})
			names.push_back(Key(palette, key));
	for (const NDefFileNode& map : halcyra->campaignMaps)
	{
		names.push_back(Key(map, "Src"));
		const NDefFileNode& metadata = map.GetChildByName(NHashedString("Metadata"));
		names.push_back("KRV_" + Key(metadata.GetChildByName(NHashedString("BGMusic")), "Name"));
	}
	NDefFile minimaps;
	minimaps.LoadCooked("Minimaps.ndd");
	for (const NDefFileNode& minimap : minimaps.Root.GetChildByName(NHashedString("Minimaps")).Children)
		for (const char* key : {"Base", "Overlay"})
			names.push_back(Key(minimap, key));
	for (const char* map : MAPS)
	{
		halcyra->LoadMap(map);
		for (const auto& [room, ids] : Rooms())
			for (uint32_t id : ids)
			{
				const std::string file = "KRV_EntInst_" + Hex(id) + ".ndd";
				names.push_back(file);
				NDefFile instance;
				instance.LoadCooked(file.c_str());
				const NDefFileNode& sprite = instance.Root.GetChildByName(NHashedString("Sprite"));
				if (!sprite.isDummy)
					names.push_back(Key(sprite, "Sheet"));
			}
	}
	for (const std::string& name : names)
		EXPECT_TRUE(!name.empty() && Readable(name)) << "'" << name << "'";
}

TEST_F(KRVCampaignGL, EachInstanceIdAppearsOnceAsItsOwnGUIDAndTableIdsOnlyOnItemLocations)
{
	const std::set<uint32_t> tableIds = TableIds();
	std::map<uint32_t, std::string> seen;
	for (const char* map : MAPS)
	{
		halcyra->LoadMap(map);
		for (const auto& [room, ids] : Rooms())
			for (uint32_t id : ids)
			{
				const std::string where = std::string(map) + " (" + std::to_string(room.first) + ", " +
				                          std::to_string(room.second) + ")";
				EXPECT_TRUE(seen.emplace(id, where).second) << Hex(id) << " in " << where << " and " << seen[id];
				NDefFile instance;
				instance.LoadCooked(("KRV_EntInst_" + Hex(id) + ".ndd").c_str());
				EXPECT_EQ(Key(instance.Root.GetChildByName(NHashedString("GUID")), "GUID"), Hex(id));
				const bool ours = id >> 28 == 9;
				EXPECT_NE(ours, tableIds.count(id) == 1) << Hex(id) << " in " << where;
				const bool randomized = !instance.Root.GetChildByName(NHashedString("Randomizer")).isDummy;
				EXPECT_EQ(randomized, !ours) << Hex(id) << ": only item locations carry a Randomizer node";
				if (ours)
				{
					EXPECT_EQ((id >> 24) & 0xF, MAP_DIGITS.at(map)) << Hex(id);
				}
			}
	}
}

// The sample campaign shows each kind of game object at least once, in a room as the game builds it.
TEST_F(KRVCampaignGL, EveryKindOfGameObjectHasAnInstanceInTheRooms)
{
	const struct
	{
		const char* kind;
		bool (*is)(NEntity*);
	} kinds[] = {
	    {"door", [](NEntity* e) { return e->GetComponent<DoorComponent>() != nullptr; }},
	    {"teleport", [](NEntity* e) { return e->GetComponent<TeleportComponent>() != nullptr; }},
	    {"powerup pickup", [](NEntity* e) { return e->GetComponent<PowerupComponent>() != nullptr; }},
	    {"hidden", [](NEntity* e) { return e->GetComponent<HiddenComponent>() != nullptr; }},
	    {"pop-in", [](NEntity* e) { return e->GetComponent<PopComponent>() != nullptr; }},
	    {"debug start", [](NEntity* e) { return e->GetComponent<DebugStartComponent>() != nullptr; }},
	    {"generic actor", [](NEntity* e) { return dynamic_cast<HalcEntity*>(e) != nullptr; }},
	    {"bullet emitter", [](NEntity* e) { return e->GetComponent<BulletComponent>() != nullptr; }},
	    {"NPC", [](NEntity* e) { return e->GetComponent<NPCComponent>() != nullptr; }},
	    {"group value", [](NEntity* e) { return e->GetComponent<GroupComponent>() != nullptr; }},
	    {"dialog provider", [](NEntity* e) { return e->GetComponent<NDialogProviderComponent>() != nullptr; }},
	};
	std::map<std::string, std::set<uint32_t>> found;
	for (const char* map : MAPS)
	{
		halcyra->LoadMap(map);
		for (const auto& [room, ids] : Rooms())
		{
			Enter(map, room.first, room.second);
			for (uint32_t id : ids)
			{
				NDefFile instance;
				instance.LoadCooked(("KRV_EntInst_" + Hex(id) + ".ndd").c_str());
				if (RunsAction(instance.Root, "caffeinate"))
					found["speed boost"].insert(id);
				NEntity* entity = RoomInstance(id);
				for (const auto& kind : kinds)
					if (entity != nullptr && kind.is(entity))
						found[kind.kind].insert(id);
			}
		}
	}
	for (const auto& kind : kinds)
		EXPECT_FALSE(found[kind.kind].empty()) << "no " << kind.kind;
	EXPECT_FALSE(found["speed boost"].empty()) << "no speed boost";
	// The few that only one instance shows.
	EXPECT_EQ(found["pop-in"], std::set<uint32_t>{0x93000003});
	EXPECT_EQ(found["bullet emitter"], std::set<uint32_t>{0x92000007});
	EXPECT_EQ(found["speed boost"], std::set<uint32_t>{0x9200000a});
	EXPECT_EQ(found["group value"], (std::set<uint32_t>{0x92000002, 0x93000005}));
}

// The lines and choices of every dialog tree, the instances' names for the "loc" variables and the
// minimaps' titles are strings of the tables: no not-found text reaches the screen. Every printf
// format a line's variable brings, and the play time's formats, pass the dialog's format guard.
TEST_F(KRVCampaignGL, EveryStringTheContentNamesIsInTheTablesAndEveryFormatPassesTheGuard)
{
	NLocMgr* strings = NLocMgr::GetInstance();
	std::vector<std::string> trees = {"Status.ndd", "StatusSpeedrun.ndd", "StatusFullMap.ndd"};
	for (const char* map : MAPS)
	{
		halcyra->LoadMap(map);
		for (const auto& [room, ids] : Rooms())
			for (uint32_t id : ids)
				trees.push_back("KRV_EntInst_" + Hex(id) + ".ndd");
	}
	int lines = 0;
	for (const std::string& tree : trees)
	{
		NDefFile file;
		file.LoadCooked(tree.c_str());
		std::map<std::string, std::string> proxy;
		std::vector<NDefFileNode> locs;
		Collect(file.Root, "Loc", locs);
		for (const NDefFileNode& loc : locs)
		{
			proxy[Key(loc, "Key")] = Key(loc, "Section");
			bool inLanguage = false;
			EXPECT_TRUE(strings->HasString(NHashedString("KRV_Strings"), NHashedString(Key(loc, "Section").c_str()),
			                               NHashedString(Key(loc, "Key").c_str()), inLanguage))
			    << tree << ": Loc " << Key(loc, "Key");
		}
		std::vector<NDefFileNode> texts;
		Collect(file.Root, "Dialog", texts);
		Collect(file.Root, "Option", texts);
		for (const NDefFileNode& node : texts)
		{
			if (NHashedString(Key(node, "NoLoc").c_str()) == NHashedString("True"))
				continue;
			const std::string fileName = Key(node, "File").empty() ? "KRV_Strings" : Key(node, "File");
			const NHashedString at[] = {NHashedString(fileName.c_str()), NHashedString(Key(node, "Section").c_str()),
			                            NHashedString(Key(node, "Text").c_str())};
			bool inLanguage = false;
			ASSERT_TRUE(strings->HasString(at[0], at[1], at[2], inLanguage))
			    << tree << ": " << fileName << " [" << Key(node, "Section") << "] " << Key(node, "Text");
			++lines;
			for (const auto& [name, format] : Variables(strings->GetString(at[0], at[1], at[2]).GetText()))
			{
				if (format == "loc")
				{
					EXPECT_TRUE(proxy.count(name) == 1 &&
					            strings->HasString(NHashedString("KRV_Strings"), NHashedString(proxy[name].c_str()),
					                               NHashedString(name.c_str()), inLanguage))
					    << tree << ": [" << name << ":loc]";
				}
				else if (!format.empty() && format != "roman" && format != "time")
				{
					EXPECT_TRUE(DialogNumberFormat::Accepts(format.c_str(), false) ||
					            DialogNumberFormat::Accepts(format.c_str(), true))
					    << tree << ": [" << name << ":" << format << "]";
				}
			}
		}
	}
	EXPECT_GT(lines, 10) << "the keeper's and the status screens' lines";
	for (const char* part : {"Hours", "Minutes", "Seconds"})
	{
		const NString format = strings->GetString(NHashedString("General"), NHashedString("DialogHints"),
		                                          NHashedString(part));
		EXPECT_TRUE(DialogNumberFormat::Accepts(format.GetText(), false)) << part << ": " << format.GetText();
	}
	NDefFile minimaps;
	minimaps.LoadCooked("Minimaps.ndd");
	for (const NDefFileNode& collection :
	     minimaps.Root.GetChildByName(NHashedString("Collections")).GetAllChildrenByName(NHashedString("Collection")))
	{
		bool inLanguage = false;
		EXPECT_TRUE(strings->HasString(NHashedString(Key(collection, "LocFile").c_str()),
		                               NHashedString(Key(collection, "LocSection").c_str()),
		                               NHashedString(Key(collection, "LocKey").c_str()), inLanguage))
		    << Key(collection, "ID");
	}
}

// Every teleport of the rooms names a map of the campaign, a room that map has, and an arrival that
// stands in that room under its name.
TEST_F(KRVCampaignGL, EveryTeleportLeadsToAnArrivalInARoomOfACampaignMap)
{
	std::set<std::string> maps(std::begin(MAPS), std::end(MAPS));
	std::map<std::string, std::map<std::pair<int, int>, std::set<std::string>>> names;
	std::vector<std::pair<std::string, NDefFileNode>> teleports;
	for (const char* map : MAPS)
	{
		halcyra->LoadMap(map);
		for (const auto& [room, ids] : Rooms())
		{
			std::set<std::string>& here = names[map][room];
			for (uint32_t id : ids)
			{
				NDefFile instance;
				instance.LoadCooked(("KRV_EntInst_" + Hex(id) + ".ndd").c_str());
				here.insert(Key(instance.Root.GetChildByName(NHashedString("Name")), "Name"));
				for (const NDefFileNode& teleport : instance.Root.GetAllChildrenByName(NHashedString("Teleport")))
					teleports.emplace_back(std::string(map) + " " + Hex(id), teleport);
			}
		}
	}
	EXPECT_EQ(teleports.size(), 13u) << "the stone, the keeper, the hut's two doors, the crystal, the hall's two doors, "
	                                    "the course door, the finish and the vaults' two doors and two stairs";
	for (const auto& [from, teleport] : teleports)
	{
		const std::string map = Key(teleport, "Map");
		const std::pair<int, int> room{std::atoi(Key(teleport, "MapX").c_str()),
		                               std::atoi(Key(teleport, "MapY").c_str())};
		ASSERT_EQ(maps.count(map), 1u) << from << ": map '" << map << "'";
		ASSERT_EQ(names[map].count(room), 1u) << from << ": room " << room.first << "," << room.second;
		EXPECT_EQ(names[map][room].count(Key(teleport, "Entity")), 1u)
		    << from << ": '" << Key(teleport, "Entity") << "' in " << map;
	}
}

TEST_F(KRVCampaignGL, EveryCellLiesInsideItsSheetAndEveryRegionLayerStaysDrawable)
{
	for (const char* map : MAPS)
	{
		halcyra->LoadMap(map);
		const HalcyraWorld& world = halcyra->world;
		for (const PerPaletteDatum& sheet : world.sheets)
			EXPECT_TRUE(sheet.InAtlas()) << map << ": a sheet left out of the atlas";
		std::map<std::pair<int, int>, int> drawn[2];
		for (const auto& [place, ids] : Rooms())
		{
			const HalcyraRoom& room = world.RoomAt(place.first, place.second);
			for (int layer = 0; layer < 2; ++layer)
				for (int column = 0; column < HalcyraRoom::COLUMNS; ++column)
					for (int row = 0; row < HalcyraRoom::ROWS; ++row)
					{
						const HalcyraTile& tile = room.Cell(layer, column, row);
						if (tile.IsEmpty())
							continue;
						++drawn[layer][place];
						const std::string at = std::string(map) + " (" + std::to_string(place.first) + ", " +
						                       std::to_string(place.second) + ") cell " + std::to_string(column) +
						                       "," + std::to_string(row);
						ASSERT_LT(tile.sheet, (int)world.sheets.count) << at;
						const PerPaletteDatum& sheet = world.sheets[tile.sheet];
						if (tile.kind == HalcyraTile::KIND_ANIMATED)
							EXPECT_LT(tile.column, (int)sheet.animatedTiles.count) << at;
						else if (tile.kind == HalcyraTile::KIND_CUSTOM)
							EXPECT_LT(tile.column, (int)sheet.customTiles.count) << at;
						else
							EXPECT_TRUE(tile.column < sheet.collisionColumns && tile.row < sheet.collisionStride)
							    << at;
					}
		}
		for (const ScrollRegion& region : world.scrollRegions)
			for (int layer = 0; layer < 2; ++layer)
			{
				int total = 0;
				for (int x = region.left; x < region.right; ++x)
					for (int y = region.top; y < region.bottom; ++y)
						total += drawn[layer][{x, y}];
				EXPECT_LE(total, 16384) << map << " layer " << layer;
			}
	}
}

TEST_F(KRVCampaignGL, PicturesUseOnlyTheMappedColoursAndMagenta)
{
	const char* const pictures[] = {"OverworldTiles.bmp",   "IceTiles.bmp",       "InteriorTiles.bmp",
	                                "objects.bmp",          "iceworld_base.bmp",  "iceworld_overlay.bmp",
	                                "overworld_base.bmp",   "overworld_overlay.bmp", "towninteriors_base.bmp",
	                                "towninteriors_overlay.bmp", "NPC_Palettes.bmp", "CourseTiles.bmp",
	                                "course_objects.bmp", "vaults.bmp", "frostvaults_base.bmp",
	                                "frostvaults_overlay.bmp"};
	for (const char* picture : pictures)
	{
		std::string bmp;
		ASSERT_TRUE(Readable(picture, &bmp)) << picture;
		EXPECT_EQ(UnmappedIndices(bmp), std::set<int>{}) << picture;
	}
	// The one exception: the characters' sheet keeps pure red, green and blue for the colours each
	// character takes from its row of the palettes' picture; all else on it is mapped.
	std::string pal, sheet;
	ASSERT_TRUE(Readable("nes_palette_w_trans.pal", &pal));
	ASSERT_TRUE(Readable("npcsheet.bmp", &sheet));
	EXPECT_EQ(ColoursBeyond(sheet, MappedColours(pal)), (std::set<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF}));
}

TEST_F(KRVCampaignGL, TouchingTheGemCountsItAndItsSavedStateIsDead)
{
	Enter("Ice World", 0, 0);
	ASSERT_NE(RoomInstance(0x5c2877c3), nullptr);
	EXPECT_EQ(Counter("smcubes"), 0);
	EXPECT_EQ(Counter("smcubes_max"), 17);
	NSpatialComponent* spatial = player->spatialComp;
	spatial->DoSweptMove(NVec3(212, 120, 0), NVec3(212, 152, 0));

	EXPECT_EQ(Counter("smcubes"), 1);
	EXPECT_EQ(Counter("smcubes_total"), 1);
	halcyra->ClearDynamicEntities(false);
	const NDefFileNode& deletion =
	    NSerialResource::GetInstance()->GetSerialData(0x5c2877c3).GetChildByName(NHashedString("Delete"));
	EXPECT_EQ(Key(deletion, "Dead"), "true");
}

// The exits between the maps lead through the door transition's wipe onto their arrivals.
TEST_F(KRVCampaignGL, TheExitsBetweenTheMapsWipeOntoTheirArrivals)
{
	const struct
	{
		const char* map;
		int x;
		NVec3 from, to;
		const char* toMap;
		int toX;
		NVec3 arrival;
	} exits[] = {
	    {"Overworld Map", 1, NVec3(254, 108, 0), NVec3(258, 108, 0), "Ice World", 0, NVec3(24, 192, 0)},
	    {"Ice World", 0, NVec3(2, 192, 0), NVec3(-2, 192, 0), "Overworld Map", 1, NVec3(236, 108, 0)},
	};
	for (const auto& exit : exits)
	{
		Enter(exit.map, exit.x, 0);
		Step(exit.from, exit.to);
		EXPECT_TRUE(FinishDoorTransition()) << exit.map;

		EXPECT_EQ(halcyra->world.loadedMap, NString(exit.toMap));
		EXPECT_EQ(halcyra->world.currentRoomX, exit.toX) << exit.toMap;
		EXPECT_EQ(halcyra->world.currentRoomY, 0) << exit.toMap;
		EXPECT_EQ(Position().x, exit.arrival.x) << exit.toMap;
		EXPECT_NEAR(Position().y, exit.arrival.y, 0.05f) << exit.toMap << ": stood on the floor";
	}
}

// Each door, entered as the player's probe finds it and Enter frobs it, wipes onto its arrival, which
// becomes the checkpoint.
TEST_F(KRVCampaignGL, EachDoorWipesOntoItsArrivalAndCheckpointsThere)
{
	const struct
	{
		const char* map;
		int x;
		NVec3 at;
		const char* toMap;
		int toX;
		NVec3 arrival;
	} doors[] = {
	    {"Ice World", 2, NVec3(236, 192, 0), "Town Interiors", 0, NVec3(56, 192, 0)},
	    {"Town Interiors", 0, NVec3(32, 192, 0), "Ice World", 2, NVec3(236, 192, 0)},
	    {"Ice World", 3, NVec3(240, 192, 0), "Frost Vaults", 0, NVec3(136, 192, 0)},
	    {"Frost Vaults", 0, NVec3(120, 192, 0), "Ice World", 3, NVec3(224, 192, 0)},
	    {"Frost Vaults", 0, NVec3(40, 192, 0), "Overworld Map", 0, NVec3(108, 124, 0)},
	};
	DoorComponent* probe = player->GetComponent<DoorComponent>();
	ASSERT_NE(probe, nullptr);
	for (const auto& door : doors)
	{
		Enter(door.map, door.x, 0);
		Step(door.at, door.at);
		probe->Update();
		ASSERT_TRUE(probe->Frob()) << door.map << ": no door found at " << door.at.x;
		ASSERT_TRUE(FinishDoorTransition()) << door.map;

		EXPECT_EQ(halcyra->world.loadedMap, NString(door.toMap));
		EXPECT_EQ(halcyra->world.currentRoomX, door.toX) << door.toMap;
		EXPECT_EQ(Position().x, door.arrival.x) << door.toMap;
		EXPECT_NEAR(Position().y, door.arrival.y, 0.05f) << door.toMap;
		EXPECT_EQ(player->GetCheckpointMap(false), NHashedString(door.toMap));
		EXPECT_EQ(player->GetCheckpointRoom(false).x, door.toX) << door.toMap;
	}
}

// The overworld has no Up for doors: its stairs take the player down as it walks onto them.
TEST_F(KRVCampaignGL, WalkingOntoTheOverworldsStairsWipesIntoTheVaultsHub)
{
	Enter("Overworld Map", 0, 0);
	ASSERT_NE(RoomInstance(0x91000100), nullptr);
	player->spatialComp->DoSweptMove(NVec3(108, 140, 0), NVec3(108, 156, 0));
	ASSERT_NE(NSubroutineMgr::GetInstance()->GetSubroutine(NHashedString(DoorTransition::NAME)), nullptr);
	NSubroutineMgr::GetInstance()->FinishSubroutine(NHashedString(DoorTransition::NAME));

	EXPECT_EQ(halcyra->world.loadedMap, NString("Frost Vaults"));
	EXPECT_EQ(halcyra->world.currentRoomX, 0);
	EXPECT_EQ(Position().x, 64.0f);
	EXPECT_NEAR(Position().y, 192.0f, 0.05f) << "stood on the hub's floor";
}

// The keeper's talk, line by line, for a player with and without gems, ending on each choice: home
// through the wipe onto "FromIntro", or staying. Either way the keeper has greeted.
TEST_F(KRVCampaignGL, TheKeeperTalksOfTheGemsAndTheDoorsAndSendsThePlayerHomeOnlyWhenAsked)
{
	const struct
	{
		int gems;
		int choice;
		const char* gemLine;
		const char* answer;
		const char* endMap;
	} talks[] = {
	    {0, 0, "You carry no gems yet. Look above the ice.", "Safe travels.", "Overworld Map"},
	    {2, 1, "You carry 2 gem(s).", "Then keep warm, and come back when you are tired.", "Ice World"},
	};
	for (const auto& talk : talks)
	{
		SCOPED_TRACE(talk.gems);
		NDialogConsumerComponent* dialog = TalkToTheKeeper(talk.gems);
		ASSERT_TRUE(dialog != nullptr && dialog->IsDialogOpen());
		const std::string lines[] = {"I am Maren, keeper of this hollow. Welcome, traveller.", talk.gemLine,
		                             "The lantern keeps your place. The stone takes you home."};
		for (const std::string& line : lines)
		{
			EXPECT_EQ(std::string(dialog->text.GetText()), line);
			ASSERT_TRUE(dialog->CanAdvanceDialog());
			ASSERT_TRUE(dialog->AdvanceDialog());
			Frames(3);
		}
		// The control's name in place of the braces.
		const std::string doors = dialog->text.GetText();
		EXPECT_EQ(doors.rfind("Doors open with ", 0), 0u) << doors;
		EXPECT_EQ(doors.find_first_of("{}[]"), std::string::npos) << doors;
		EXPECT_GT(doors.size(), std::string("Doors open with . Mind the turret past the hut.").size()) << doors;
		ASSERT_TRUE(dialog->AdvanceDialog());
		Frames(3);

		EXPECT_EQ(std::string(dialog->text.GetText()), "Shall I send you home?");
		ASSERT_EQ(dialog->GetOptions().count, 2u);
		EXPECT_EQ(std::string(dialog->GetOptions()[0].text.GetText()), "Take me home");
		EXPECT_EQ(std::string(dialog->GetOptions()[1].text.GetText()), "Not yet");
		EXPECT_EQ(dialog->selectedOption, 0) << "home is the default";
		if (talk.choice == 1)
		{
			ASSERT_TRUE(dialog->MoveSelectedOption(1));
		}
		ASSERT_TRUE(dialog->AdvanceDialog());
		Frames(3);
		EXPECT_EQ(std::string(dialog->text.GetText()), talk.answer);
		EXPECT_EQ(halcyra->world.loadedMap, NString("Ice World")) << "home only once the talk closes";
		EXPECT_FALSE(dialog->AdvanceDialog()) << "the last line closes the talk";
		EXPECT_FALSE(dialog->IsDialogOpen());
		FinishDoorTransition();

		EXPECT_EQ(halcyra->world.loadedMap, NString(talk.endMap));
		if (talk.choice == 0)
		{
			EXPECT_EQ(Position().x, 60.0f) << "FromIntro";
			EXPECT_EQ(Position().y, 108.0f) << "FromIntro";
			halcyra->ClearDynamicEntities(false);
			const NDefFileNode& data =
			    NSerialResource::GetInstance()->GetSerialData(0x92000004).GetChildByName(NHashedString("Data"));
			bool greeted = false;
			for (const NDefFileNode& datum : data.GetAllChildrenByName(NHashedString("Datum")))
				greeted = greeted || (Key(datum, "Name") == "Greeted" && Key(datum, "Value") == "1");
			EXPECT_TRUE(greeted) << "the keeper's greeting kept with the room it left";
		}
		else
		{
			EXPECT_EQ(Datum(RoomInstance(0x92000004), "Greeted"), 1);
		}
	}
}

// The keeper's question as the player sees it in "Clean Frame", kept as keeper_dialog.bmp beside the
// roomshots: the box over the room's sky at the top (the player stands in the lower half), its white
// rim and its fill darker than the sky, the question's white text and the marker on the default
// choice.
TEST_F(KRVCampaignGL, TheKeepersQuestionShowsInTheBoxWithTheMarkerOnTheDefaultChoice)
{
	const NColor8 SKY(0x18, 0x28, 0x38, 255);
	auto white = [](const Picture& frame, int left, int top, int right, int bottom)
	{
		int count = 0;
		for (int y = top; y < bottom; ++y)
			for (int x = left; x < right; ++x)
			{
				const NColor8 c = frame.At(x, y);
				count += c.r > 160 && c.g > 160 && c.b > 160;
			}
		return count;
	};
	auto same = [](NColor8 a, NColor8 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
	Enter("Ice World", 2, 0);
	Frames(2);
	const Picture sky = TargetPicture(halcyra->cleanFrame);
	NDialogConsumerComponent* dialog = TalkToTheKeeper(0);
	ASSERT_TRUE(dialog != nullptr && dialog->IsDialogOpen());
	for (int line = 0; line < 4; ++line)
	{
		ASSERT_TRUE(dialog->AdvanceDialog());
		Frames(3);
	}
	ASSERT_EQ(dialog->GetOptions().count, 2u);
	Frames(2);
	const Picture frame = TargetPicture(halcyra->cleanFrame);
	ASSERT_EQ(frame.width, 256);
	ASSERT_EQ(frame.height, 224);
	NImage shot;
	ASSERT_TRUE(shot.init(frame.width, frame.height, 3, 24));
	for (int y = 0; y < frame.height; ++y)
		for (int x = 0; x < frame.width; ++x)
			shot.setPixel(x, y, frame.At(x, y));
	std::filesystem::create_directories(HALCYRA_ROOMSHOTS_DIR);
	EXPECT_TRUE(shot.saveBMP(HALCYRA_ROOMSHOTS_DIR "keeper_dialog.bmp"));

	// Before the talk the sky shows where the box's fill and rim come.
	for (const auto& [x, y] : {std::pair{24, 24}, std::pair{128, 24}, std::pair{17, 40}})
		EXPECT_TRUE(same(sky.At(x, y), SKY)) << x << "," << y;
	// The box lets a little of the room through.
	const auto dark = [](NColor8 c) { return c.r < 16 && c.g < 16 && c.b < 16; };
	EXPECT_TRUE(dark(frame.At(24, 24))) << "the box's black fill";
	EXPECT_TRUE(dark(frame.At(128, 24))) << "the box's black fill";
	EXPECT_GT(white(frame, 16, 40, 19, 41), 0) << "the box's white rim, one pixel inside its left edge";
	EXPECT_TRUE(same(frame.At(8, 40), SKY)) << "the sky left of the box";
	const int H = halcyra->GetDefaultInGameFont()->lineHeight;
	ASSERT_GT(H, 0);
	EXPECT_GT(white(frame, 32, 32, 200, 32 + H), 20) << "the question's text";
	const int row0 = 32 + 2 * H, row1 = 32 + 4 * H;
	const auto marked = [&](int row) { return white(frame, 28, row - 2, 38, row + H); };
	EXPECT_GT(marked(row0), marked(row1)) << "the marker on the default choice only";
	EXPECT_GT(white(frame, 40, row0, 200, row0 + H), 10) << "the first choice's text";
	EXPECT_GT(white(frame, 40, row1, 200, row1 + H), 10) << "the second choice's text";
}

// What the mask shows: the plank over the high walk's spikes, always there, is drawn only for its
// wearer; the hut's chest is not there at all without it.
TEST_F(KRVCampaignGL, TheMaskDrawsThePlankAndBringsTheChest)
{
	for (bool mask : {false, true})
	{
		SCOPED_TRACE(mask);
		player->SetHasPowerup(0x40001, mask);
		Enter("Ice World", 3, 0);
		NEntity* plank = RoomInstance(0x92000008);
		ASSERT_NE(plank, nullptr);
		EXPECT_EQ(Drawn(plank), mask);
		Enter("Town Interiors", 0, 0);
		// Deletions of the build take effect with the next frame.
		Frames(1);
		NEntity* chest = RoomInstance(0x93000004);
		EXPECT_EQ(chest != nullptr, mask);
		if (chest)
		{
			EXPECT_TRUE(Drawn(chest));
		}
	}
}

// The hut's pop block: unseen and passable from above and the side, struck from below it shows,
// throws out coins and stays solid as the step up. The hut's lamp is lit once the lantern outside
// was, through the group "Lanterns".
TEST_F(KRVCampaignGL, TheHutsBlockPopsFromBelowAndItsLampTakesTheLanternsLight)
{
	Enter("Town Interiors", 0, 0);
	NEntity* block = RoomInstance(0x93000003);
	NEntity* lamp = RoomInstance(0x93000005);
	ASSERT_TRUE(block != nullptr && lamp != nullptr);
	EXPECT_FALSE(Drawn(block));
	EXPECT_EQ(lamp->GetComponent<NAnimComponent>()->currentSequence, NHashedString("Unlit"));
	NSpatialComponent* spatial = player->spatialComp;
	// Through it sideways at its height (x 152 to 168, y 152 to 168).
	spatial->DoSweptMove(NVec3(130, 160, 0), NVec3(190, 160, 0));
	EXPECT_EQ(Position().x, 190.0f);
	EXPECT_FALSE(Drawn(block));
	// Coins rise: theirs is the one sequence "Rise".
	const auto coins = [&]
	{
		int count = 0;
		for (NEntity* entity : halcyra->dynamicEntities)
			if (NAnimComponent* anim = entity->GetComponent<NAnimComponent>())
				count += anim->currentSequence == NHashedString("Rise");
		return count;
	};
	EXPECT_EQ(coins(), 0);
	// The head (8 above the player's centre) up into its underside at y 168.
	spatial->DoSweptMove(NVec3(160, 190, 0), NVec3(160, 170, 0));
	EXPECT_GT(Position().y, 175.0f) << "stopped under the block";
	EXPECT_TRUE(Drawn(block));
	EXPECT_EQ(coins(), 3) << "a spawn's three";
	// Now a step: landing on its top at y 152.
	spatial->DoSweptMove(NVec3(160, 120, 0), NVec3(160, 150, 0));
	EXPECT_LT(Position().y, 145.0f) << "stood on the block";

	Enter("Ice World", 2, 0);
	spatial->DoSweptMove(NVec3(40, 192, 0), NVec3(62, 192, 0));
	Enter("Town Interiors", 0, 0);
	lamp = RoomInstance(0x93000005);
	ASSERT_NE(lamp, nullptr);
	EXPECT_EQ(Datum(lamp, "Lit"), 1);
	EXPECT_EQ(lamp->GetComponent<NAnimComponent>()->currentSequence, NHashedString("Lit"));
}

TEST_F(KRVCampaignGL, StandingInTheLanternCheckpointsAndSavesOnlyOnce)
{
	Enter("Ice World", 2, 0);
	NEntity* lantern = RoomInstance(0x92000002);
	ASSERT_NE(lantern, nullptr);
	AutosaveWrites saves(QuintarraFolder() + "Saves/");
	NSpatialComponent* spatial = player->spatialComp;
	spatial->DoSweptMove(NVec3(40, 192, 0), NVec3(62, 192, 0));
	EXPECT_EQ(Datum(lantern, "Lit"), 1);
	EXPECT_EQ(player->GetCheckpointRoom(false).x, 2);
	const int first = saves.Count();
	// Each step ends inside the lantern again, as the steps of a player standing or pacing in it.
	for (int step = 0; step < 8; ++step)
		spatial->DoSweptMove(NVec3(step % 2 ? 40.0f : 88.0f, 192, 0), NVec3(62, 192, 0));
	EXPECT_EQ(first, 1) << "the first touch checkpoints";
	EXPECT_EQ(saves.Count(), 0) << "standing on in the lit lantern";
}

// A sprite is a unit quad placed by its entity's world matrix and drawn through the entity's camera:
// without the camera it fills the middle of the screen, without the scale it is one pixel.
TEST_F(KRVCampaignGL, EverySpriteDrawsThroughTheRoomCameraAtItsFramesSize)
{
	auto check = [](NEntity* entity, const std::string& what)
	{
		if (entity->GetComponent<NSpriteComponent>() == nullptr)
			return;
		NCameraComponent* camera = entity->GetComponent<NCameraComponent>();
		EXPECT_TRUE(camera != nullptr && camera->camera != nullptr) << what;
		NAnimComponent* anim = entity->GetComponent<NAnimComponent>();
		NSpatialComponent* spatial = entity->GetComponent<NSpatialComponent>();
		ASSERT_TRUE(anim != nullptr && spatial != nullptr) << what;
		// The frame's size comes in fractions of its sheet.
		const NVec2 frame = anim->GetSeqDims();
		const NVec2 sheet = entity->GetComponent<NSpriteComponent>()->GetTextureDimensions();
		EXPECT_EQ(spatial->currentState.scale.x, frame.x * sheet.x) << what;
		EXPECT_EQ(spatial->currentState.scale.y, frame.y * sheet.y) << what;
	};
	const std::pair<const char*, int> rooms[] = {{"Overworld Map", 0}, {"Overworld Map", 1}, {"Ice World", 0},
	                                             {"Ice World", 1},     {"Ice World", 2},     {"Ice World", 3},
	                                             {"Town Interiors", 0}, {"Speedrun Maps", 0}, {"Speedrun Maps", 1},
	                                             {"Speedrun Maps", 3}};
	for (const auto& [map, x] : rooms)
	{
		Enter(map, x, 0);
		for (NEntity* entity : halcyra->dynamicEntities)
			check(entity, std::string(map) + " " + std::to_string(x));
	}
	for (const char* effect : {"Landing.ndd", "Splash.ndd", "Bubble.ndd", "Coin.ndd"})
	{
		HalcEntity* built = NEntityFactory::BuildEntity<HalcEntity>(NHashedString(effect), NHandle());
		ASSERT_NE(built, nullptr) << effect;
		check(built, effect);
		halcyra->dynamicEntities.push(built);
	}
}
