#include "XMLPropertyNode.h"

#include <cstring>

#include "NDefFile.h"
#include "NXMLFile.h"
#include "NXMLTree.h"

NDefFileNode XMLPropertyNode(const NString& text)
{
	NDefFileNode node;
	NUtilVector<NXMLTree*> trees;
	NXMLFile::ParseTreesFromText(trees, text.GetText(), (int)strlen(text.GetText()), nullptr);
	NDefFile::BuildFromXMLFile_TreeArray(node, trees);
	NXMLTree::DeleteTrees(trees);
	return node;
}
