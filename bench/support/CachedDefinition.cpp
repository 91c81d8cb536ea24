#include "CachedDefinition.h"

#include <cstring>

#include "NDefFile.h"
#include "NDefMgr.h"
#include "NXMLFile.h"

void CacheDefinition(const char* name, const char* xml)
{
	NXMLFile file;
	NXMLFile::ParseTreesFromText(file.Trees, xml, static_cast<int>(std::strlen(xml)), nullptr);
	NDefFileNode root;
	NDefFile::BuildFromXMLFile_TreeArray(root, file.Trees);
	NDefFile& cached = NDefMgr::GetInstance()->GetDefMapRef(NHashedString(name));
	cached.Root.Empty();
	if (root.Children.count > 0)
	{
		cached.Root.Children = root.Children[0].Children;
	}
}
