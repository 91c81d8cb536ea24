#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <memory>
#include <string>
#include <vector>

#include "DefinitionXml.h"
#include "GenericData.h"
#include "MinimapComponent.h"
#include "NDataComponent.h"
#include "NDefFile.h"
#include "NDefMgr.h"
#include "NEntity.h"
#include "NGUIDComponent.h"
#include "NImage.h"
#include "NLogicCore.h"
#include "NSerialResource.h"
#include "NSpatialComponent.h"
#include "PlayerMinimapFixture.h"
#include "PlayerStepGL.h"
#include "TestValues.h"
#include "TextureReadback.h"
#include "TypedRooms.h"

using namespace TypedRooms;

// The player of the started game discovering the rooms of PlayerRoomsGL's map with the minimap
// "Rooms" of tests/halcyra/minimap/definitions current: a floor in every room, rooms (0, 0) and
// (1, 0) one region, and the gem instances of those definitions (prefix "GEM_"): 1 (one gem) in
// room 0, 2 (three gems) and 3 (a sign post) in room 1, 4 (two gems) in room 2.

namespace
{
const NHashedString ROOMS("Rooms");
const NColor8 GRASS(0, 160, 0, 255);

class MinimapDiscoveryGL : public PlayerStepGL
{
protected:
	void SetUp() override
	{
		PlayerStepGL::SetUp();
		UseMinimapDefinitions("TestMinimaps.ndd");
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_TEST_MINIMAP_DEFINITIONS);
		WritePicture("rooms_base.bmp", GRASS);
		WritePicture("rooms_overlay.bmp", NColor8(0, 0, 0, 255));
		halcyra->campaignPrefix = "GEM_";
		HalcyraWorld& world = halcyra->world;
		world.minimapName = "Rooms";
		world.scrollRegions[0].right = 2;
		world.scrollRegions.erase(1, 1);
		world.rooms[0][0].entityIds.push(1);
		world.rooms[1][0].entityIds.push(2);
		world.rooms[1][0].entityIds.push(3);
		world.rooms[2][0].entityIds.push(4);
		minimap = player->GetComponent<MinimapComponent>();
		ASSERT_NE(minimap, nullptr);
	}

	void TearDown() override
	{
		ForgetLiveGems();
		NStreamMgr::GetInstance()->RemoveSourceFolder(HALCYRA_TEST_MINIMAP_DEFINITIONS);
		NDefMgr::GetInstance()->Clear();
		PlayerStepGL::TearDown();
	}

	void Furnish(HalcyraRoom& room, int) override { FillRow(room, 20, TILE_SOLID); }

	void WritePicture(const char* name, NColor8 colour)
	{
		NImage picture;
		picture.init(36, 18, 4, -1);
		for (int y = 0; y < 18; ++y)
			for (int x = 0; x < 36; ++x)
				picture.setPixel(x, y, colour);
		ASSERT_TRUE(picture.saveBMP(folder->Path(name).c_str()));
	}

	// The records of the current minimap as "x,y collected/total", x then y.
	std::string Records() const
	{
		std::string text;
		const auto* rooms = minimap->discoveredRooms.find(ROOMS);
		for (auto* column = rooms ? rooms->entry.value.first() : nullptr; column; column = column->next())
			for (auto* room = column->entry.value.first(); room; room = room->next())
				text += (text.empty() ? "" : " ") + std::to_string(column->entry.key) + "," +
				        std::to_string(room->entry.key) + " " + std::to_string(room->entry.value.collected) +
				        "/" + std::to_string(room->entry.value.total);
		return text;
	}
	std::string Indicators() const
	{
		return std::to_string(minimap->roomGemsCollected) + "/" + std::to_string(minimap->roomGemsTotal);
	}

	// The texel at the centre of room (x, 0)'s cell: the marker's middle while gems are left.
	NColor8 CellCentre(int x) const
	{
		const std::vector<uint8_t> texels = ReadRGBA(minimap->minimapTexture, 256, 256);
		const uint8_t* t = &texels[((size_t)9 * 256 + 6 * x + 9) * 4];
		return NColor8(t[0], t[1], t[2], t[3]);
	}
	bool Marked(int x) const { return !(CellCentre(x) == GRASS) && !(CellCentre(x) == NColor8(0, 0, 0, 255)); }

