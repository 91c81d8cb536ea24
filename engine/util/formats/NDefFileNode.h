#pragma once

#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

class NDefFileNodeIterator;

// One node of a definition tree: a name, text values under interned keys and an
// ordered list of children whose names may repeat. A plain value, copied deeply.
class NDefFileNode
{
public:
	bool isDummy;
	NHashedString Name;
	NUtilMap<NString, NHashedString> Pairs;
	NUtilVector<NDefFileNode> Children;

	NDefFileNode();
	NDefFileNode(const NDefFileNode& other);
	NDefFileNode(NDefFileNode&& other) noexcept;
	NDefFileNode& operator=(const NDefFileNode& other);
	NDefFileNode& operator=(NDefFileNode&& other) noexcept;
	~NDefFileNode();

	// The answer to every failed child lookup: flagged as a dummy and emptied at every
	// call, so nothing an earlier caller wrote into it can reach the next one.
	static NDefFileNode& GetDummyNode();

	// The value under key, or one shared empty text when there is none.
	const NString& GetKeyValue(NHashedString key) const;
	// The child of that name counted from 0 by index, or the dummy node.
	const NDefFileNode& GetChildByName(NHashedString name, int index = 0) const;
	NUtilVector<NDefFileNode> GetAllChildrenByName(NHashedString name) const;
	NDefFileNodeIterator IterBegin(NHashedString name) const;

	// Drops every pair and child; the name and the dummy flag stay.
	void Empty();
	// Appends a default child and returns it, for builders that fill children in place.
	NDefFileNode& AddChild();

private:
	void Release();
	void Steal(NDefFileNode& other);
};
