/*
 * Keeps the legend in a map ordered by character, which Define fills line by line and the two
 * lookups search in either direction.
 */
#include "Legend.h"

#include "SourceWords.h"

namespace
{
// Characters that can stand in a row of pixels: printable ASCII but the blank.
bool IsPaintCharacter(char c)
{
	return c > ' ' && c < 0x7F;
}
} // namespace

bool Legend::Define(const std::string& line, std::string& error)
{
	// substr(1) would throw on an empty line, so that case takes 0 and is refused below.
	const std::string rest = SourceWords::Trim(line.substr(line.empty() ? 0 : 1));
	// The first character is taken before any trimming or search for '=', so "= = 0A" defines '='
	// itself.
	if (line.empty() || !IsPaintCharacter(line[0]) || rest.empty() || rest[0] != '=')
	{
		error = "expected a legend line 'C = VALUE' with one printable character C, found '" + line + "'";
		return false;
	}
	LegendValue value;
	// Parsing into a local keeps the character's earlier definition when the new line is bad.
	if (!LegendValue::Parse(SourceWords::Trim(rest.substr(1)), value, error))
		return false;
	entries[line[0]] = value;
	return true;
}

const LegendValue* Legend::Find(char c) const
{
	const auto found = entries.find(c);
	return found == entries.end() ? nullptr : &found->second;
}

char Legend::CharacterFor(const LegendValue& value) const
{
	for (const auto& [c, entry] : entries)
	{
		if (entry == value)
			return c;
	}
	return 0;
}
