/*
 * Checks how the GUID component reads its identifier: ReadGUID and ApplyDefinitionData must agree
 * on the same hexadecimal text, and a node without the key must leave the identifier alone.
 */
#include <gtest/gtest.h>

#include "DefinitionXml.h"
#include "NEntity.h"
#include "NGUIDComponent.h"

namespace
{
TEST(GUIDComponent, TheKeyIsReadAsHexadecimalText)
{
	struct Case
	{
		const char* text;
		unsigned int guid;
	};
	// Every character shifts the value by four bits, so the trailing space turns 0x10 into 0x100,
	// while the x of a prefix and the minus sign add 0 in front and change nothing.
	const Case cases[] = {
	    {"80000001", 0x80000001u},
	    {"0x80000001", 0x80000001u},
	    {"0X80000001", 0x80000001u},
	    // Only the last eight digits count; anything that is no digit adds 0 but still shifts.
	    {"180000001", 0x80000001u},
	    {"16", 0x16u},
	    {"1a", 0x1Au},
	    {"-1", 0x1u},
	    {"10 ", 0x100u},
	    {"xyz", 0u},
	    {"", 0u},
	};
	for (const Case& c : cases)
	{
		NDefFileNode node = DefinitionXml("<GUID/>");
		// The insert call takes the value first and the key second.
		node.Pairs.insert(NString(c.text), NHashedString("GUID"));
		NGUIDComponent guid;
		guid.ApplyDefinitionData(node);
		EXPECT_EQ(guid.GetGUID(), c.guid) << '"' << c.text << '"';
		EXPECT_EQ(NGUIDComponent::ReadGUID(NString(c.text)), c.guid) << '"' << c.text << '"';
	}
}

TEST(GUIDComponent, OnlyANodeWithTheKeyChangesTheIdentifier)
{
	NGUIDComponent guid;
	guid.ApplyDefinitionData(DefinitionXml("<GUID><Event Name='Touched'/></GUID>"));
	// All bits set is the state before a key was read, and HasGUID reports it as none.
	EXPECT_EQ(guid.GetGUID(), 0xFFFFFFFFu);
	EXPECT_FALSE(guid.HasGUID());
	EXPECT_TRUE(guid.events.exists(NHashedString("Touched")));

	guid.ApplyDefinitionData(DefinitionXml("<GUID GUID='2B'/>"));
	// The key matches in lower case too, and the later value replaces 2B.
	guid.ApplyDefinitionData(DefinitionXml("<GUID guid='3C'/>"));
	EXPECT_EQ(guid.GetGUID(), 0x3Cu);
	EXPECT_TRUE(guid.HasGUID());
	guid.ApplyDefinitionData(NDefFileNode::GetDummyNode());
	EXPECT_EQ(guid.GetGUID(), 0x3Cu);
}

TEST(GUIDComponent, IsADefinedComponentThatIsNeverSaved)
{
	NEntity entity;
	NRTTIBase* guid = entity.AddComponent<NGUIDComponent>();
	EXPECT_TRUE(guid->IsA(NHashedString("NDefinedComponent")));
	EXPECT_FALSE(guid->IsA(NHashedString("NSerialComponent")));
}
} // namespace
