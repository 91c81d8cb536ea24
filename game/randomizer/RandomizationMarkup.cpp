/*
 * Finds and edits nodes in a definition tree by walking it in pre-order, matching on the node name
 * and one key. Both rewriting walks share the "Randomized" mark, stored as an ordinary pair in the
 * node, so a node changed by one is left alone by the other. Replacing a node ends the walk along
 * that branch, whereas altering strings goes on into the children.
 */
#include "NBaseGame.h"
#include "NLocMgr.h"
#include "Randomization.h"

namespace
{
const NHashedString RandomizedKey("Randomized");

// Marked by an earlier rewrite; "false" counts as unmarked.
bool IsMarked(const NDefFileNode& node)
{
	return node.Pairs.find(RandomizedKey) && node.GetKeyValue(RandomizedKey).GetBool();
}

void Mark(NDefFileNode& node)
{
	// The map's insert takes the value first and the key second.
	node.Pairs.insert(NString("true"), RandomizedKey);
}

// The string file a dialog text names, else the game's dialog strings.
NHashedString StringFileOf(const NDefFileNode& node)
{
	static const NHashedString FileKey("File");
	if (node.Pairs.find(FileKey))
		return NHashedString(node.GetKeyValue(FileKey).GetText());
	NBaseGame* game = NBaseGame::GetRunningInstance();
	return game ? game->GetDialogLocFilename() : NHashedString();
}
} // namespace

const NDefFileNode& Randomization::RecFindNode(const NDefFileNode& node, NHashedString nodeName,
                                               NHashedString keyName, const NString& value)
{
	if (node.Name == nodeName && node.GetKeyValue(keyName) == value)
		return node;
	for (const NDefFileNode& child : node.Children)
	{
		// The dummy node doubles as "not found", so the search moves on to the next child until a
		// real node comes back.
		const NDefFileNode& found = RecFindNode(child, nodeName, keyName, value);
		if (!found.isDummy)
			return found;
	}
	return NDefFileNode::GetDummyNode();
}

void Randomization::RecReplaceMarkup(NDefFileNode& node, NHashedString nodeName, NHashedString keyName,
                                     const NString& value, const NDefFileNode& replacement)
{
	if (node.Name == nodeName && node.GetKeyValue(keyName) == value && !IsMarked(node))
	{
		// The value is read again after this assignment, so it must not refer to text held by the
		// node being overwritten. The old pairs are gone too, which is why marking follows the
		// copy.
		node = replacement;
		// Even the dummy node's copy is a real node: it stands in the tree from now on.
		node.isDummy = false;
		Mark(node);
		// With the value "Door" and a replacement of the same node name whose key reads "Gate",
		// the copy's key becomes "Door". A replacement with another node name keeps its own text.
		if (node.Name == nodeName && node.GetKeyValue(keyName) != value)
			node.Pairs.insert(value, keyName);
		return;
	}
	for (NDefFileNode& child : node.Children)
		RecReplaceMarkup(child, nodeName, keyName, value, replacement);
}

void Randomization::RecReplaceMarkup(NDefFileNode& node, NHashedString nodeName, NHashedString keyName,
                                     const NString& from, const NString& to)
{
	static const NHashedString SectionKey("Section");
	if (node.Name == nodeName && node.Pairs.find(keyName) && !IsMarked(node))
	{
		const NHashedString section(node.GetKeyValue(SectionKey).GetText());
		const NHashedString key(node.GetKeyValue(keyName).GetText());
		if (NLocMgr::GetInstance()->AlterString(StringFileOf(node), section, key, from, to))
			Mark(node);
	}
	for (NDefFileNode& child : node.Children)
		RecReplaceMarkup(child, nodeName, keyName, from, to);
}
