/*
 * Follows entities from spawning through a delete action, the game step and a reload of the save
 * to an attempt to spawn them again. The action leaves the entity in the dynamic list; the step
 * takes it out and stores its deletion under its GUID, and the factory then refuses to build that
 * GUID. The other tests cover an identifier that was never given and a name that adds nothing to
 * the save.
 */
#include <string>

#include "DefinitionXml.h"
#include "FactoryWorld.h"
#include "NDeleteComponent.h"
#include "NEntityFactory.h"
#include "NGUIDComponent.h"
#include "NLogicCore.h"
#include "NNameComponent.h"
#include "NSerialResource.h"

namespace
{
class EntityLifetime : public FactoryWorld
{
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
	// Raised before use, so the cases run as 101 to 104 in hex, named Gem257 to Gem260, and a
	// record left by one case cannot block the spawn of the next.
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
	// A dead record under all ones would stop the unnamed entity below if a missing identifier
	// were looked up as that value.
	Store().SetSerialData(0xFFFFFFFF, dead);

	NEntity* unnamed = Spawn("Unnamed", "<GUID/><Delete/>");
	ASSERT_NE(unnamed, nullptr);
	EXPECT_FALSE(unnamed->GetComponent<NGUIDComponent>()->HasGUID());
	EXPECT_EQ(unnamed->GetComponent<NDeleteComponent>()->mode, EDeletionMode_None) << "not restored";
	EXPECT_EQ(Spawn("AllOnes", "<GUID GUID='ffffffff'/><Delete/>"), nullptr);

	// With the dead record still stored, AllOnes could not be built.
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

	// A definition without the Name attribute leaves the earlier name in place.
	door->GetComponent<NNameComponent>()->ApplyDefinitionData(DefinitionXml("<Name/>"));
	EXPECT_EQ(name->name, NHashedString("Door_North", false));
	// Saving replaces the stored node, so the Other entry put there beforehand is gone too.
	NEntityFactory::SaveEntity(door);
	EXPECT_EQ(Saved(0x33), "(){}");
}
} // namespace
