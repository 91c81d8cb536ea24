/*
 * Finds a node's definition by address, not content: the node must lie inside a cached root's
 * array of children, so a copy or a deeper node gets the fallback text.
 */
#include "DefinitionNames.h"

#include "NDefMgr.h"
#include "NUtilMapIter.h"

const char* DefinitionNames::Holding(const NDefFileNode& node)
{
	if (NDefMgr::Instance != nullptr)
	{
		for (NUtilMapIter<const NDefFile, NHashedString> it(NDefMgr::Instance->DefMap); it.isValid(); it.next())
		{
			const NUtilVector<NDefFileNode>& children = it.value().Root.Children;
			if (children.count > 0 && &node >= children.begin() && &node < children.end())
			{
				return it.key().getString();
			}
		}
	}
	return "a definition not read from a file";
}
