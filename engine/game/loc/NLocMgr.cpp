#include "NLocMgr.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "NINIFile.h"
#include "NLogTrace.h"
#include "NStringMgr.h"
#include "NUtilMapIter.h"

NLocMgr* NLocMgr::Instance = nullptr;

NLocMgr::~NLocMgr()
{
	DeleteAll(defaultStrings);
	DeleteAll(languageStrings);
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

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

NINIFile* NLocMgr::Load(const NString& path)
{
	NINIFile* file = new NINIFile();
	file->LoadINIFile(path.GetText(), false, false, false);
	return file;
}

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
		if (entry.startup != startup)
			continue;
		LogTrace("    Default INI Load");
		NINIFile* file = Load(entry.fileName);
		LogTrace("    Default string insert");
		Insert(defaultStrings, entry.key, file);
	}
}

// A known language's files are read through the content sources under its prefix.
void NLocMgr::SetLocalizedPath(const char* name, bool startupOnly)
{
	LogTrace("SetLocalizedPath");
	DeleteAll(languageStrings);
	language = name;
	languageSet = language.byteLength > 0;
	const auto* known = languageSet ? knownLanguages.find(NHashedString(name)) : nullptr;
	if (!known)
		return;
	for (const TOCEntry& entry : tableOfContents)
	{
		if (entry.startup || !startupOnly)
			Insert(languageStrings, entry.key, Load(known->entry.value.prefix + entry.fileName));
	}
}

NString NLocMgr::GetString(NHashedString file, NHashedString section, NHashedString key)
{
	NString text;
	if (Find(languageStrings, file, section, key, text) || Find(defaultStrings, file, section, key, text))
		return XOutTest ? XOut(text) : text;
	text = Text("[String %s.%s.%s not found]", file.getString(), section.getString(), key.getString());
	return XOutTest ? XOut(text) : text;
}

void NLocMgr::GetDefaultStringStats(int& strings, int& words)
{
	strings = 0;
	words = 0;
}

float NLocMgr::GetLocPercent(int& defaultKeys, int& presentKeys)
{
	defaultKeys = 0;
	presentKeys = 0;
	return 0.0f;
}

void NLocMgr::GetTableOfContents(NUtilVector<NString>& names)
{
	names.clear();
	for (const TOCEntry& entry : tableOfContents)
	{
		names.push(entry.fileName);
	}
}

NString NLocMgr::XOut(const NString& text)
{
	static const char kept[] = "\x7f\x81\x8d\x8f\x90\x9d";
	std::string masked(text.GetText());
	for (char& byte : masked)
	{
		const unsigned char value = static_cast<unsigned char>(byte);
		if (value > 0x20 && !std::strchr(kept, byte))
		{
			byte = 'X';
		}
	}
	return NString(masked.c_str());
}
