/*
 * Keeps INI text as a two-level map with a second map of changed values laid over it. A load
 * empties both maps and sets the case flags, then has the parser call AddEntry for each pair it
 * finds. Lookups go through FindValue: GetEntry tries Alterations before Entries, while HasEntry
 * and AlterEntry consult Entries alone.
 */
#include "NINIFile.h"

#include "NAtomicFile.h"
#include "NFileHelpers.h"
#include "NINIFileParser.h"
#include "NLogTrace.h"
#include "NLogger.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "NUtilMapIter.h"

NINIFile::NINIFile() : SectionCaseSensitive(false), KeyCaseSensitive(false) {}

void NINIFile::Reset(bool sectionCaseSensitive, bool keyCaseSensitive)
{
	// The flags must be in place before ParseText runs, because AddEntry reads them for every name
	// it interns.
	Clear();
	SectionCaseSensitive = sectionCaseSensitive;
	KeyCaseSensitive = keyCaseSensitive;
}

void NINIFile::ParseText(const char* text, int length, const char* what)
{
	// A text of exactly MAX_TEXT_BYTES, 1048576 bytes, is still parsed. The callers have run Reset
	// by now, so a refusal leaves both maps empty.
	if (length > NINIFileParser::MAX_TEXT_BYTES)
	{
		NLogger::Log(Text("NINIFile: %s was refused: its %d bytes are more than %d; nothing of it is read",
		                  what, length, NINIFileParser::MAX_TEXT_BYTES));
		return;
	}
	NINIFileParser parser;
	parser.ParseINIFileText(text, length, AddEntry, this);
}

void NINIFile::LoadINIFile(const char* path, bool direct, bool sectionCaseSensitive, bool keyCaseSensitive)
{
	LogTrace("LoadINIFile");
	Reset(sectionCaseSensitive, keyCaseSensitive);
	if (direct)
	{
		char* text = nullptr;
		int length = 0;
		ReadDiskFile(path, text, length);
		if (text)
		{
			ParseText(text, length, path);
			delete[] text;
		}
		return;
	}
	if (!path || !NStreamMgr::GetInstance()->FileExistsS(path, NStreamMgr::SOURCE_CONTENT))
	{
		return;
	}
	NLogger::Log("        Allocate buffer....");
	char* text = nullptr;
	int length = 0;
	// If text is still null after this call, the parser returns at once and delete[] does nothing,
	// so the file simply stays empty.
	NStreamMgr::GetInstance()->ReadContentsAllocChar(path, text, length, NStreamMgr::SOURCE_CONTENT, false);
	NLogger::Log("        Parse INI file text....");
	ParseText(text, length, path);
	NLogger::Log("        Delete buffer....");
	delete[] text;
}

void NINIFile::BuildINIFile(const char* text, int length, bool sectionCaseSensitive, bool keyCaseSensitive)
{
	LogTrace("BuildINIFile");
	Reset(sectionCaseSensitive, keyCaseSensitive);
	NLogger::Log("        Build INI file text....");
	ParseText(text, length, "an INI text");
}

void NINIFile::AddEntry(const char* section, const char* name, const char* value, void* file)
{
	NINIFile& ini = *static_cast<NINIFile*>(file);
	NHashedString sectionName(section, ini.SectionCaseSensitive);
	NHashedString valueName(name, ini.KeyCaseSensitive);
	// The first pair of a section creates its inner map. A repeated name overwrites the earlier
	// value, so "a=1" followed by "a=2" in one section leaves "2".
	ini.Entries[sectionName][valueName] = NString(value, -1);
}

const NString* NINIFile::FindValue(const NINISectionMap& map, NHashedString section, NHashedString name)
{
	// Both levels use find, since indexing would add an empty section for each failed lookup. The
	// result points into the map and is good only until that map is cleared.
	auto* names = map.find(section);
	auto* value = names ? names->entry.value.find(name) : nullptr;
	return value ? &value->entry.value : nullptr;
}

bool NINIFile::GetEntry(NHashedString section, NHashedString name, NString& value) const
{
	const NString* found = FindValue(Alterations, section, name);
	if (!found)
	{
		found = FindValue(Entries, section, name);
	}
	if (!found)
	{
		return false;
	}
	value = *found;
	return true;
}

bool NINIFile::HasEntry(NHashedString section, NHashedString name) const
{
	return FindValue(Entries, section, name) != nullptr;
}

void NINIFile::CreateEntry(NHashedString section, NHashedString name, NString value)
{
	Entries[section][name] = value;
}

bool NINIFile::AlterEntry(NHashedString section, NHashedString name, NString find, NString replacement)
{
	// Working from the loaded value means changes don't add up: with "10 20" loaded, replacing 10
	// by 5 gives "5 20", and then replacing 20 by 7 gives "10 7". When find does not occur, an
	// earlier alteration stays in force.
	const NString* loaded = FindValue(Entries, section, name);
	if (!loaded || loaded->Find(find, 0) < 0)
	{
		return false;
	}
	Alterations[section][name] = loaded->Replace(find, replacement);
	return true;
}

void NINIFile::ClearAlterations()
{
	Alterations.clear();
}

void NINIFile::Clear()
{
	Entries.clear();
	Alterations.clear();
}

bool NINIFile::SaveINIFile(const char* path) const
{
	NAtomicFile output;
	FILE* file = output.Open(path);
	if (!file)
	{
		return false;
	}
	bool firstSection = true;
	for (NUtilMapIter<const NUtilMap<NString, NHashedString>, NHashedString> section(Entries);
	     section.isValid(); section.next())
	{
		// The null name's pairs carry no header; that is the console history's form.
		if (section.key() != NHashedString())
		{
			// The blank line goes before a header, not after a section, so the output doesn't
			// start with one.
			fputs(Text("%s[%s]\r\n", firstSection ? "" : "\r\n", section.key().getString()), file);
		}
		firstSection = false;
		for (NUtilMapIter<const NString, NHashedString> pair(section.value()); pair.isValid(); pair.next())
		{
			// The colon is one of the parser's two separators, and the space after it is trimmed
			// off when the file is read again.
			fputs(Text("%s: %s\r\n", pair.key().getString(), pair.value().GetText()), file);
		}
	}
	return output.Commit();
}
