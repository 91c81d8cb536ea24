/*
 * Reads fuzz text into a definition tree, hands the children of a tree to the components their
 * names select, and writes a tree back out as bytes in memory.
 */
#include "FuzzDefinitions.h"

#include <cstdio>
#include <cstdlib>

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

std::string FuzzDefinitions::Cooked(const NDefFileNode& node)
{
	char* bytes = nullptr;
	size_t size = 0;
	FILE* stream = open_memstream(&bytes, &size);
	if (!stream)
		abort();
	NDefFile::SaveCooked_Node(stream, node);
	// Closing flushes the stream and settles bytes and size, so the copy must come after it; the
	// buffer is then ours to free.
	fclose(stream);
	std::string cooked(bytes, size);
	free(bytes);
	return cooked;
}
