#pragma once

#include "NHashedString.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilVector.h"

class NINIFile;

// Owner of every user-visible string: the string files registered at start-up, the
// languages a user can choose and the chosen one. A lookup answers the chosen language's
// text, else the default text, else the not-found text.
class NLocMgr
{
public:
	struct TOCEntry
	{
		NString fileName;
		// The file name without its last four characters ("Menus.txt" gives "Menus").
		NHashedString key;
		// Only "Startup.txt" is read in the critical start-up phase.
		bool startup = false;
	};

	struct KnownLanguageEntry
	{
		NString name;
		NString prefix;
	};

	static NLocMgr* GetInstance();
	static NLocMgr* Instance;

	~NLocMgr();

	void AddStringFile(const char* fileName);
	// A second language of the same name (ignoring case) replaces the first.
	void AddKnownLanguage(const char* name, const char* prefix);
	void SetDefaultPath(const char* path, bool startup);
	// Chooses the language; an empty name means the default texts only.
	void SetLocalizedPath(const char* language, bool startupOnly);

	NString GetString(NHashedString file, NHashedString section, NHashedString key);
	void GetDefaultStringStats(int& strings, int& words);
	float GetLocPercent(int& defaultKeys, int& presentKeys);
	void GetTableOfContents(NUtilVector<NString>& names);

	// Every byte but control characters, blanks and a few Windows-1252 gaps becomes
	// "X", so that untranslated text stands out in a test of the layouts.
	static NString XOut(const NString& text);

	bool XOutTest = false;
	bool languageSet = false;
	NString language;
	NUtilVector<TOCEntry> tableOfContents;
	NUtilMap<KnownLanguageEntry, NHashedString> knownLanguages;
	// String files by file key, owned: the shipped texts and the chosen language's.
	typedef NUtilMap<NINIFile*, NHashedString> StringFiles;
	StringFiles defaultStrings;
	StringFiles languageStrings;

private:
	// A file missing from the content sources loads as an empty one.
	static NINIFile* Load(const NString& path);
	// Replaces the file held under the key.
	static void Insert(StringFiles& files, NHashedString key, NINIFile* file);
	static void DeleteAll(StringFiles& files);
	static bool Find(const StringFiles& files, NHashedString file, NHashedString section, NHashedString key,
	                 NString& text);
};
