#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "NPackFileContent.h"
#include "NTextIndex.h"
#include "NUtilVector.h"

class NString;

// A content pack: a 16-byte header, the content files' bytes, and a directory of 256-byte entries
// at the end. Names are looked up ignoring letter case; the first entry of a name wins. A hash index
// of the names, built when the directory is read and kept as entries are added, makes a look-up
// independent of the number of entries.
// A pack opened for writing or editing works on a private copy; the pack file itself is only ever
// replaced whole, by Close or SaveAs, so a failed write leaves the old pack as it was. Until then
// GetFileInfo and popen, which hand out the pack's path, report its entries as absent.
class NPackFile
{
public:
	static const uint32_t MAGIC = 0x6B706E2E; // ".npk" as stored, little-endian
	static const int HEADER_SIZE = 16;
	static const int OLD_HEADER_SIZE = 12;

	NPackFile();
	~NPackFile();
	NPackFile(const NPackFile&) = delete;
	NPackFile& operator=(const NPackFile&) = delete;

	// Reading side. A pack whose header or directory does not fit its file is refused (logged).
	bool OpenForRead(const char* path);
	bool ReadInFile();
	bool FileExistsP(const char* name);
	int GetFileSizeP(const char* name);
	bool GetEntry(const char* name, void*& data, int& length);
	bool GetFileInfo(const char* name, int& size, int& offset, char*& path);
	int popen(FILE** file, const char* name);
	void ListFiles(NUtilVector<NString>& names, const char* pattern);
	// Says whether an entry of the name is to be written.
	typedef std::function<bool(const char* name)> EntryFilter;
	// ExtractAllTo into the per-user content dump folder.
	void DumpAllContent(const EntryFilter& wanted = nullptr);
	// Writes every entry the filter wants (all, without one) under its name into folder (ending in
	// "/"), each name once: the first entry of a name is the one reads find. Names that would leave
	// the folder are skipped. Returns the number of entries written.
	int ExtractAllTo(const char* folder, const EntryFilter& wanted = nullptr);

	// Writing side.
	bool OpenForWrite(const char* path);
	bool OpenForEdit(const char* path);
	bool AddEntryFromData(const char* name, const void* data, int length);
	bool AddEntryFromFile(const char* diskPath, const char* name);
	bool DeleteEntry(const char* name);
	bool OptimizeContents();
	bool WriteOutFileHeaderAndDirectory();
	bool Close();
	bool SaveAs(const char* newPath);

	// Index access; GetEntry and GetEntryDetails return the next index, 0 after the last one.
	int Find(const char* name);
	int GetEntry(int index, void*& data, int& length);
	int GetEntryDetails(int index, char*& name, int& length);

	bool IsOpen() const { return open; }
	bool IsWritable() const { return writable; }
	const char* GetPath() const { return path; }
	int GetNumEntries() const { return (int)entries.count; }
	uint16_t GetMajorVersion() const { return majorVersion; }

private:
	bool open;
	bool writable;
	FILE* file;
	char* path;
	uint32_t magic;
	uint16_t majorVersion;
	uint16_t minorVersion;
	uint32_t directoryOffset;
	uint32_t directorySize;
	NUtilVector<NPackFileContent> entries;
	NTextIndex nameIndex;
	// One past the furthest byte of any entry, at least the header: where added bytes go.
	uint32_t dataEnd;

	void SetPath(const char* newPath);
	bool OpenFile(const char* newPath, const char* mode);
	bool ReadHeader(int64_t fileSize, int& headerSize);
	bool ReadDirectory(int64_t fileSize, int headerSize);
	bool Refuse(const char* reason);
	bool CopyIntoWorkFile(FILE* original);
	bool ReadEntryBytes(const NPackFileContent& entry, void*& data, int& length);
	bool AddEntry(const char* name, const void* data, int length);
	void IndexEntries();
	void NoteEntry(unsigned int index);
	bool CloseFile();
};
