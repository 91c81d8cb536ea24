#pragma once

#include "NHashedString.h"
#include "NLocKey.h"
#include "NString.h"
#include "NUtilMap.h"
#include "NUtilSet.h"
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

	// How much of one default file a language file has.
	struct LocalizationPercentEntry
	{
		int defaultKeys = 0;
		int presentKeys = 0;
	};

	static NLocMgr* GetInstance();
	static NLocMgr* Instance;

	~NLocMgr();

	void AddStringFile(const char* fileName);
	// A second language of the same name (ignoring case) replaces the first.
	void AddKnownLanguage(const char* name, const char* prefix);
	void SetDefaultPath(const char* path, bool startup);
	// Chooses the language; an empty name means the default texts only. With startupOnly only
	// the start-up file is read.
	void SetLocalizedPath(const char* language, bool startupOnly);
	// Deletes every language file and forgets the coverage.
	void ClearLocalizedContents();
	// One string file of a language, owned by the caller and never null: a known language's
	// through the content sources under its prefix, any other from its folder under the per-user
	// "Localization/". Records the file's coverage of the default file.
	NINIFile* GetINIFileForLocalization(const NString& language, const TOCEntry& entry);

	NString GetString(NHashedString file, NHashedString section, NHashedString key);
	// Entries only, alterations not; inLanguage tells whether the language file had it.
	bool HasString(NHashedString file, NHashedString section, NHashedString key, bool& inLanguage);
	// Replaces every "from" in the default text (and the language's) by "to"; false, changing
	// nothing, when the default text lacks "from".
	bool AlterString(NHashedString file, NHashedString section, NHashedString key, const NString& from,
	                 const NString& to);
	void ClearAlterations();

	void GetDefaultStringStats(int& strings, int& words);
	float GetLocPercent(int& defaultKeys, int& presentKeys);
	void GetTableOfContents(NUtilVector<NString>& names);
	// The known languages, then the per-user language folders that are none of them.
	void EnumerateAvailableLanguages(NUtilVector<NString>& names);
	// The texts of another language, one per key, without choosing it; "" for a key found nowhere.
	NUtilVector<NString> RequestLocalizedStrings(const NString& language, const NUtilVector<NLocKey>& keys);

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
	NUtilMap<LocalizationPercentEntry, NHashedString> coverage;

private:
	// A file missing from the content sources loads as an empty one.
	static NINIFile* Load(const NString& path, bool fromDisk);
	// Replaces the file held under the key.
	static void Insert(StringFiles& files, NHashedString key, NINIFile* file);
	static void DeleteAll(StringFiles& files);
	static bool Find(const StringFiles& files, NHashedString file, NHashedString section, NHashedString key,
	                 NString& text);
	// The folder of a language that is no known one, with "/"; empty, and logged, when the name
	// would leave "Localization/" or there is no per-user folder.
	static NString UserLanguageFolder(const NString& language);
	void RecordCoverage(const TOCEntry& entry, const NINIFile& file);
	// Logs each missing string once, so that the log names what the string files lack.
	void ReportMissing(const NLocKey& key, const NString& text);

	NUtilSet<NLocKey> reportedMissing;
};
