// libFuzzer target: any bytes as a pack among the game's content sources, added as the game adds
// them (the executable's folder, "Mods/", the packs, "Saves/", then every ".vpk" the sources list,
// opened only by a plain name): here "HalcyraHeavy.npk" and a "Fuzz.vpk" beside it. Every name the
// sources list must then be found, sized, read, opened and dumped into the per-user content dump
// without fault, and no dumped file may land outside the dump folder.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "FuzzFiles.h"
#include "HalcyraGame.h"
#include "NFileHelpers.h"
#include "NStreamMgr.h"
#include "NString.h"

namespace
{
// Names beyond this many are left unread.
const unsigned int MOST_NAMES = 64;

HalcyraGame& Game()
{
	static HalcyraGame* const game = []
	{
		// Bare pack names open from the folder the input lies in, as from the executable's.
		if (chdir(FuzzFiles::Folder().c_str()) != 0)
			abort();
		HalcyraGame* made = new HalcyraGame();
		NCore::Instance = made;
		return made;
	}();
	return *game;
}

void ReadEach(NStreamMgr& streams)
{
	NUtilVector<NString> names;
	streams.ListFiles(names, "*", false);
	for (unsigned int i = 0; i < names.count && i < MOST_NAMES; ++i)
	{
		const char* name = names[i].GetText();
		const unsigned char flags = NStreamMgr::SOURCE_CONTENT;
		streams.FileExistsS(name, flags);
		streams.GetFileSizeS(name, flags);
		char* bytes = nullptr;
		int length = 0;
		streams.ReadContentsAllocChar(name, bytes, length, flags, true);
		delete[] bytes;
		int size = 0;
		int offset = 0;
		char* packPath = nullptr;
		streams.GetFileInfo(name, size, offset, packPath, flags);
		FILE* file = nullptr;
		if (streams.sopen(&file, name, flags) == 0 && file)
			fclose(file);
	}
}

// The dump is the only thing written into the per-user folder.
void CheckEverythingIsInTheDump(const std::string& dump)
{
	for (const auto& entry : std::filesystem::recursive_directory_iterator(FuzzFiles::Folder() + "user"))
	{
		if (entry.is_regular_file() && entry.path().string().rfind(dump, 0) != 0)
			__builtin_trap();
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	HalcyraGame& game = Game();
	FuzzFiles::Write("HalcyraHeavy.npk", data, size);
	FuzzFiles::Write("Fuzz.vpk", data, size);
	NStreamMgr* const files = NStreamMgr::Instance;
	NStreamMgr streams;
	NStreamMgr::Instance = &streams;
	streams.AddSourceFolder("");
	game.addStreamSources();
	ReadEach(streams);
	streams.DumpAllContent();
	NStreamMgr::Instance = files;
	char dump[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(dump, game.GetLocalAppDataPathName(), game.GetContentDumpFolderName(), false);
	CheckEverythingIsInTheDump(dump);
	std::error_code ignored;
	std::filesystem::remove_all(dump, ignored);
	return 0;
}
