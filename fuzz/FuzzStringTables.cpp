// libFuzzer target: any text read as the language list, as a shipped string file and as each
// language's copy of it (one named by the list, one from the per-user folder) must load, answer
// every lookup, be altered and counted, and list the languages without fault.

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "NCore.h"
#include "NFileHelpers.h"
#include "NINIFile.h"
#include "NLocMgr.h"
#include "NUtilMapIter.h"

namespace
{
const char* const FileName = "Fuzzed.txt";

// Every key of every section of the shipped file, and a few the text may not hold.
NUtilVector<NLocKey> KeysOf(NINIFile& file, NHashedString fileKey)
{
	NUtilVector<NLocKey> keys;
	typedef NUtilMap<NString, NHashedString> Keys;
	for (NUtilMapIter<Keys, NHashedString> section(file.Entries); section.isValid(); section.next())
	{
		for (NUtilMapIter<NString, NHashedString> key(section.value()); key.isValid(); key.next())
			keys.push(NLocKey{fileKey, section.key(), key.key()});
	}
	keys.push(NLocKey{fileKey, NHashedString(), NHashedString("Missing")});
	keys.push(NLocKey{NHashedString("Nowhere"), NHashedString(), NHashedString("Missing")});
	return keys;
}

// The languages the list names, each read from the fuzz folder under its prefix.
void AddLanguages(NLocMgr& loc, NINIFile& list)
{
	auto* prefixes = list.Entries.find(NHashedString("Prefixes"));
	if (!prefixes)
		return;
	for (NUtilMapIter<NString, NHashedString> entry(prefixes->entry.value); entry.isValid(); entry.next())
		loc.AddKnownLanguage(entry.key().getString(), entry.value().GetText());
}

// The same text as the per-user language "Fuzzed", read from disk.
void WriteUserLanguage(const std::string& text)
{
	NCore* core = NCore::GetInstance();
	char folder[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(folder, core->GetLocalAppDataPathName(), core->GetLocalizationFolderName(), true);
	const std::string language = std::string(folder) + "Fuzzed";
	mkdir(language.c_str(), 0755);
	if (FILE* file = fopen((language + "/" + FileName).c_str(), "wb"))
	{
		fwrite(text.data(), 1, text.size(), file);
		fclose(file);
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const bool Ready = (setenv("XDG_DATA_HOME", "/tmp/halcyra-fuzz-strings", 1), true);
	(void)Ready;
	const std::string text(reinterpret_cast<const char*>(data), size);
	FuzzFiles::Write(FileName, data, size);
	WriteUserLanguage(text);
	NINIFile list;
	list.BuildINIFile(text.c_str(), (int)text.size(), false, false);

	NLocMgr loc;
	loc.AddStringFile("Startup.txt");
	loc.AddStringFile(FileName);
	AddLanguages(loc, list);
	loc.SetDefaultPath("", true);
	loc.SetDefaultPath("", false);
	const NHashedString fileKey("Fuzzed");
	const NUtilVector<NLocKey> keys = KeysOf(*loc.defaultStrings[fileKey], fileKey);

	NUtilVector<NString> languages;
	loc.EnumerateAvailableLanguages(languages);
	languages.push(NString("Fuzzed"));
	for (const NString& language : languages)
	{
		loc.SetLocalizedPath(language.GetText(), false);
		loc.RequestLocalizedStrings(language, keys);
		for (bool xOut : {false, true})
		{
			loc.XOutTest = xOut;
			for (const NLocKey& key : keys)
			{
				bool inLanguage = false;
				loc.GetString(key.file, key.section, key.key);
				loc.HasString(key.file, key.section, key.key, inLanguage);
				loc.AlterString(key.file, key.section, key.key, NString(key.key), NString("%s%n"));
			}
		}
		loc.ClearAlterations();
		int first = 0, second = 0;
		loc.GetLocPercent(first, second);
		loc.GetDefaultStringStats(first, second);
	}
	return 0;
}
