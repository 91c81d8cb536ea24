#pragma once

#include "NString.h"
#include "NUtilVector.h"

// The search for the end tag of an element, with the tags it meets kept, so that each element
// nested inside finds its own end tag among them instead of searching its content again: reading a
// document then costs the same at any depth of nesting. The search runs from the element's content
// and counts tags: every end tag closes one, whatever its name, and every other tag opens one unless
// its first '>' follows '-' (a comment's end) or '/' (an empty element). It ends at an end tag of
// the element's name where the count comes back to zero.
class NXMLScan
{
public:
	// One scan serves many searches in turn: its storage is kept between them.
	NXMLScan();

	// Searches from content up to end for the end tag of an element named name. closing is the
	// '<' of that tag, or null when there is none; after is where reading goes on: past its '>',
	// or end.
	void Run(const char* content, const char* end, const NString& name, const char*& closing,
	         const char*& after);
	// The same search for an element nested in the one last searched, up to the end of the element
	// holding it, answered from the tags kept. Every tag met ends at or before the first '>' after
	// its '<', or where an end tag's name stops at a '>', so none reaches past the '>' that ends the
	// nested element's start tag: from its content on, its own search would meet the same tags.
	void Answer(const char* content, const char* end, const NString& name, const char*& closing,
	            const char*& after);

private:
	struct Tag
	{
		const char* at = nullptr;
		// Where the search went on after the tag.
		const char* resume = nullptr;
		const char* name = nullptr;
		int nameLength = 0;
		// Tags opened minus tags closed, once this one is counted.
		int level = 0;
		bool closes = false;
	};

	NUtilVector<Tag> tags;
	// The end tags ordered by level, then by position; those of one level start at
	// levelStarts[level - lowestLevel].
	NUtilVector<int> byLevel;
	NUtilVector<int> levelStarts;
	NUtilVector<int> levelFill;
	int lowestLevel = 0;
	bool levelsSorted = false;

	static bool Names(const Tag& tag, const NString& name);
	int FirstTagFrom(const char* at) const;
	void SortLevels();
	void Close(const Tag& tag, const char* end, const char*& closing, const char*& after) const;
};