	// Walks with the key held until the player is past x (or before it, leftwards).
	void WalkTo(KeySym key, float x)
	{
		keys.PressKey(key);
		for (int step = 0; step < 600; ++step)
		{
			const float at = Position().x;
			if (key == XK_Right ? at > x : at < x)
				break;
			Steps(1);
		}
		keys.ReleaseKey(key);
		Steps(2);
	}

	// The room's player placed for the next game step, without a compilation.
	void PlaceAt(float x, float y)
	{
		player->spatialComp->currentState.position = NVec3(x, y, 0.0f);
		player->spatialComp->previousState.position = NVec3(x, y, 0.0f);
	}

	static void SaveState(unsigned int guid, const char* xml)
	{
		NSerialResource::GetInstance()->SetSerialData(guid, DefinitionXml(xml));
	}

	NEntity* LiveGem(unsigned int guid, const GenericData& value)
	{
		entities.push_back(std::make_unique<NEntity>());
		NEntity* entity = entities.back().get();
		entity->AddComponent<NGUIDComponent>()->SetGUID(guid);
		entity->AddComponent<NDataComponent>()->variables[NHashedString("MapHelperInvalidated")] = value;
		halcyra->dynamicEntities.push(entity);
		return entity;
	}

	// The game's list lets go of the test's entities, which the test deletes.
	void ForgetLiveGems()
	{
		for (const auto& entity : entities)
			for (unsigned int i = halcyra->dynamicEntities.count; i > 0; --i)
				if (halcyra->dynamicEntities[i - 1] == entity.get())
					halcyra->dynamicEntities.erase(i - 1, 1);
		entities.clear();
	}

	MinimapComponent* minimap = nullptr;
	std::vector<std::unique_ptr<NEntity>> entities;
};

} // namespace

TEST_F(MinimapDiscoveryGL, WalkingThroughARegionRecordsEachRoomOnceAndACompilationRecounts)
{
	StandAt(0, 200.0f, 150.0f);
	ASSERT_EQ(minimap->currentMinimap, ROOMS);
	EXPECT_EQ(Records(), "0,0 0/1");
	EXPECT_EQ(Indicators(), "0/1");
	EXPECT_TRUE(Marked(0));

	// Taken between recounts: nothing shows it while the player walks inside the region.
	SaveState(1, "<Saved><Delete Dead=\"true\"/></Saved>");
	WalkTo(XK_Right, 300.0f);
	EXPECT_EQ(halcyra->world.currentRoomX, 0) << "no room compilation inside the region";
	EXPECT_EQ(Records(), "0,0 0/1 1,0 0/3");
	EXPECT_EQ(Indicators(), "0/3");
	WalkTo(XK_Left, 200.0f);
	EXPECT_EQ(Records(), "0,0 0/1 1,0 0/3") << "a recorded room is not recounted";
	EXPECT_EQ(Indicators(), "0/1");
	EXPECT_TRUE(Marked(0));

	// Entered again through a compilation, the room is counted afresh and its marker goes.
	Enter(2);
	Steps(1);
	EXPECT_EQ(Records(), "0,0 0/1 1,0 0/3 2,0 0/2");
	Enter(0);
	player->spatialComp->currentState.position = player->spatialComp->previousState.position =
	    NVec3(100.0f, 150.0f, 0.0f);
	Steps(1);
	EXPECT_EQ(Records(), "0,0 1/1 1,0 0/3 2,0 0/2");
	EXPECT_EQ(Indicators(), "1/1");
	EXPECT_FALSE(Marked(0));
	EXPECT_TRUE(Marked(1)) << "the other cells stay as painted";
}

TEST_F(MinimapDiscoveryGL, APlayerOnTheAreasFarEdgeBelongsToItsLastRoom)
{
	Enter(0);
	const struct
	{
		float x;
		float y;
		const char* records;
	} cases[] = {
	    {512.0f, 224.0f, "1,0 0/3"},
	    {-40.0f, -300.0f, "0,0 0/1"},
	    {NAN, 100.0f, ""},
	    {100.0f, INFINITY, ""},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
		minimap->discoveredRooms.clear();
		PlaceAt(c.x, c.y);
		minimap->TouchRoom(true, false, NVec2());
		EXPECT_EQ(Records(), c.records);
	}
}

