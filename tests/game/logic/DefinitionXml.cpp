/*
 * Turns XML text into definition nodes and hands back the first one, or a default node if there is
 * none.
 */
#include "DefinitionXml.h"

#include <cstring>

#include "NDefFile.h"
#include "NXMLFile.h"

NDefFileNode DefinitionXml(const char* xml)
{
	NXMLFile file;
	NXMLFile::ParseTreesFromText(file.Trees, xml, static_cast<int>(std::strlen(xml)), nullptr);
	NDefFileNode root;
	NDefFile::BuildFromXMLFile_TreeArray(root, file.Trees);
	return root.Children.count > 0 ? root.Children[0] : NDefFileNode();
}
