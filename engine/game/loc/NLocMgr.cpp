/*
 * Keeps the game's texts in two maps of parsed string files, the default texts and the chosen
 * language's, and answers a lookup from the language map first. Files are registered in the table
 * of contents, then SetDefaultPath loads the defaults and SetLocalizedPath the language's. That
 * order matters, because coverage is only counted against a default file that is already loaded.
 * Both maps own their files through bare pointers, so replacing or emptying them has to go through
 * Insert and DeleteAll.
 */
#include "NLocMgr.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "NCore.h"
#include "NFileHelpers.h"
#include "NINIFile.h"
#include "NLogTrace.h"
#include "NLogger.h"
#include "NStringMgr.h"
#include "NUtilMapIter.h"

NLocMgr* NLocMgr::Instance = nullptr;

namespace
{
const char* const EnglishDumpFolder = "English";

// Words of one text: pieces between blanks, line by line, empty ones not counted.
int CountWords(const NString& text)
{
	int words = 0;
	NUtilVector<NString> lines;
	text.Split(NString("\n"), lines);
	for (const NString& line : lines)
	{
		// Only a blank parts words within a line, and an empty piece adds 0, so doubled blanks do
		// not raise the count.
		NUtilVector<NString> pieces;
		line.Split(NString(" "), pieces);
		for (const NString& piece : pieces)
			words += piece.byteLength > 0;
	}
	return words;
}
} // namespace

