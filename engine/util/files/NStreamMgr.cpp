#include "NStreamMgr.h"

#include <cstring>

#include "NFileHelpers.h"
#include "NPackFile.h"
#include "NString.h"

NStreamMgr* NStreamMgr::Instance = nullptr;
char NStreamMgr::FolderFileAppendedName[NStreamMgr::FOLDER_PATH_SIZE];

NStreamMgr::NStreamMgr() {}

NStreamMgr::~NStreamMgr()
{
	CloseAllSources();
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

NStreamMgr* NStreamMgr::GetInstance()
{
	if (!Instance)
	{
		Instance = new NStreamMgr();
	}
	return Instance;
}

// Content names come from data files and packs: one that would lead out of the folder, or that does
// not fit the path buffer, is simply not there.
bool NStreamMgr::FolderHas(const char* folder, const char* name)
{
	FolderFileAppendedName[0] = 0;
	if (!IsContainedRelativePath(name))
	{
		return false;
	}
	int length = snprintf(FolderFileAppendedName, FOLDER_PATH_SIZE, "%s%s", folder, name);
	if (length < 0 || length >= FOLDER_PATH_SIZE)
	{
		FolderFileAppendedName[0] = 0;
		return false;
	}
	return FileExists(FolderFileAppendedName);
}

int NStreamMgr::FindSource(const char* name, unsigned char flags)
{
	for (unsigned int i = 0; i < sources.count; ++i)
	{
		const StreamSource& source = sources[i];
		bool hit = source.pack ? (flags & SOURCE_PACKS) && source.pack->FileExistsP(name)
		                       : (flags & SOURCE_FOLDERS) && FolderHas(source.folder, name);
		if (hit)
		{
			return (int)i;
		}
	}
	return -1;
}

bool NStreamMgr::FileExistsS(const char* name, unsigned char flags)
{
	return FindSource(name, flags) >= 0;
}

bool NStreamMgr::ReadContentsAlloc(const char* name, void*& buffer, int& length, unsigned char flags,
                                   bool addNul)
{
	char* text = nullptr;
	bool found = ReadContentsAllocChar(name, text, length, flags, addNul);
	buffer = text;
	return found;
}

// Both kinds of source hand back one byte more than the file, holding a NUL, whether asked or not.
bool NStreamMgr::ReadContentsAllocChar(const char* name, char*& buffer, int& length, unsigned char flags,
                                       bool /*addNul*/)
{
	buffer = nullptr;
	length = -1;
	int index = FindSource(name, flags);
	if (index < 0)
	{
		return false;
	}
	if (sources[index].pack)
	{
		void* data = nullptr;
		bool read = sources[index].pack->GetEntry(name, data, length);
		buffer = (char*)data;
		return read;
	}
	FILE* file = fopen(FolderFileAppendedName, "rb");
	if (!file)
	{
		return false;
	}
	length = ReadFileToBuffer(file, buffer);
	fclose(file);
	return true;
}

int NStreamMgr::sopen(FILE** file, const char* name, unsigned char flags)
{
	int index = FindSource(name, flags);
	if (index >= 0 && sources[index].pack)
	{
		return sources[index].pack->popen(file, name);
	}
	if (index >= 0)
	{
		FILE* opened = fopen(FolderFileAppendedName, "rb");
		if (!opened)
		{
			return 2;
		}
		*file = opened;
		return 0;
	}
	if (flags & SOURCE_BARE_PATH)
	{
		// The last resort of binary streams: the caller tests the handle.
		*file = name ? fopen(name, "rb") : nullptr;
		return 0;
	}
	return 2;
}

// Size of the file that the last folder hit left in FolderFileAppendedName.
int NStreamMgr::FolderFileSize()
{
	FILE* file = fopen(FolderFileAppendedName, "rb");
	if (!file)
	{
		return -1;
	}
	int size = GetFileSize(file);
	fclose(file);
	return size;
}

int NStreamMgr::GetFileSizeS(const char* name, unsigned char flags)
{
	int index = FindSource(name, flags);
	if (index < 0)
	{
		return -1;
	}
	return sources[index].pack ? sources[index].pack->GetFileSizeP(name) : FolderFileSize();
}

bool NStreamMgr::GetFileInfo(const char* name, int& size, int& offset, char*& packPath, unsigned char flags)
{
	size = -1;
	offset = -1;
	int index = FindSource(name, flags);
	if (index >= 0 && sources[index].pack)
	{
		return sources[index].pack->GetFileInfo(name, size, offset, packPath);
	}
	size = index >= 0 ? FolderFileSize() : -1;
	offset = size >= 0 ? 0 : -1;
	return size >= 0;
}

void NStreamMgr::ListFiles(NUtilVector<NString>& names, const char* pattern, bool recursive)
{
	for (unsigned int i = 0; i < sources.count; ++i)
	{
		if (sources[i].pack)
		{
			sources[i].pack->ListFiles(names, pattern);
		}
		else
		{
			ListAllFiles(sources[i].folder, pattern, names, recursive);
		}
	}
}

void NStreamMgr::AddSourcePack(const char* path)
{
	if (!FileExists(path))
	{
		return;
	}
	NPackFile* pack = new NPackFile();
	if (!pack->OpenForRead(path))
	{
		delete pack;
		return;
	}
	StreamSource source;
	source.pack = pack;
	sources.push(source);
}

void NStreamMgr::AddSourceFolder(const char* path)
{
	if (!path)
	{
		return;
	}
	size_t length = strlen(path);
	bool addSlash = length > 0 && path[length - 1] != '/';
	StreamSource source;
	source.folder = new char[length + 2];
	snprintf(source.folder, length + 2, "%s%s", path, addSlash ? "/" : "");
	sources.push(source);
}

const char* NStreamMgr::AddFolderOfFile(const char* path)
{
	if (!path)
	{
		return nullptr;
	}
	const char* slash = strrchr(path, '/');
	if (!slash)
	{
		AddSourceFolder("");
		return path;
	}
	AddSourceFolder(NString(path, (int)(slash - path + 1)).GetText());
	return slash + 1;
}

void NStreamMgr::RemoveSource(unsigned int index)
{
	if (sources[index].pack)
	{
		sources[index].pack->Close();
		delete sources[index].pack;
	}
	delete[] sources[index].folder;
	sources.erase(index, 1);
}

// Removes every pack (or folder) source stored under exactly that path.
void NStreamMgr::RemoveSources(const char* path, bool packs)
{
	for (unsigned int i = 0; path && i < sources.count;)
	{
		const StreamSource& source = sources[i];
		const char* stored = packs ? (source.pack ? source.pack->GetPath() : nullptr) : source.folder;
		if (stored && strcmp(stored, path) == 0)
		{
			RemoveSource(i);
		}
		else
		{
			++i;
		}
	}
}

void NStreamMgr::RemoveSourcePack(const char* path)
{
	RemoveSources(path, true);
}

void NStreamMgr::RemoveSourceFolder(const char* path)
{
	RemoveSources(path, false);
}

void NStreamMgr::CloseAllSources()
{
	while (sources.count > 0)
	{
		RemoveSource(sources.count - 1);
	}
}

// Each name is dumped from the source reads take it from, so a later pack's copy never overwrites
// the one the game reads; a name a folder source holds first is left to that folder.
void NStreamMgr::DumpAllContent()
{
	for (unsigned int i = 0; i < sources.count; ++i)
	{
		if (sources[i].pack)
		{
			sources[i].pack->DumpAllContent([this, i](const char* name)
			                                { return FindSource(name, SOURCE_CONTENT) == (int)i; });
		}
	}
}
