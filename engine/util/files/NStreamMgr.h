#pragma once

#include <cstdio>

#include "NUtilVector.h"

class NPackFile;
class NStream;
class NString;

// Resolves every content read against an ordered list of sources, packs and folders: the first
// source added that has the name wins. Packs match names ignoring letter case, folders as the file
// system does. Results that carry data are new[] buffers the caller frees with delete[].
class NStreamMgr
{
public:
	// Source flags of every lookup.
	static const unsigned char SOURCE_PACKS = 1;
	static const unsigned char SOURCE_FOLDERS = 2;
	// sopen only: when no source has the name, the name itself is opened as a path.
	static const unsigned char SOURCE_BARE_PATH = 4;
	static const unsigned char SOURCE_ALL = 255;
	// Every content source, without the bare-path fallback.
	static const unsigned char SOURCE_CONTENT = SOURCE_PACKS | SOURCE_FOLDERS;

	static const int FOLDER_PATH_SIZE = 256;

	// Exactly one of the two is set; both are owned by the manager.
	struct StreamSource
	{
		NPackFile* pack = nullptr;
		char* folder = nullptr;
	};

	NStreamMgr();
	~NStreamMgr();
	NStreamMgr(const NStreamMgr&) = delete;
	NStreamMgr& operator=(const NStreamMgr&) = delete;

	static NStreamMgr* GetInstance();

	int FindSource(const char* name, unsigned char flags);
	bool FileExistsS(const char* name, unsigned char flags);
	// Null and -1 when no source has the name; the buffer always ends in a NUL after length bytes.
	bool ReadContentsAlloc(const char* name, void*& buffer, int& length, unsigned char flags, bool addNul);
	bool ReadContentsAllocChar(const char* name, char*& buffer, int& length, unsigned char flags,
	                           bool addNul);
	// 0 with a handle at the file's first byte; 2, handle untouched, when nothing has the name.
	int sopen(FILE** file, const char* name, unsigned char flags);
	// Opens the stream for reading.
	int sopen(NStream& stream, const char* name);
	int GetFileSizeS(const char* name, unsigned char flags);
	// In a pack: the entry's size, its offset in the pack file and the pack's path (owned by the
	// pack). In a folder: the file's size and offset 0, path untouched.
	bool GetFileInfo(const char* name, int& size, int& offset, char*& packPath, unsigned char flags);
	void ListFiles(NUtilVector<NString>& names, const char* pattern, bool recursive);

	void AddSourcePack(const char* path);
	void AddSourceFolder(const char* path);
	// Registers the folder that holds a disk path (the working folder for a bare name) and answers
	// the path's file name, by which content reads then find that file: how a tool reads one file
	// the way the engine reads content.
	const char* AddFolderOfFile(const char* path);
	void RemoveSourcePack(const char* path);
	// The path must be given as stored, with its trailing "/".
	void RemoveSourceFolder(const char* path);
	void CloseAllSources();
	void DumpAllContent();

	int GetNumSources() const { return (int)sources.count; }

	static NStreamMgr* Instance;
	// Folder path and name of the last folder lookup; after a folder hit, the file's full path.
	static char FolderFileAppendedName[FOLDER_PATH_SIZE];

private:
	NUtilVector<StreamSource> sources;

	bool FolderHas(const char* folder, const char* name);
	int FolderFileSize();
	void RemoveSource(unsigned int index);
	void RemoveSources(const char* path, bool packs);
};