NLocMgr::~NLocMgr()
{
	DeleteAll(defaultStrings);
	DeleteAll(languageStrings);
	// Only the shared manager clears the pointer; destroying another instance leaves it alone.
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

// Creates the manager on the first call. Once that one is destroyed, the next call makes a new one
// with empty tables.
NLocMgr* NLocMgr::GetInstance()
{
	if (!Instance)
	{
		Instance = new NLocMgr();
	}
	return Instance;
}

void NLocMgr::AddStringFile(const char* fileName)
{
	TOCEntry entry;
	entry.fileName = fileName;
	// "Menus.txt" has 9 bytes, so 5 are kept. The lower bound of 0 keeps a name shorter than four
	// bytes from giving a negative length.
	const NString stem = entry.fileName.Left(std::max(0, entry.fileName.byteLength - 4));
	entry.key = NHashedString(stem.GetText());
	entry.startup = stem == "Startup";
	tableOfContents.push(entry);
}

void NLocMgr::AddKnownLanguage(const char* name, const char* prefix)
{
	KnownLanguageEntry entry;
	entry.name = name;
	entry.prefix = prefix;
	knownLanguages.insert(entry, NHashedString(name));
}

// An empty path skips the loader and gives a file without entries, so callers need no null check.
NINIFile* NLocMgr::Load(const NString& path, bool fromDisk)
{
	NINIFile* file = new NINIFile();
	if (path.byteLength > 0)
		file->LoadINIFile(path.GetText(), fromDisk, false, false);
	return file;
}

// The old file is deleted first, since the map holds only a pointer and would leak it. The new
// file must therefore not be the one already held under the key.
void NLocMgr::Insert(StringFiles& files, NHashedString key, NINIFile* file)
{
	if (auto* old = files.find(key))
		delete old->entry.value;
	files.insert(file, key);
}

void NLocMgr::DeleteAll(StringFiles& files)
{
	for (NUtilMapIter<NINIFile*, NHashedString> file(files); file.isValid(); file.next())
		delete file.value();
	// The pointers dangle after the loop, so the map must be emptied before anyone reads it again.
	files.clear();
}

bool NLocMgr::Find(const StringFiles& files, NHashedString file, NHashedString section, NHashedString key,
                   NString& text)
{
	const auto* found = files.find(file);
	return found && found->entry.value->GetEntry(section, key, text);
}

// Files are read by their table-of-contents names through the content sources; the folder is not used.
void NLocMgr::SetDefaultPath(const char*, bool startup)
{
	LogTrace("SetDefaultPath");
	for (const TOCEntry& entry : tableOfContents)
	{
		// The flag must match exactly, so loading every default file takes two calls, one for each
		// phase.
		if (entry.startup != startup)
			continue;
		LogTrace("    Default INI Load");
		NINIFile* file = Load(entry.fileName, false);
		LogTrace("    Default string insert");
		Insert(defaultStrings, entry.key, file);
	}
}

void NLocMgr::SetLocalizedPath(const char* name, bool startupOnly)
{
	LogTrace("SetLocalizedPath");
	// Comes before the early returns below, so a refused or empty name leaves lookups with the
	// default texts alone.
	ClearLocalizedContents();
	language = name ? name : "";
	// Stays true even when the name is refused below; it tells that a language was asked for, not
	// that a file was read.
	languageSet = language.byteLength > 0;
	if (!languageSet)
		return;
	// A name that is no folder of its own under "Localization/" reads nothing at all.
	if (!knownLanguages.find(NHashedString(language.GetText())) &&
	    UserLanguageFolder(language).byteLength == 0)
		return;
	for (const TOCEntry& entry : tableOfContents)
	{
		// Without startupOnly the start-up file is read again too, because the clearing above has
		// deleted it.
		if (entry.startup || !startupOnly)
			Insert(languageStrings, entry.key, GetINIFileForLocalization(language, entry));
	}
}

void NLocMgr::ClearLocalizedContents()
{
	DeleteAll(languageStrings);
	coverage.clear();
}

NString NLocMgr::UserLanguageFolder(const NString& name)
{
	// The name is checked before it becomes part of a path; the empty result makes callers read
	// nothing.
	if (!IsContainedRelativePath(name.GetText()))
	{
		NLogger::Log(
		    Text("The language %s names no folder under Localization/: no string file is read for it",
		         name.GetText()));
		return NString();
	}
	NCore* core = NCore::GetInstance();
	char folder[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(folder, core->GetLocalAppDataPathName(), core->GetLocalizationFolderName(), true);
	if (!folder[0])
	{
		NLogger::Log(Text("There is no per-user folder for the language %s: no string file is read for it",
		                  name.GetText()));
		return NString();
	}
	// Nothing is put between folder and name, so the folder has to end with a separator.
	return NString(folder) + name + "/";
}

NINIFile* NLocMgr::GetINIFileForLocalization(const NString& name, const TOCEntry& entry)
{
	NINIFile* file;
	if (const auto* known = knownLanguages.find(NHashedString(name.GetText())))
	{
		file = Load(known->entry.value.prefix + entry.fileName, false);
	}
	else
	{
		const NString folder = UserLanguageFolder(name);
		// With no folder the path stays empty instead of becoming the bare file name, so an empty
		// file results and nothing is opened.
		file = Load(folder.byteLength > 0 ? folder + entry.fileName : NString(), true);
	}
	RecordCoverage(entry, *file);
	return file;
}

void NLocMgr::RecordCoverage(const TOCEntry& entry, const NINIFile& file)
{
	const auto* shipped = defaultStrings.find(entry.key);
	// Without the default file there is nothing to measure against, and no coverage is stored.
	if (!shipped)
		return;
	LocalizationPercentEntry counts;
	typedef NUtilMap<NString, NHashedString> Keys;
	for (NUtilMapIter<Keys, NHashedString> section(shipped->entry.value->Entries); section.isValid();
	     section.next())
	{
		for (NUtilMapIter<NString, NHashedString> key(section.value()); key.isValid(); key.next())
		{
			++counts.defaultKeys;
			// Only keys of the default file are looked up. With 10 default keys, a translation
			// holding 7 of them and 2 of its own counts 7 of 10.
			counts.presentKeys += file.HasEntry(section.key(), key.key());
		}
	}
	coverage.insert(counts, entry.key);
}

NString NLocMgr::GetString(NHashedString file, NHashedString section, NHashedString key)
{
	NString text;
	if (Find(languageStrings, file, section, key, text) || Find(defaultStrings, file, section, key, text))
	{
		// Only found texts are masked; the not-found messages below stay readable.
		if (XOutTest)
			text = XOut(text);
	}
	else
	{
		// Names are interned texts of any spelling: they are arguments, never the format.
		if (defaultStrings.find(file))
			text =
			    Text("[String %s.%s.%s not found]", file.getString(), section.getString(), key.getString());
		else
			text = Text("[File %s for string %s.%s not found]", file.getString(), section.getString(),
			            key.getString());
		ReportMissing(NLocKey{file, section, key}, text);
	}
	// Runs after the masking and the logging, so the log holds the message as it was before this
	// step.
	text.ResolveAll();
	return text;
}

void NLocMgr::ReportMissing(const NLocKey& key, const NString& text)
{
	// The set is not emptied on a change of language, so a string already reported stays silent
	// afterwards.
	if (reportedMissing.exists(key))
		return;
	reportedMissing.insert(key);
	NLogger::Log(text.GetText());
}

bool NLocMgr::HasString(NHashedString file, NHashedString section, NHashedString key, bool& inLanguage)
{
	// Set before the lookup, so the caller gets a definite answer even when the language has no
	// such file.
	inLanguage = false;
	if (const auto* translated = languageStrings.find(file))
	{
		inLanguage = translated->entry.value->HasEntry(section, key);
		if (inLanguage)
			return true;
	}
	const auto* shipped = defaultStrings.find(file);
	return shipped && shipped->entry.value->HasEntry(section, key);
}

bool NLocMgr::AlterString(NHashedString file, NHashedString section, NHashedString key, const NString& from,
                          const NString& to)
{
	// The jeweller's line names a price the randomizer must never rewrite.
	static const NHashedString KeptFile("KRV_Strings"), KeptSection("NPC (Jeweller)"), KeptKey("String0011");
	// Stands before both lookups, so neither the default nor the translated line is touched.
	if (file == KeptFile && section == KeptSection && key == KeptKey)
		return false;
	const auto* shipped = defaultStrings.find(file);
	// The result comes from the default text alone; whether the translation held the same words is
	// not passed on.
	const bool altered = shipped && shipped->entry.value->AlterEntry(section, key, from, to);
	if (const auto* translated = languageStrings.find(file))
		translated->entry.value->AlterEntry(section, key, from, to);
	return altered;
}

void NLocMgr::ClearAlterations()
{
	for (StringFiles* files : {&defaultStrings, &languageStrings})
	{
		for (NUtilMapIter<NINIFile*, NHashedString> file(*files); file.isValid(); file.next())
			file.value()->ClearAlterations();
	}
}

// Counts the default texts alone, so the chosen language does not affect the totals.
void NLocMgr::GetDefaultStringStats(int& strings, int& words)
{
	strings = 0;
	words = 0;
	typedef NUtilMap<NString, NHashedString> Keys;
	for (NUtilMapIter<NINIFile*, NHashedString> file(defaultStrings); file.isValid(); file.next())
	{
		for (NUtilMapIter<Keys, NHashedString> section(file.value()->Entries); section.isValid();
		     section.next())
		{
			for (NUtilMapIter<NString, NHashedString> key(section.value()); key.isValid(); key.next())
			{
				++strings;
				words += CountWords(key.value());
			}
		}
	}
}

float NLocMgr::GetLocPercent(int& defaultKeys, int& presentKeys)
{
	defaultKeys = 0;
	presentKeys = 0;
	for (NUtilMapIter<LocalizationPercentEntry, NHashedString> file(coverage); file.isValid(); file.next())
	{
		defaultKeys += file.value().defaultKeys;
		presentKeys += file.value().presentKeys;
	}
	// A fraction from 0 to 1, not a percentage. Keys are summed before dividing, so large files
	// weigh more: 10 of 10 and 0 of 30 give 0.25. The test avoids dividing by zero when nothing is
	// recorded.
	return defaultKeys < 1 ? 0.0f : (float)presentKeys / (float)defaultKeys;
}

void NLocMgr::GetTableOfContents(NUtilVector<NString>& names)
{
	names.clear();
	for (const TOCEntry& entry : tableOfContents)
	{
		names.push(entry.fileName);
	}
}

void NLocMgr::EnumerateAvailableLanguages(NUtilVector<NString>& names)
{
	names.clear();
	for (NUtilMapIter<KnownLanguageEntry, NHashedString> known(knownLanguages); known.isValid(); known.next())
		names.push(known.value().name);
	NCore* core = NCore::GetInstance();
	char folder[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(folder, core->GetLocalAppDataPathName(), core->GetLocalizationFolderName(), true);
	// Without a per-user folder the list still holds the known languages added above.
	if (!folder[0])
		return;
	NUtilVector<NString> folders;
	ListAllFolders(folder, "*", folders, true);
	for (const NString& name : folders)
	{
		// A folder named like a known language would list it twice, and the "English" folder is
		// left out in any case of letters.
		if (!knownLanguages.find(NHashedString(name.GetText())) && !(name ^ EnglishDumpFolder))
			names.push(name);
	}
}

// Loads each file the keys mention once into a temporary map, then answers the keys in order, so
// text i belongs to key i. It bypasses GetString, so texts are neither masked nor resolved and a
// miss is not logged.
NUtilVector<NString> NLocMgr::RequestLocalizedStrings(const NString& name, const NUtilVector<NLocKey>& keys)
{
	StringFiles requested;
	for (const NLocKey& key : keys)
	{
		if (requested.find(key.file))
			continue;
		TOCEntry entry;
		// Rebuilds the name from the key, so this reaches only files that end in ".txt".
		entry.fileName = NString(key.file) + ".txt";
		entry.key = key.file;
		requested.insert(GetINIFileForLocalization(name, entry), key.file);
	}
	NUtilVector<NString> texts;
	for (const NLocKey& key : keys)
	{
		NString text;
		if (!Find(requested, key.file, key.section, key.key, text))
			Find(defaultStrings, key.file, key.section, key.key, text);
		texts.push(text);
	}
	// The temporary map owns its files, so they must be deleted before it goes out of scope.
	DeleteAll(requested);
	return texts;
}

NString NLocMgr::XOut(const NString& text)
{
	static const char kept[] = "\x7f\x81\x8d\x8f\x90\x9d";
	std::string masked(text.GetText());
	for (char& byte : masked)
	{
		// Where char is signed, bytes from 0x80 up are negative and would fail the comparison
		// without this cast.
		const unsigned char value = static_cast<unsigned char>(byte);
		// The first test also rules out a zero byte, which strchr would find as the terminator.
		// "Hi 5!" becomes "XX XX", with its length in bytes kept.
		if (value > 0x20 && !std::strchr(kept, byte))
		{
			byte = 'X';
		}
	}
	return NString(masked.c_str());
}
