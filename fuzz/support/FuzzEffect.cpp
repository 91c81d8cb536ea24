/*
 * Cuts one byte string at its NULs into the four parts of an effect, glues such parts together
 * again, and reads the technique and pass names out of a list part.
 */
#include "FuzzEffect.h"

#include <strings.h>

#include "NXMLFile.h"
#include "NXMLTree.h"

namespace
{
std::string NameOf(const NXMLTree* element)
{
	std::string name;
	for (const NXMLAttribute* attribute : element->Attributes)
	{
		if (strcasecmp(attribute->Name.GetText(), "name") == 0)
			name = attribute->Value.GetText();
	}
	return name;
}
} // namespace

FuzzEffect::Parts FuzzEffect::Split(const char* data, size_t size)
{
	std::string* parts[4];
	Parts split;
	parts[0] = &split.list;
	parts[1] = &split.vertex;
	parts[2] = &split.pixel;
	parts[3] = &split.state;
	int part = 0;
	for (size_t i = 0; i < size; ++i)
	{
		// Only the first three NULs divide. Later ones stay as bytes of the state part, and input
		// with fewer leaves the remaining parts empty: "a", NUL, "b" gives list "a" and vertex
		// "b".
		if (data[i] == 0 && part < 3)
			++part;
		else
			parts[part]->push_back(data[i]);
	}
	return split;
}

std::string FuzzEffect::Join(const Parts& parts)
{
	// Built by count, because a "\0" literal would convert to an empty string and the parts would
	// run together.
	const std::string nul(1, '\0');
	return parts.list + nul + parts.vertex + nul + parts.pixel + nul + parts.state;
}

std::vector<std::pair<std::string, std::string>> FuzzEffect::Passes(const std::string& list)
{
	std::vector<std::pair<std::string, std::string>> passes;
	NUtilVector<NXMLTree*> trees;
	NXMLFile::ParseTreesFromText(trees, list.data(), (int)list.size(), nullptr);
	for (const NXMLTree* technique : trees)
	{
		if (strcasecmp(technique->Name.GetText(), "technique") != 0 || NameOf(technique).empty())
			continue;
		for (const NXMLTree* pass : technique->Children)
		{
			if (strcasecmp(pass->Name.GetText(), "pass") == 0 && !NameOf(pass).empty())
				passes.emplace_back(NameOf(technique), NameOf(pass));
		}
	}
	NXMLTree::DeleteTrees(trees);
	return passes;
}
