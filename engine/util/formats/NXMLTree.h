#pragma once

#include "NHashedString.h"
#include "NString.h"
#include "NUtilVector.h"
#include "NBlockArenaObject.h"
#include "NXMLAttribute.h"

// One XML element: its name, attributes, child elements and the trimmed text runs
// found between its children. Owns its attributes and children.
class NXMLTree : public NBlockArenaObject
{
public:
	NString Name;
	NUtilVector<NXMLAttribute*> Attributes;
	NUtilVector<NXMLTree*> Children;
	NUtilVector<NString> Texts;

	NXMLTree() = default;
	explicit NXMLTree(const NString& name);
	explicit NXMLTree(NString&& name);
	~NXMLTree();
	NXMLTree(const NXMLTree&) = delete;
	NXMLTree& operator=(const NXMLTree&) = delete;

	// The first attribute of exactly that name; false (out value untouched) when there is none.
	bool GetAttribute(const char* name, NString& value) const;
	bool GetAttribute(const char* name, NHashedString& value) const;
	bool GetAttribute(const char* name, int& value) const;
	bool GetAttribute(const char* name, float& value) const;
	bool GetAttribute(const char* name, bool& value) const;

	// Search from *position (0 when null) for the next entry of exactly that name; the
	// position then stands just past it, or at the count when nothing matched.
	NXMLTree* FindTreeByElementName(const NString& name, int* position = nullptr) const;
	NXMLAttribute* FindAttributeByName(const NString& name, int* position = nullptr) const;

	template <typename T>
	static T* FindByName(const NUtilVector<T*>& entries, const NString& name, int* position);

	// Deletes the trees and empties the list.
	static void DeleteTrees(NUtilVector<NXMLTree*>& trees);
	// Deletes the trees of a list that is itself about to go, leaving it as it is: emptying it
	// could shrink its storage only to free it again.
	static void DeleteEach(const NUtilVector<NXMLTree*>& trees);
};

template <typename T>
T* NXMLTree::FindByName(const NUtilVector<T*>& entries, const NString& name, int* position)
{
	int count = (int)entries.count;
	int start = position ? *position : 0;
	if (start < 0)
	{
		start = 0;
	}
	for (int i = start; i < count; i++)
	{
		if (entries.array[i]->Name == name)
		{
			if (position)
			{
				*position = i + 1;
			}
			return entries.array[i];
		}
	}
	if (position && start < count)
	{
		*position = count;
	}
	return nullptr;
}
