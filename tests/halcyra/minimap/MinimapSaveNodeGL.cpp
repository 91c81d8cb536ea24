/*
 * Checks that the minimap's records survive in the player's save and that nodes below version 2
 * are migrated. CollateSerialData writes the records into a node and ApplyDefinitionData merges
 * them back, called directly or by way of SaveAndReload's checkpoint and reload. The migration
 * depends on three things set before ApplyDefinitionData: the gem's saved data in NSerialResource,
 * its definition in NDefMgr and savedVersion. When the gem counts as taken, room (0, 0) of Ice
 * World becomes 1/1, which IceWorldOrigin reads out.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DefinitionXml.h"
#include "MinimapComponent.h"
#include "NDefFile.h"
#include "NDefMgr.h"
#include "NEntityFactory.h"
#include "NSerialResource.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "Player.h"
#include "PlayerMinimapFixture.h"

// The minimap's records in the player's save node: written by real checkpoints, read back through
// the game's reload, and the migration of saves older than the records.

namespace
{
// The same number in hexadecimal is part of the definition name in UseGemDefinition, so the two
// have to change together.
const unsigned int GEM = 0x5c2877c3;
const unsigned int OTHER_GEM = 0xabc;
const NHashedString ICE_WORLD("Ice World");

// A node with its keys in alphabetical order and its children, for comparing whole trees.
std::string Describe(const NDefFileNode& node)
{
	std::string text = node.Name.getString();
	// The map sorts the keys, so the text does not depend on the order in which Pairs holds them.
	// Children keep their own order, which lets the tests check the order of rooms.
	std::map<std::string, std::string> keys;
	for (auto* pair = node.Pairs.first(); pair; pair = pair->next())
		keys[pair->entry.key.getString()] = pair->entry.value.GetText();
	for (const auto& [key, value] : keys)
		text += " " + key + "=" + value;
	if (node.Children.count == 0)
		return text;
	text += " [";
	for (const NDefFileNode& child : node.Children)
		text += (text.back() == '[' ? "" : "; ") + Describe(child);
	return text + "]";
}

class MinimapSaveNodeGL : public PlayerMinimapFixture
{
protected:
	void TearDown() override
	{
		// The definition manager is shared between tests, so a definition put in by
		// UseGemDefinition has to go before the next one runs.
		NDefMgr::GetInstance()->Clear();
		HalcyraGameFixture::TearDown();
	}

	std::string Collated() const
	{
		NDefFileNode node;
		node.Name = minimap->GetSerialDataTag();
		minimap->CollateSerialData(node);
		return Describe(node);
	}

	// The save node, written by a checkpoint into the autosave and loaded again with the player.
	void SaveAndReload()
	{
		player->CheckpointWith(player->GetHandle(), false);
		// The checkpoint has to come first, as it writes these records. Emptying them and setting
		// a version no node here carries means that whatever is found after the reload was read
		// from the save.
		minimap->discoveredRooms.clear();
		minimap->savedVersion = -1;
		halcyra->EndGame(false);
	}

	// The definition the migration reads, in place of the shipped one.
	static void UseGemDefinition(const char* xml)
	{
		NDefFile file;
		// With null the definition is still found under its name but has no children, so it offers
		// the migration no identifiers.
		if (xml)
			file.Root.Children.push(DefinitionXml(xml));
		NDefMgr::GetInstance()->Clear();
		NDefMgr::GetInstance()->DefMap.insert(file, NHashedString("KRV_EntInst_5c2877c3.ndd"));
	}

	static void SaveDeletes(unsigned int guid, const char* xml)
	{
		NSerialResource::GetInstance()->SetSerialData(guid, DefinitionXml(xml));
	}

	// The record the migration gives the first room of Ice World, or "none".
	std::string IceWorldOrigin()
	{
		// Looks up each level with find, since indexing would add the missing minimap, column or
		// room and turn "none" into a record.
		const auto* rooms = minimap->discoveredRooms.find(ICE_WORLD);
		const auto* column = rooms ? rooms->entry.value.find(0) : nullptr;
		const auto* room = column ? column->entry.value.find(0) : nullptr;
		if (!room)
			return "none";
		return std::to_string(room->entry.value.collected) + "/" + std::to_string(room->entry.value.total);
	}

};

TEST_F(MinimapSaveNodeGL, EveryMinimapsRoomsAreWrittenInOrderAndComeBackWithTheSave)
{
	EXPECT_EQ(Collated(), "Minimap Version=2") << "nothing discovered";

	// Column 3 goes in before -1 and row 7 before -4, yet the rooms are expected sorted as signed
	// numbers, by X and then by Y.
	minimap->discoveredRooms[NHashedString("Caves")][3][-2] = MinimapCellDeets{0, 2};
	minimap->discoveredRooms[NHashedString("Caves")][-1][7] = MinimapCellDeets{1, 1};
	minimap->discoveredRooms[NHashedString("Caves")][-1][-4] = MinimapCellDeets{0, 0};
	// Indexing alone adds the minimap, with no rooms in it.
	minimap->discoveredRooms[NHashedString("Unvisited")];
	const std::string caves = "Discovered MapID=Caves [Room Gems_Coll=0 Gems_Total=0 X=-1 Y=-4; "
	                          "Room Gems_Coll=1 Gems_Total=1 X=-1 Y=7; Room Gems_Coll=0 Gems_Total=2 X=3 Y=-2]";
	const std::string unvisited = "Discovered MapID=Unvisited";
	const std::string written = Collated();
	// The two minimaps are searched for one at a time, so the test does not fix their order in the
	// node.
	EXPECT_NE(written.find(caves), std::string::npos) << written;
	EXPECT_NE(written.find(unvisited), std::string::npos) << "a minimap without rooms is kept: " << written;

	SaveAndReload();
	EXPECT_EQ(minimap->savedVersion, 2);
	EXPECT_EQ(Collated(), written) << "records of minimaps not visited since are written back";
}

TEST_F(MinimapSaveNodeGL, LoadedRoomsMergeIntoTheRecordsTheLaterEqualRoomWinning)
{
	minimap->discoveredRooms[NHashedString("Caves")][9][9] = MinimapCellDeets{2, 2};
	minimap->discoveredRooms[NHashedString("Caves")][1][1] = MinimapCellDeets{4, 4};
	// Room (1, 1) goes from 4/4 to 0/1 and then to 1/3, while (9, 9), which the node does not
	// mention, keeps 2/2. The room without X lands in column 0, and its unreadable total becomes
	// 0. "caves" finds the records of "Caves", so the case of the name does not matter.
	minimap->ApplyDefinitionData(DefinitionXml("<Minimap Version=\"2\">"
	                                           "<Discovered MapID=\"caves\">"
	                                           "<Room X=\"1\" Y=\"1\" Gems_Coll=\"0\" Gems_Total=\"1\"/>"
	                                           "<Room X=\"1\" Y=\"1\" Gems_Coll=\"1\" Gems_Total=\"3\"/>"
	                                           "<Room Y=\"5\" Gems_Total=\"junk\"/>"
	                                           "<Other X=\"8\" Y=\"8\"/>"
	                                           "</Discovered>"
	                                           "<Room X=\"7\" Y=\"7\"/>"
	                                           "</Minimap>"));
	const std::string written = Collated();
	EXPECT_NE(written.find("Discovered MapID=Caves [Room Gems_Coll=0 Gems_Total=0 X=0 Y=5; "
	                       "Room Gems_Coll=1 Gems_Total=3 X=1 Y=1; Room Gems_Coll=2 Gems_Total=2 X=9 Y=9]"),
	          std::string::npos)
	    << "missing keys read 0, other children are passed over, the name keeps its first spelling: " << written;
}

// The migration's saved data and definition, and which version the node says.
TEST_F(MinimapSaveNodeGL, NodesOlderThanVersionTwoMigrateTheFirstIceWorldGem)
{
	const std::string session = Text("%08x", halcyra->HACK_GetSessionGUID());
	const std::string halfDeadThisSession =
	    "<Delete HalfDead=\"true\"><SessionGUID SessionGUID=\"" + session + "\"/></Delete>";
	// A node without a version keeps the savedVersion set before it, and a result below 2 lets the
	// migration run. A Delete child decides only if its Dead or HalfDead is true, and the last
	// such child wins: in dead, half dead, Dead="false" the third is passed over and the second,
	// which names no session, leaves the gem untaken.
	const struct
	{
		const char* what;
		const char* node;
		int versionBefore;
		std::string saved;
		int versionAfter;
		const char* record;
	} cases[] = {
	    {"no node, gem taken", nullptr, 0, "<Delete Dead=\"true\"/>", 0, "1/1"},
	    {"version 1, gem taken", "<Minimap Version=\"1\"/>", 0, "<Delete Dead=\"TRUE\"/>", 1, "1/1"},
	    {"version 2, gem taken", "<Minimap Version=\"2\"/>", 0, "<Delete Dead=\"true\"/>", 2, "none"},
	    {"no version after a version 2 node", "<Minimap/>", 2, "<Delete Dead=\"true\"/>", 2, "none"},
	    {"no version, gem there", "<Minimap/>", 0, "<Data/>", 0, "none"},
	    {"half dead in another session", nullptr, 0, "<Delete HalfDead=\"true\"/>", 0, "none"},
	    {"half dead in this session", nullptr, 0, halfDeadThisSession, 0, "1/1"},
	    {"the last deciding child: half dead after dead", nullptr, 0,
	     "<Delete Dead=\"true\"/><Delete HalfDead=\"true\"/><Delete Dead=\"false\"/>", 0, "none"},
	    {"the last deciding child: dead after half dead", nullptr, 0,
	     "<Delete HalfDead=\"true\"/><Delete Dead=\"true\"/>", 0, "1/1"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		NSerialResource::GetInstance()->Clear();
		NDefMgr::GetInstance()->Clear();
		SaveDeletes(GEM, ("<Saved>" + c.saved + "</Saved>").c_str());
		minimap->discoveredRooms.clear();
		// With a record already there, a migration that finds the gem taken has to replace 0/1 by
		// 1/1, and otherwise 0/1 has to stay. That is why "none" in the table is compared as 0/1
		// below.
		minimap->discoveredRooms[ICE_WORLD][0][0] = MinimapCellDeets{0, 1};
		minimap->savedVersion = c.versionBefore;
		minimap->ApplyDefinitionData(c.node ? DefinitionXml(c.node) : NDefFileNode::GetDummyNode());
		EXPECT_EQ(minimap->savedVersion, c.versionAfter);
		EXPECT_EQ(IceWorldOrigin(), std::string(c.record) == "none" ? "0/1" : c.record);
	}
	// Saving leaves the loaded version as it is.
	minimap->savedVersion = 1;
	EXPECT_NE(Collated().find("Version=2"), std::string::npos);
	EXPECT_EQ(minimap->savedVersion, 1);
}

TEST_F(MinimapSaveNodeGL, TheMigrationReadsEveryIdentifierOfTheGemDefinitionAndNeedsNone)
{
	const struct
	{
		const char* what;
		const char* definition;
		const char* record;
	} cases[] = {
	    {"no definition", nullptr, "none"},
	    {"a GUID child without its key", "<GUID/>", "none"},
	    {"an identifier without saved data", "<GUID GUID=\"00000def\"/>", "none"},
	    {"another identifier taken", "<GUID GUID=\"00000abc\"/>", "1/1"},
	    {"hexadecimal read whatever its case", "<GUID GUID=\"00000ABC\"/>", "1/1"},
	};
	// This test saves nothing for GEM itself, so 1/1 can only come from an identifier in the
	// definition: 00000abc read as hexadecimal is OTHER_GEM, while 00000def has no saved data.
	SaveDeletes(OTHER_GEM, "<Saved><Delete Dead=\"true\"/></Saved>");
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		UseGemDefinition(c.definition);
		minimap->discoveredRooms.clear();
		// The dummy node brings no version, so this 0 is what lets the migration run.
		minimap->savedVersion = 0;
		minimap->ApplyDefinitionData(NDefFileNode::GetDummyNode());
		EXPECT_EQ(IceWorldOrigin(), c.record);
	}
}

TEST_F(MinimapSaveNodeGL, ANewGameForgetsTheRecordsAndTheCurrentMinimapButKeepsTheRest)
{
	minimap->discoveredRooms[NHashedString("Caves")][0][0] = MinimapCellDeets{1, 2};
	minimap->OnChange(NHashedString("Caves"));
	minimap->originX = 4;
	minimap->originY = -3;
	minimap->viewWidth = 5;
	minimap->savedVersion = 1;
	minimap->StoreLocation(player->GetHandle(), NVec2(10.0f, 20.0f));
	minimap->minimapCollections[NHashedString("Caves")] = NHashedString("CaveGems");
	// The records, the current minimap and the origin were all given values above, so the empty
	// ones below come from this call.
	player->ClearAllData();
	EXPECT_EQ(minimap->discoveredRooms.count, 0u);
	EXPECT_EQ(minimap->currentMinimap, NHashedString());
	EXPECT_EQ(minimap->originX, 0);
	EXPECT_EQ(minimap->originY, 0);
	EXPECT_EQ(minimap->viewWidth, 5);
	EXPECT_EQ(minimap->savedVersion, 1) << "the title screen still knows the loaded save's age";
	NVec2 stored;
	// Asks only whether a place is still stored for the player's handle; the coordinates are not
	// compared.
	EXPECT_TRUE(minimap->RetrieveLocation(player->GetHandle(), stored));
	EXPECT_EQ(minimap->minimapCollections[NHashedString("Caves")], NHashedString("CaveGems"));
}
} // namespace