// Gem 2 stands for three gems; what the save and the live entity say of it.
TEST_F(MinimapDiscoveryGL, AGemsSavedAndLiveStateSayHowManyOfItAreTaken)
{
	const struct
	{
		const char* what;
		const char* saved;
		bool live;
		GenericData value;
		const char* counts;
	} cases[] = {
	    {"nothing said", nullptr, false, IntValue(0), "0/3"},
	    {"removed", "<Saved><Delete Dead=\"true\"/></Saved>", false, IntValue(0), "3/3"},
	    {"a saved count past the gem's", "<Saved><Data><Datum Name=\"MapHelperInvalidated\" Type=\"int\" "
	                                     "Value=\"5\"/></Data></Saved>",
	     false, IntValue(0), "3/3"},
	    {"a saved true", "<Saved><Data><Datum Name=\"MapHelperInvalidated\" Type=\"bool\" Value=\"true\"/></Data>"
	                     "</Saved>",
	     false, IntValue(0), "1/3"},
	    {"removed after a saved count", "<Saved><Data><Datum Name=\"MapHelperInvalidated\" Type=\"int\" "
	                                    "Value=\"1\"/></Data><Delete Dead=\"true\"/></Saved>",
	     false, IntValue(0), "4/3"},
	    {"a live count past the gem's", nullptr, true, IntValue(5), "5/3"},
	    {"a live false over a saved removal", "<Saved><Delete Dead=\"true\"/></Saved>", true, BoolValue(false), "0/3"},
	};
	Enter(0);
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		NSerialResource::GetInstance()->Clear();
		if (c.saved)
			SaveState(2, c.saved);
		ForgetLiveGems();
		if (c.live)
			LiveGem(2, c.value);
		PlaceAt(300.0f, 100.0f);
		minimap->TouchRoom(true, false, NVec2());
		EXPECT_EQ(Indicators(), c.counts);
	}
}

TEST_F(MinimapDiscoveryGL, TouchMapRecountsAndRepaintsThePlayersRoomOrTheStoredOne)
{
	Enter(0);
	PlaceAt(100.0f, 100.0f);
	Steps(1);
	EXPECT_TRUE(Marked(0));
	SaveState(1, "<Saved><Delete Dead=\"true\"/></Saved>");
	entities.push_back(std::make_unique<NEntity>());
	NEntity* script = entities.back().get();
	script->AddComponent<NSpatialComponent>()->currentState.position = NVec3(400.0f, 100.0f, 0.0f);
	NLogicCore::Action(NString("touchmap Player"), script->GetHandle(), NHandle());
	EXPECT_EQ(Records(), "0,0 1/1");
	EXPECT_FALSE(Marked(0)) << "the player's room, repainted";

	SaveState(2, "<Saved><Delete Dead=\"true\"/></Saved>");
	NLogicCore::Action(NString("mapfixprep Player"), script->GetHandle(), NHandle());
	NLogicCore::Action(NString("touchmap Player"), script->GetHandle(), NHandle());
	EXPECT_EQ(Records(), "0,0 1/1 1,0 3/3") << "the stored place's room";
	EXPECT_EQ(Describe(CellCentre(1)), Describe(GRASS));
}

// A definition name longer than a name keeps would be cut into the name of another file: here one
// that every instance 1 to 9's name starts with, held by the definition cache.
TEST_F(MinimapDiscoveryGL, ADefinitionNameTooLongToKeepCountsNoGems)
{
	const std::string prefix = std::string(241, 'A');
	const std::string cut = prefix + "EntInst_000000";
	ASSERT_EQ(cut.size(), 255u);
	NDefFile impostor;
	NDefFileNode& helper = impostor.Root.AddChild();
	helper.Name = NHashedString("MapHelper");
	helper.Pairs.insert(NString("gem"), NHashedString("Name"));
	helper.Pairs.insert(NString("7"), NHashedString("Count"));
	NDefMgr::GetInstance()->DefMap.insert(impostor, NHashedString(cut.c_str()));
	halcyra->campaignPrefix = prefix.c_str();
	Enter(0);
	PlaceAt(100.0f, 100.0f);
	minimap->TouchRoom(true, false, NVec2());
	EXPECT_EQ(Indicators(), "0/0");
}
