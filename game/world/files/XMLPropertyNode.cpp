/*
 * Parses XML text into temporary trees and turns them into one definition node.
 */
#include "XMLPropertyNode.h"

#include <cstring>

#include "NDefFile.h"
#include "NXMLFile.h"
#include "NXMLTree.h"

NDefFileNode XMLPropertyNode(const NString& text, const char** refusal)
{
	NDefFileNode node;
	NUtilVector<NXMLTree*> trees;
	const char* why =
	    NXMLFile::ParseTreesFromText(trees, text.GetText(), (int)strlen(text.GetText()), nullptr);
	if (why && refusal)
		*refusal = why;
	NDefFile::BuildFromXMLFile_TreeArray(node, trees);
	// Freed only now, since the node is built from them.
	NXMLTree::DeleteTrees(trees);
	return node;
}
