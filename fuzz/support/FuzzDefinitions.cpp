#include "FuzzDefinitions.h"

#include "NDefFile.h"
#include "NDefinedComponent.h"
#include "NDefinitionApplicator.h"
#include "NXMLFile.h"

NDefFileNode FuzzDefinitions::Parse(const char* text, size_t size)
{
	NXMLFile xml;
	NXMLFile::ParseTreesFromText(xml.Trees, text, static_cast<int>(size), nullptr);
	NDefFileNode root;
	NDefFile::BuildFromXMLFile_TreeArray(root, xml.Trees);
	return root;
}

void FuzzDefinitions::Apply(NEntity* entity, const NDefFileNode& definition)
{
	for (const NDefFileNode& node : definition.Children)
	{
		if (NDefinedComponent* component = NDefinitionApplicator::GetComponent(entity, node.Name))
		{
			component->ApplyDefinitionData(node);
		}
	}
}
