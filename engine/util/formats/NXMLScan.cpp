/*
 * Walks the text after an element's start tag and notes each tag with the nesting level reached
 * after it, until the element's own end tag turns up. Run does this walk and replaces what the
 * previous one kept; Answer then looks up the end tags of nested elements without walking the
 * content again. SortLevels groups the end tags by level the first time Answer needs them. The
 * kept tags point into the text, so it must stay in place between Run and the Answer calls that
 * follow.
 */
#include "NXMLScan.h"

#include "NXMLText.h"

using namespace NXMLText;

NXMLScan::NXMLScan()
{
	tags.noShrink = true;
	byLevel.noShrink = true;
	levelStarts.noShrink = true;
	levelFill.noShrink = true;
}

void NXMLScan::Run(const char* content, const char* end, const NString& name, const char*& closing,
                   const char*& after)
{
	tags.setSize(0);
	levelsSorted = false;
	closing = nullptr;
	after = end;
	// The searched element is already open, so the count starts at 1. If a holds a single element
	// b, the tags b, /b and /a get levels 2, 1 and 0, and the search for a ends at the third.
	int depth = 1;
	const char* scan = content;
	while (SkipTo(scan, end, '<'))
	{
		Tag tag;
		tag.at = scan++;
		SkipWhite(scan, end);
		tag.closes = !AtEnd(scan, end) && *scan == '/';
		if (tag.closes)
		{
			scan++;
			tag.name = SpanElementName(scan, end, tag.nameLength);
			depth--;
		}
		else if (SkipTo(scan, end, '>') && scan[-1] != '-' && scan[-1] != '/')
		{
			depth++;
		}
		tag.resume = scan;
		tag.level = depth;
		tags.push(tag);
		// An end tag of another name at level 0 does not stop the search: the count goes on and
		// may fall below zero, which is why levels are later offset by lowestLevel.
		if (tag.closes && depth == 0 && Names(tag, name))
		{
			Close(tag, end, closing, after);
			return;
		}
	}
}

void NXMLScan::Answer(const char* content, const char* end, const NString& name, const char*& closing,
                      const char*& after)
{
	closing = nullptr;
	after = end;
	const int start = FirstTagFrom(content);
	if (start == (int)tags.count || tags[start].at >= end)
	{
		return;
	}
	// The nested search counts from its own level: it ends where the level falls one below it.
	const int wanted = (start > 0 ? tags[start - 1].level : 1) - 1;
	SortLevels();
	const int slot = wanted - lowestLevel;
	if (slot < 0 || slot + 1 >= (int)levelStarts.count)
	{
		return;
	}
	int low = levelStarts[slot];
	int high = levelStarts[slot + 1];
	while (low < high)
	{
		const int middle = (low + high) / 2;
		if (byLevel[middle] < start)
			low = middle + 1;
		else
			high = middle;
	}
	// Tags of one level are in text order, so the first one at or past end rules out the rest.
	for (int i = low; i < levelStarts[slot + 1] && tags[byLevel[i]].at < end; ++i)
	{
		if (Names(tags[byLevel[i]], name))
		{
			Close(tags[byLevel[i]], end, closing, after);
			return;
		}
	}
}

bool NXMLScan::Names(const Tag& tag, const NString& name)
{
	return tag.nameLength == name.byteLength && memcmp(tag.name, name.GetText(), tag.nameLength) == 0;
}

// The index of the first tag at or after a position; the count when there is none.
int NXMLScan::FirstTagFrom(const char* at) const
{
	int low = 0;
	int high = (int)tags.count;
	while (low < high)
	{
		const int middle = (low + high) / 2;
		if (tags[middle].at < at)
			low = middle + 1;
		else
			high = middle;
	}
	return low;
}

// Orders the end tags by level, once per search, when a nested element first asks.
void NXMLScan::SortLevels()
{
	if (levelsSorted)
	{
		return;
	}
	levelsSorted = true;
	int lowest = 0;
	int highest = -1;
	for (const Tag& tag : tags)
	{
		if (!tag.closes)
			continue;
		const bool first = highest < lowest;
		lowest = first || tag.level < lowest ? tag.level : lowest;
		highest = first || tag.level > highest ? tag.level : highest;
	}
	lowestLevel = lowest;
	// One entry per level plus a final bound: one end tag each at levels 0 and 1 gives the starts
	// 0, 1, 2. With no end tags the list stays empty and Answer finds nothing.
	levelStarts.setSize(highest >= lowest ? (unsigned int)(highest - lowest + 2) : 0);
	for (int& count : levelStarts)
		count = 0;
	for (const Tag& tag : tags)
	{
		if (tag.closes)
			levelStarts[tag.level - lowest + 1]++;
	}
	for (unsigned int i = 1; i < levelStarts.count; ++i)
		levelStarts[i] += levelStarts[i - 1];
	byLevel.setSize(levelStarts.count ? (unsigned int)levelStarts[levelStarts.count - 1] : 0);
	levelFill.setSize(levelStarts.count);
	for (unsigned int i = 0; i < levelStarts.count; ++i)
		levelFill[i] = levelStarts[i];
	for (unsigned int i = 0; i < tags.count; ++i)
	{
		if (tags[i].closes)
			byLevel[levelFill[tags[i].level - lowest]++] = (int)i;
	}
}

// An end tag found: reading goes on past its '>', within the searching element's end.
void NXMLScan::Close(const Tag& tag, const char* end, const char*& closing, const char*& after) const
{
	closing = tag.at;
	after = tag.resume;
	if (SkipTo(after, end, '>'))
	{
		after++;
	}
}
