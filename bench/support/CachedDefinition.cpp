/*
 * Parses XML held in memory into definition nodes, either to fill a cache entry or to return the
 * first element directly.
 */
#include "CachedDefinition.h"

#include <cstring>

#include "NDefFile.h"
#include "NDefMgr.h"
#include "NXMLFile.h"

namespace
{
NDefFileNode Parsed(const char* xml)
{
	NXMLFile file;
	NXMLFile::ParseTreesFromText(file.Trees, xml, static_cast<int>(std::strlen(xml)), nullptr);
	NDefFileNode root;
	NDefFile::BuildFromXMLFile_TreeArray(root, file.Trees);
	return root;
}
} // namespace

void CacheDefinition(const char* name, const char* xml)
{
	const NDefFileNode root = Parsed(xml);
	NDefFile& cached = NDefMgr::GetInstance()->GetDefMapRef(NHashedString(name));
	// Emptied first, so a name cached twice holds just the later text, and text without an element
	// leaves the entry empty.
	cached.Root.Empty();
	if (root.Children.count > 0)
	{
		cached.Root.Children = root.Children[0].Children;
	}
}

NDefFileNode DefinitionFromXML(const char* xml)
{
	const NDefFileNode root = Parsed(xml);
	return root.Children.count > 0 ? root.Children[0] : root;
}
