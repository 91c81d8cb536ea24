/*
 * Checks what components share when they are saved and loaded: a component writes a child named by
 * its tag if it has something to say, reads the first such child back, and answers for its base
 * classes.
 */
#include "DefinitionXml.h"
#include "LogicWorld.h"
#include "NAllegianceComponent.h"

namespace
{
using SerialComponent = LogicWorld;
} // namespace

TEST_F(SerialComponent, AComponentAddsItsChildOnlyWhenItWroteSomething)
{
	NEntity* const entity = Entity();
	entity->AddComponent<NAllegianceComponent>();
	NDefFileNode saved;
	Data(entity)->SaveToSerialData(saved);
	entity->GetComponent<NAllegianceComponent>()->SaveToSerialData(saved);
	// Neither component has state to write yet, so no empty child may appear.
	EXPECT_EQ(saved.Children.count, 0u);

	Set(entity, "coins", IntValue(2));
	Data(entity)->SaveToSerialData(saved);
	entity->GetComponent<NAllegianceComponent>()->SaveToSerialData(saved);
	// One variable is set now, so the data component adds one child with one entry; the allegiance
	// component still writes nothing.
	ASSERT_EQ(saved.Children.count, 1u);
	EXPECT_EQ(saved.Children[0].Name, NHashedString("Data"));
	EXPECT_EQ(saved.Children[0].Children.count, 1u);
	EXPECT_FALSE(saved.Children[0].isDummy);
}

TEST_F(SerialComponent, LoadingReadsTheFirstChildOfTheTag)
{
	NEntity* const entity = Entity();
	Set(entity, "kept", IntValue(1));
	// Without a Data child the stored value stays as it was.
	Data(entity)->LoadFromSerialData(DefinitionXml("<Saved><Other/></Saved>"));
	EXPECT_EQ(Get(entity, "kept"), IntValue(1));
	Data(entity)->LoadFromSerialData(DefinitionXml("<Saved>"
	                                               "<Data><Datum Name='kept' Type='Int' Value='2'/></Data>"
	                                               "<Data><Datum Name='kept' Type='Int' Value='3'/></Data>"
	                                               "</Saved>"));
	// The second Data node is ignored; were it read as well, the value would be 3.
	EXPECT_EQ(Get(entity, "kept"), IntValue(2));
}

TEST_F(SerialComponent, ComponentsAnswerForTheirClassChain)
{
	NEntity* const entity = Entity();
	NRTTIBase* const data = Data(entity);
	NRTTIBase* const side = entity->AddComponent<NAllegianceComponent>();
	for (const char* name : {"NSerialComponent", "NDefinedComponent", "NComponent", "NRTTIBase"})
	{
		EXPECT_TRUE(data->IsA(NHashedString(name))) << name;
		EXPECT_TRUE(side->IsA(NHashedString(name))) << name;
	}
	EXPECT_TRUE(data->IsA(NHashedString("NDataComponent")));
	EXPECT_FALSE(data->IsA(NHashedString("NEntity")));
	EXPECT_FALSE(side->IsA(NHashedString("NDataComponent")));
}
