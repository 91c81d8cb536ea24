#include "NLocMgr.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "NStringMgr.h"

NLocMgr* NLocMgr::Instance = nullptr;

NLocMgr::~NLocMgr()
{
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

void NLocMgr::SetDefaultPath(const char*, bool) {}

void NLocMgr::SetLocalizedPath(const char* name, bool)
{
	language = name;
	languageSet = language.byteLength > 0;
}

NString NLocMgr::GetString(NHashedString file, NHashedString section, NHashedString key)
{
	NString text(Text("[String %s.%s.%s not found]", file.getString(), section.getString(), key.getString()));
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
