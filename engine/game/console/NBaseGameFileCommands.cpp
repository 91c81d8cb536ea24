#include "NBaseGame.h"

#include <cstdio>
#include <cstring>

#include "NAtomicFile.h"
#include "NFileHelpers.h"
#include "NLocMgr.h"
#include "NLogger.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"

// The console commands that write content out and point at the per-user files, and the
// localisation's figures.
namespace
{
// The folder the string tables are copied into, made when missing; empty when it cannot be named.
NString StringDumpFolder(NBaseGame& game)
{
	char path[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(path, game.GetLocalAppDataPathName(), game.GetLocalizationFolderName(), true);
	if (!path[0])
		return NString();
	GetLocalAppDataPath(path, game.GetLocalAppDataPathName(),
	                    Text("%sEnglish", game.GetLocalizationFolderName()), true);
	return NString(path);
}

// The whole file, replacing one of the same name only once every byte is written.
bool WriteWholeFile(const char* path, const void* bytes, int length)
{
	NAtomicFile file;
	FILE* out = file.Open(path);
	if (!out)
		return false;
	if (length > 0 && fwrite(bytes, 1, (size_t)length, out) != (size_t)length)
	{
		file.Abandon();
		return false;
	}
	return file.Commit();
}

// The string table's name: the file name without its four-character extension.
NString TableName(const char* fileName)
{
	const int length = (int)std::strlen(fileName);
	return NString(fileName).Left(length < 4 ? length : length - 4);
}
} // namespace

StringTableDump NBaseGame::DumpStringTable()
{
	NUtilVector<NString> names;
	NLocMgr::GetInstance()->GetTableOfContents(names);
	NString folder;
	StringTableDump dump;
	for (const NString& name : names)
	{
		char* bytes = nullptr;
		int length = 0;
		if (!NStreamMgr::GetInstance()->ReadContentsAllocChar(name.GetText(), bytes, length,
		                                                      NStreamMgr::SOURCE_CONTENT, false))
			continue;
		if (!IsPlainFileName(name.GetText()))
		{
			NLogger::Log(Text("String table %s not dumped: its name leaves the folder", name.GetText()));
			dump.anyFailed = true;
		}
		else
		{
			if (folder.byteLength == 0)
				folder = StringDumpFolder(*this);
			const NString path(Text("%s/%s", folder.GetText(), name.GetText()));
			if (folder.byteLength > 0 && WriteWholeFile(path.GetText(), bytes, length))
			{
				console.ConsoleLog(Text("String table \"%s\" dumped to %s",
				                        TableName(name.GetText()).GetText(), path.GetText()));
				++dump.filesWritten;
			}
			else
			{
				NLogger::Log(Text("String table %s not dumped: %s could not be written", name.GetText(),
				                  path.GetText()));
				dump.anyFailed = true;
			}
		}
		delete[] bytes;
	}
	return dump;
}

void NBaseGame::CC_DumpStrings(NUtilVector<char*>&, void*)
{
	GetInstance()->DumpStringTable();
}

void NBaseGame::CC_DumpContent(NUtilVector<char*>&, void*)
{
	GetInstance()->DumpAllContent();
}

// Nothing is opened on this platform: the path is logged and fullscreen left, as for any page the
// game would show in a browser.
void NBaseGame::CC_OpenGameFolder(NUtilVector<char*>& tokens, void*)
{
	NBaseGame* game = GetInstance();
	char path[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(path, game->GetLocalAppDataPathName(), tokens.count > 1 ? tokens[1] : nullptr, false);
	game->OpenURL(NString(path));
}

void NBaseGame::CC_OpenConfigFile(NUtilVector<char*>&, void*)
{
	NBaseGame* game = GetInstance();
	char path[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(path, game->GetLocalAppDataPathName(), game->GetConfigFolderName(), false);
	game->OpenURL(NString(Text("%s%s", path, game->GetPreferencesFileName())));
}

void NBaseGame::CC_LocStats(NUtilVector<char*>&, void*)
{
	NLocMgr* loc = NLocMgr::GetInstance();
	NGameConsole& console = GetInstance()->console;
	const NString language =
	    loc->GetString(NHashedString("Startup"), NHashedString(), NHashedString("Autoglottonym"));
	console.ConsoleLog(Text("Current language: %s", language.GetText()));
	int defaultKeys = 0;
	int presentKeys = 0;
	const float covered = loc->GetLocPercent(defaultKeys, presentKeys);
	console.ConsoleLog(Text("Percent of localization of known strings: %4.2f%% (%d / %d)", covered * 100.0f,
	                        presentKeys, defaultKeys));
	int strings = 0;
	int words = 0;
	loc->GetDefaultStringStats(strings, words);
	console.ConsoleLog(Text("Number of strings: %d\nNumber of words: %d", strings, words));
}
