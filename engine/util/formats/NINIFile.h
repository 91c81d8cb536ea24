#pragma once

#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"

// Section name -> (value name -> value text), ordered by interned id.
typedef NUtilMap<NUtilMap<NString, NHashedString>, NHashedString> NINISectionMap;

// One INI text as section -> name -> value, with a second layer of alterations that
// shadows single values for GetEntry without touching what was loaded.
class NINIFile
{
public:
	NINISectionMap Entries;
	NINISectionMap Alterations;
	bool SectionCaseSensitive;
	bool KeyCaseSensitive;

	NINIFile();

	// Direct reads a disk path; otherwise the name is looked up in the content sources. A text
	// longer than NINIFileParser::MAX_TEXT_BYTES is refused with a log line and leaves the file empty.
	void LoadINIFile(const char* path, bool direct, bool sectionCaseSensitive, bool keyCaseSensitive);
	void BuildINIFile(const char* text, int length, bool sectionCaseSensitive, bool keyCaseSensitive);
	static void AddEntry(const char* section, const char* name, const char* value, void* file);

	bool GetEntry(NHashedString section, NHashedString name, NString& value) const;
	bool HasEntry(NHashedString section, NHashedString name) const;
	void CreateEntry(NHashedString section, NHashedString name, NString value);
	// Alters a loaded value by replacing every occurrence of find; always computed from
	// the loaded value, so a second alteration replaces the first.
	bool AlterEntry(NHashedString section, NHashedString name, NString find, NString replacement);
	void ClearAlterations();
	void Clear();

	// Writes the loaded layer (never the alterations) in ascending id order. The file is
	// replaced whole or not at all; false when it could not be written.
	bool SaveINIFile(const char* path) const;

private:
	void Reset(bool sectionCaseSensitive, bool keyCaseSensitive);
	// what names the text in the refusal's log line.
	void ParseText(const char* text, int length, const char* what);
	static const NString* FindValue(const NINISectionMap& map, NHashedString section, NHashedString name);
};
