/*
 * Turns a minimap's name into a readable region title. The constructor reads two tables from the
 * definitions, minimap name to collection ID and collection ID to string key, and Title follows
 * them in that order before fetching the string and tidying its capitals. The tables are filled
 * once, so later lookups need no definition tree.
 */
#include "RegionNames.h"

#include <cstring>

#include "NDefFileNodeIterator.h"
#include "NLocMgr.h"

namespace
{
// Each child of the first node of that name under the root that has both keys: the first key's
// value, interned, maps to the second's.
void ReadPairs(const NDefFileNode& root, const char* group, const char* entry, const char* from,
               const char* to, NUtilMap<NHashedString, NHashedString>& into)
{
	const NHashedString fromKey(from), toKey(to);
	const NDefFileNode& parent = root.GetChildByName(NHashedString(group));
	for (NDefFileNodeIterator child = parent.IterBegin(NHashedString(entry)); child(); child.Advance())
	{
		const NDefFileNode& node = child.Get();
		// Both keys are required, so an incomplete entry is left out and later reads as unknown.
		// The mapped value goes to insert first and the lookup key second.
		if (node.Pairs.find(fromKey) && node.Pairs.find(toKey))
			into.insert(NHashedString(node.GetKeyValue(toKey).GetText()),
			            NHashedString(node.GetKeyValue(fromKey).GetText()));
	}
}

bool IsWhitespace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

RegionNames::RegionNames(const NDefFileNode& root)
{
	ReadPairs(root, "Collections", "Collection", "ID", "LocKey", collections);
	ReadPairs(root, "Minimaps", "Minimap", "Name", "CollID", minimaps);
}

NHashedString RegionNames::LocKeyOf(NHashedString minimapName) const
{
	const auto* collection = minimaps.find(minimapName);
	// A gap at either step yields the empty hash, and Title still asks for a string with it.
	if (!collection)
		return NHashedString();
	const auto* key = collections.find(collection->entry.value);
	return key ? key->entry.value : NHashedString();
}

NString RegionNames::Title(const NString& minimapName) const
{
	static const NHashedString File("HalcyraGame"), Section("Collections");
	const NHashedString key = LocKeyOf(NHashedString(minimapName.GetText()));
	return Prettify(NLocMgr::GetInstance()->GetString(File, Section, key));
}

NString RegionNames::Prettify(const NString& name)
{
	char BeautifiedBuffer[BEAUTIFIED_SIZE];
	std::strncpy(BeautifiedBuffer, name.GetText(), BEAUTIFIED_SIZE - 1);
	// strncpy writes no terminator when the name fills the buffer, so one is set here; longer
	// names are cut to BEAUTIFIED_SIZE - 1 bytes.
	BeautifiedBuffer[BEAUTIFIED_SIZE - 1] = 0;
	// Starting at the second character keeps the first as it is and makes at[-1] valid; an empty
	// name ends the loop at once. "OLD-TOWN GATE" becomes "Old-town Gate", because a hyphen is not
	// whitespace.
	for (char* at = BeautifiedBuffer + (BeautifiedBuffer[0] ? 1 : 0); *at; ++at)
	{
		if (*at >= 'A' && *at <= 'Z' && !IsWhitespace(at[-1]))
			*at = static_cast<char>(*at - 'A' + 'a');
	}
	return NString(BeautifiedBuffer);
}
