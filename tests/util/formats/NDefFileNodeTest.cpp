/*
 * Covers the in-memory side of definition trees: looking up children and keys, walking children of
 * one name, copying nodes, and building trees from XML and INI text. Lookups that miss return
 * shared empty objects instead of failing, so several tests compare addresses or check that
 * earlier writes do not show through. Small helpers build named nodes whose pairs record their
 * position, which lets a test tell children of the same name apart.
 */
#include "ContentFolder.h"
#include "NDefFile.h"
#include "NDefFileNodeIterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The list gives key then value, while insert wants the value first, hence the swapped order in
// the loop.
NDefFileNode Node(const char* name, std::vector<std::pair<const char*, const char*>> pairs = {})
{
	NDefFileNode node;
	node.Name = NHashedString(name);
	for (const auto& pair : pairs)
	{
		node.Pairs.insert(NString(pair.second), NHashedString(pair.first));
	}
	return node;
}

void ExpectEmptyDummy(const NDefFileNode& node)
{
	EXPECT_TRUE(node.isDummy);
	EXPECT_EQ(node.Name, gNullStr);
	EXPECT_EQ(node.Pairs.count, 0u);
	EXPECT_EQ(node.Children.count, 0u);
	EXPECT_EQ(node.GetKeyValue(NHashedString("Anything")).byteLength, 0);
}

TEST(DefFileNode, MissingChildIsTheEmptyDummy)
{
	NDefFileNode parent = Node("Parent");
	const NDefFileNode& miss = parent.GetChildByName(NHashedString("Child"));
	ExpectEmptyDummy(miss);
	// Compared by address: a miss hands out the one shared dummy and not a new node.
	EXPECT_EQ(&miss, &NDefFileNode::GetDummyNode());

	// The mark survives copying, so a caller who keeps a copy can still tell that the child was
	// missing.
	NDefFileNode copy = miss;
	EXPECT_TRUE(copy.isDummy);
}

TEST(DefFileNode, DummyComesBackEmptyWhateverAnEarlierCallerWroteIntoIt)
{
	// The dummy is reachable through a non-const reference, so a caller can write into it. A later
	// miss must give it back empty, both from a lookup by name and from an iterator.
	NDefFileNode& dummy = NDefFileNode::GetDummyNode();
	dummy.isDummy = false;
	dummy.Name = NHashedString("Scribbled");
	dummy.Pairs.insert(NString("x"), NHashedString("Key"));
	dummy.Children.push(Node("Child", {{"a", "1"}}));

	NDefFileNode parent = Node("Parent");
	ExpectEmptyDummy(parent.GetChildByName(NHashedString("Missing")));
	NDefFileNodeIterator walk = parent.IterBegin(NHashedString("Missing"));
	ExpectEmptyDummy(walk.Get());
}

TEST(DefFileNode, MissingKeyGivesOneSharedEmptyText)
{
	NDefFileNode node = Node("N", {{"Present", "yes"}});
	EXPECT_TRUE(node.GetKeyValue(NHashedString("present")) == "yes");
	const NString& first = node.GetKeyValue(NHashedString("Absent"));
	// This node is a temporary that is gone after the statement, so the empty text returned must
	// not live inside the node.
	const NString& second = Node("Other").GetKeyValue(NHashedString("AlsoAbsent"));
	EXPECT_EQ(first.byteLength, 0);
	EXPECT_EQ(&first, &second);
}

// The name A stands at positions 0, 2 and 4, and the Index pair holds each child's position.
NDefFileNode ABACA()
{
	NDefFileNode parent = Node("Parent");
	const char* names[] = {"A", "B", "A", "C", "A"};
	for (int i = 0; i < 5; i++)
	{
		parent.Children.push(Node(names[i], {{"Index", std::to_string(i).c_str()}}));
	}
	return parent;
}

