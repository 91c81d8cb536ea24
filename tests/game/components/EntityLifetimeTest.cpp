#include <string>

#include "DefinitionXml.h"
#include "MovementWorld.h"
#include "NDeleteComponent.h"
#include "NEntityFactory.h"
#include "NFileHelpers.h"
#include "NGUIDComponent.h"
#include "NLogicCore.h"
#include "NNameComponent.h"
#include "NSerialResource.h"
#include "NodeDump.h"

namespace
{
// Entities built from definitions into the application's dynamic list, deleted by its game step,
// and saved into the save store and its file in the test's own per-user folder.
class EntityLifetime : public MovementWorld
{
protected:
	~EntityLifetime() override { game.ClearDynamicEntities(false); }

	// Defines the components under the name; the built entity, or null when the save forbids it.
	NEntity* Spawn(const char* name, const std::string& components)
	{
		const std::string definition = std::string(name) + ".ndd";
		Define(definition, "<Thing>" + components + "</Thing>");
		NEntity* entity = NEntityFactory::BuildEntity<NEntity>(NHashedString(definition.c_str()), NHandle());
		if (entity)
			game.dynamicEntities.push(entity);
		return entity;
	}

	static void Run(const char* line, NEntity* self) { NLogicCore::Action(NString(line), self->GetHandle(), NHandle()); }

	// The stored node without its name, or "(none)".
	static std::string Saved(unsigned int guid)
	{
		if (!Store().HasSerialData(guid))
			return "(none)";
		const std::string dump = NodeDump(Store().GetSerialData(guid));
		return dump.substr(dump.find('('));
	}

	// Writes the store to the save file and reads it back.
	static void Reload()
	{
		char path[LOCAL_APP_DATA_PATH_SIZE];
		ASSERT_TRUE(NSerialResource::GetSaveFilePath(path));
		ASSERT_TRUE(Store().SaveToDisk(path));
		Store().Clear();
		Store().LoadFromDisk(path);
	}
};

TEST_F(EntityLifetime, TheDeleteActionsModesAreSavedByTheGameStepAndKeepTheEntityAwayAfterAReload)
{
	const struct
	{
		const char* lines[2];
		const char* saved;
	} cases[] = {
	    {{"delete Self semiperm", nullptr}, "(){Delete(HalfDead=true,){SessionGUID(SessionGUID=00000000,){};};}"},
	    {{"delete Self PERMANENT", nullptr}, "(){Delete(Dead=true,){};}"},
	    // Collected, then cleared with its room in the same step: it stays collected.
	    {{"delete Self perm", "delete Self"}, "(){Delete(Dead=true,){};}"},
	    {{"delete Self semipermanent", "delete Self room"},
	     "(){Delete(HalfDead=true,){SessionGUID(SessionGUID=00000000,){};};}"},
	};
	unsigned int guid = 0x100;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.lines[0]);
		char components[64];
		snprintf(components, sizeof(components), "<GUID GUID='%x'/><Delete/>", ++guid);
		const std::string name = "Gem" + std::to_string(guid);
		NEntity* gem = Spawn(name.c_str(), components);
		ASSERT_NE(gem, nullptr);
		for (const char* line : c.lines)
			if (line)
				Run(line, gem);
		EXPECT_EQ(game.dynamicEntities.count, 1u);
		Step();
		EXPECT_EQ(game.dynamicEntities.count, 0u);
		Reload();
		EXPECT_EQ(Saved(guid), c.saved);
		EXPECT_EQ(Spawn(name.c_str(), components), nullptr);
	}
}

TEST_F(EntityLifetime, AnIdentifierNeverGivenIsNeitherSavedNorRestoredButAnExplicitAllOnesIs)
{
	NDefFileNode dead;
	dead.AddChild() = DefinitionXml("<Delete Dead='true'/>");
	Store().SetSerialData(0xFFFFFFFF, dead);

	NEntity* unnamed = Spawn("Unnamed", "<GUID/><Delete/>");
	ASSERT_NE(unnamed, nullptr);
	EXPECT_FALSE(unnamed->GetComponent<NGUIDComponent>()->HasGUID());
	EXPECT_EQ(unnamed->GetComponent<NDeleteComponent>()->mode, EDeletionMode_None) << "not restored";
	EXPECT_EQ(Spawn("AllOnes", "<GUID GUID='ffffffff'/><Delete/>"), nullptr);

	Store().Clear();
	Run("delete Self perm", unnamed);
	NEntity* allOnes = Spawn("AllOnes", "<GUID GUID='FFFFFFFF'/><Delete/>");
	ASSERT_NE(allOnes, nullptr);
	Step();
	EXPECT_EQ(Saved(0xFFFFFFFF), "(none)") << "an entity whose identifier was never given is not saved";
	Run("delete Self perm", allOnes);
	Step();
	EXPECT_EQ(Saved(0xFFFFFFFF), "(){Delete(Dead=true,){};}");
}

TEST_F(EntityLifetime, ANameIsInternedWithoutCaseAndKeptThroughARestoreThatSavesNothingOfIt)
{
	NDefFileNode saved;
	saved.AddChild() = DefinitionXml("<Other Key='1'/>");
	Store().SetSerialData(0x33, saved);
	NEntity* door = Spawn("Door", "<Name Name='Dummy'/><Name Name='Door_North'/><GUID GUID='33'/>");
	ASSERT_NE(door, nullptr);
	NNameComponent* name = door->GetComponent<NNameComponent>();
	EXPECT_EQ(name->name, NHashedString("door_north", false));
	EXPECT_EQ(name->name, NHashedString("DOOR_NORTH", false));

	door->GetComponent<NNameComponent>()->ApplyDefinitionData(DefinitionXml("<Name/>"));
	EXPECT_EQ(name->name, NHashedString("Door_North", false));
	NEntityFactory::SaveEntity(door);
	EXPECT_EQ(Saved(0x33), "(){}");
}
} // namespace
