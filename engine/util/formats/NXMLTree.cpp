/*
 * Frees an element's tree and reads its attributes as typed values. The destructor deletes the
 * attributes and then the children, whose destructors do the same further down, so a deep tree
 * costs stack. The typed GetAttribute overloads fetch the text through the NString overload and
 * convert it, which leaves value untouched when the attribute is missing.
 */
#include "NXMLTree.h"

#include "NTextHelpers.h"

#include <cstdlib>

NXMLTree::NXMLTree(const NString& name) : Name(name) {}

NXMLTree::NXMLTree(NString&& name) : Name(static_cast<NString&&>(name)) {}

NXMLTree::~NXMLTree()
{
	for (unsigned int i = 0; i < Attributes.count; i++)
	{
		delete Attributes.array[i];
	}
	DeleteEach(Children);
}

void NXMLTree::DeleteTrees(NUtilVector<NXMLTree*>& trees)
{
	DeleteEach(trees);
	trees.clear();
}

void NXMLTree::DeleteEach(const NUtilVector<NXMLTree*>& trees)
{
	for (unsigned int i = 0; i < trees.count; i++)
	{
		delete trees.array[i];
	}
}

bool NXMLTree::GetAttribute(const char* name, NString& value) const
{
	NXMLAttribute* attribute = FindAttributeByName(NString(name, -1));
	if (!attribute)
	{
		return false;
	}
	value = attribute->Value;
	return true;
}

bool NXMLTree::GetAttribute(const char* name, NHashedString& value) const
{
	NString text;
	if (!GetAttribute(name, text))
	{
		return false;
	}
	value = NHashedString(text.GetText(), false);
	return true;
}

bool NXMLTree::GetAttribute(const char* name, int& value) const
{
	NString text;
	if (!GetAttribute(name, text))
	{
		return false;
	}
	// True means that the attribute exists, not that it holds a number: "12px" gives 12 and "abc"
	// gives 0.
	value = (int)strtol(text.GetText(), nullptr, 10);
	return true;
}

bool NXMLTree::GetAttribute(const char* name, float& value) const
{
	NString text;
	if (!GetAttribute(name, text))
	{
		return false;
	}
	// strtod takes the decimal point from the C locale, so the process locale affects how "1.5" is
	// read.
	value = (float)strtod(text.GetText(), nullptr);
	return true;
}

bool NXMLTree::GetAttribute(const char* name, bool& value) const
{
	NString text;
	if (!GetAttribute(name, text))
	{
		return false;
	}
	value = StringToBool(text.GetText());
	return true;
}

NXMLTree* NXMLTree::FindTreeByElementName(const NString& name, int* position) const
{
	return FindByName(Children, name, position);
}

NXMLAttribute* NXMLTree::FindAttributeByName(const NString& name, int* position) const
{
	return FindByName(Attributes, name, position);
}