TEST(DefFileNode, IteratorVisitsEveryChildOfTheNameInOrder)
{
	NDefFileNode parent = ABACA();
	NDefFileNodeIterator walk = parent.IterBegin(NHashedString("A"));
	std::vector<std::string> seen;
	std::vector<int> indexes;
	for (; walk(); walk.Advance())
	{
		seen.push_back(walk.Get().GetKeyValue(NHashedString("Index")).GetText());
		indexes.push_back(walk.Index);
	}
	EXPECT_EQ(seen, (std::vector<std::string>{"0", "2", "4"}));
	// Index is where the search for the current child began, not where it was found. After the hit
	// at 0 the next search starts at 1 and finds 2, and the one after starts at 3 and finds 4.
	EXPECT_EQ(indexes, (std::vector<int>{0, 1, 3}));
	EXPECT_EQ(walk.Index, 5);
	EXPECT_TRUE(walk.Get().isDummy);
	// The last search started at 5 and ran out at 5, the child count. One more Advance therefore
	// gives 6, and the walk stays ended.
	walk.Advance();
	EXPECT_EQ(walk.Index, 6);
	EXPECT_FALSE(walk());

	NDefFileNodeIterator none = parent.IterBegin(NHashedString("Z"));
	EXPECT_FALSE(none());
	// The search for Z began at 0 and also ran out at 5, so a single step leads from 0 to 6.
	none.Advance();
	EXPECT_EQ(none.Index, 6);
}

TEST(DefFileNode, ChildLookupsByName)
{
	NDefFileNode parent = ABACA();
	struct Case
	{
		const char* name;
		int index;
		const char* expected;
	};
	// The index counts among children of the same name: A with 1 is the child at position 2. Case
	// is ignored in names, and a null expectation means the dummy.
	for (Case c : {Case{"A", 0, "0"}, Case{"A", 1, "2"}, Case{"A", 2, "4"}, Case{"A", 3, nullptr},
	               Case{"C", 0, "3"}, Case{"a", 0, "0"}, Case{"Z", 0, nullptr}})
	{
		const NDefFileNode& child = parent.GetChildByName(NHashedString(c.name), c.index);
		if (c.expected)
		{
			EXPECT_FALSE(child.isDummy);
			EXPECT_TRUE(child.GetKeyValue(NHashedString("Index")) == c.expected) << c.name << c.index;
		}
		else
		{
			EXPECT_TRUE(child.isDummy) << c.name << c.index;
		}
	}
	NUtilVector<NDefFileNode> all = parent.GetAllChildrenByName(NHashedString("A"));
	ASSERT_EQ(all.count, 3u);
	EXPECT_TRUE(all.array[2].GetKeyValue(NHashedString("Index")) == "4");
	EXPECT_EQ(parent.GetAllChildrenByName(NHashedString("Z")).count, 0u);
}

TEST(DefFileNode, CopiesAreDeepAndIndependent)
{
	NDefFileNode original = ABACA();
	original.Children.array[0].Children.push(Node("Grandchild", {{"k", "v"}}));
	NDefFileNode copy = original;
	// Inserting under an existing key replaces its value, here two levels down in the copy. A
	// shared child list would show the change in the original.
	copy.Children.array[0].Children.array[0].Pairs.insert(NString("changed"), NHashedString("k"));
	copy.Pairs.insert(NString("new"), NHashedString("Extra"));
	EXPECT_TRUE(original.Children.array[0].Children.array[0].GetKeyValue(NHashedString("k")) == "v");
	EXPECT_EQ(original.Pairs.count, 0u);

	NDefFileNode target = Node("Target", {{"old", "1"}});
	// Assignment replaces and does not merge, so the pair "old" is gone afterwards.
	target = original;
	EXPECT_EQ(target.Name, NHashedString("Parent"));
	EXPECT_EQ(target.Pairs.count, 0u);
	EXPECT_EQ(target.Children.count, 5u);
	NDefFileNode& alias = target;
	// Assigning a node to itself must not clear the children before they are copied.
	target = alias;
	EXPECT_EQ(target.Children.count, 5u);

	// A node can take the place of its own descendant's copy.
	target = target.Children.array[0];
	// The source of that assignment lay in target's own children, so its contents had to be taken
	// over before those children were dropped.
	EXPECT_EQ(target.Name, NHashedString("A"));
	EXPECT_EQ(target.Children.count, 1u);
	EXPECT_TRUE(target.Children.array[0].GetKeyValue(NHashedString("k")) == "v");
}

TEST(DefFile, BuildsFromXMLKeepingOnlyNamesAttributesAndNesting)
{
	ContentFolder content;
	// Kind and kind are one key, and the later value wins. The text between the tags has no place
	// in the tree and is dropped.
	content.Write("item.xml", "<Item Kind=\"x\" kind=\"y\">some text<Sub></Sub></Item>\n<Other a='1'/>");
	NDefFile file;
	file.Root.Name = NHashedString("KeptName");
	// Building starts by emptying the root, so this child must be gone, while the root's name
	// stays.
	file.Root.Children.push(Node("Stale"));
	file.BuildFromXMLFile("item.xml");
	EXPECT_EQ(file.Root.Name, NHashedString("KeptName"));
	ASSERT_EQ(file.Root.Children.count, 2u);
	const NDefFileNode& item = file.Root.Children.array[0];
	EXPECT_EQ(item.Name, NHashedString("item"));
	EXPECT_EQ(item.Pairs.count, 1u);
	EXPECT_TRUE(item.GetKeyValue(NHashedString("KIND")) == "y");
	ASSERT_EQ(item.Children.count, 1u);
	EXPECT_EQ(item.Children.array[0].Name, NHashedString("Sub"));
	EXPECT_EQ(item.Children.array[0].Pairs.count, 0u);
	EXPECT_TRUE(file.Root.GetChildByName(NHashedString("Other")).GetKeyValue(NHashedString("a")) == "1");
}

TEST(DefFile, BuildsFromINIWithSectionsInIdOrder)
{
	ContentFolder content;
	// The line before the first section goes into a child with the null name, which makes three
	// children. a and A are one key, so Alpha ends up with the single value 2.
	content.Write("order.ini", "loose=1\n[Zeta]\nz=26\n[Alpha]\na=1\nA=2\n");
	NDefFile file;
	file.BuildFromINIFile("order.ini");
	ASSERT_EQ(file.Root.Children.count, 3u);
	// Sections come sorted by the order of their hashed names, which need not be that of the file
	// or the alphabet. The test therefore checks just that the names ascend.
	for (unsigned int i = 1; i < file.Root.Children.count; i++)
	{
		EXPECT_TRUE(file.Root.Children.array[i - 1].Name < file.Root.Children.array[i].Name);
	}
	EXPECT_TRUE(file.Root.GetChildByName(gNullStr).GetKeyValue(NHashedString("loose")) == "1");
	const NDefFileNode& alpha = file.Root.GetChildByName(NHashedString("alpha"));
	EXPECT_EQ(alpha.Pairs.count, 1u);
	EXPECT_TRUE(alpha.GetKeyValue(NHashedString("a")) == "2");
	EXPECT_TRUE(file.Root.GetChildByName(NHashedString("Zeta")).GetKeyValue(NHashedString("z")) == "26");
}

TEST(DefFile, BuildingFromAMissingFileEmptiesTheRootAndKeepsItsName)
{
	ContentFolder content;
	for (int builder = 0; builder < 2; builder++)
	{
		NDefFile file;
		// Starts from a filled root, so the checks below show that the failed build cleared it.
		// Both builders must behave alike here.
		file.Root = ABACA();
		file.Root.Pairs.insert(NString("v"), NHashedString("k"));
		if (builder == 0)
		{
			file.BuildFromXMLFile("missing.xml");
		}
		else
		{
			file.BuildFromINIFile("missing.ini");
		}
		EXPECT_EQ(file.Root.Name, NHashedString("Parent"));
		EXPECT_EQ(file.Root.Pairs.count, 0u);
		EXPECT_EQ(file.Root.Children.count, 0u);
	}
}

} // namespace
