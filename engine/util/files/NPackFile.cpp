/*
 * Reads, edits and writes pack files through one directory in memory, which name look-ups, byte
 * reads and edits share. Opening for reading checks header and directory before anything is handed
 * out; opening for edit does the same and then copies the bytes into a temporary file. Added bytes
 * go behind the last entry and deleted ones merely lose their directory entry, so Close first
 * closes the gaps, then writes header and directory and replaces the file at the path. Code that
 * changes entries or offsets must renew the name index and dataEnd, which are derived from them.
 */
#include "NPackFile.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "NAtomicFile.h"
#include "NCore.h"
#include "NFileHelpers.h"
#include "NLogger.h"
#include "NString.h"

namespace
{
// Offsets and sizes are handed out as int, so no pack may reach 2 GiB.
const int64_t MAX_PACK_SIZE = 0x7FFFFFFF;
// Typed int64_t so that std::min can compare it with the remaining count, which has that same
// type.
const int64_t COPY_CHUNK = 16384;

// Leaves the handle at the end of the file, so callers seek before they read. Returns -1 when the
// file cannot seek.
int64_t FileLength(FILE* file)
{
	if (fseeko(file, 0, SEEK_END) != 0)
	{
		return -1;
	}
	return ftello(file);
}

// Copies count bytes between positions; from and to may be one handle when the target lies below
// the source, since the copy runs front to back.
bool CopyBytes(FILE* from, int64_t source, FILE* to, int64_t target, int64_t count)
{
	char chunk[COPY_CHUNK];
	while (count > 0)
	{
		// A count of 40000 is copied as 16384, 16384 and 7232 bytes.
		size_t step = (size_t)std::min(count, COPY_CHUNK);
		if (fseeko(from, source, SEEK_SET) != 0 || fread(chunk, 1, step, from) != step)
		{
			return false;
		}
		// Both positions are sought anew for each chunk: with one handle the read has moved the
		// shared position, and C requires a seek between reading and writing on the same stream.
		if (fseeko(to, target, SEEK_SET) != 0 || fwrite(chunk, 1, step, to) != step)
		{
			return false;
		}
		source += step;
		target += step;
		count -= step;
	}
	return true;
}

void LogPackLine(const char* what, const char* path, const char* detail)
{
	char line[600];
	snprintf(line, sizeof(line), "NPackFile: %s \"%s\": %s", what, path ? path : "", detail);
	NLogger::Log(line);
}

// Creates the folders named between the end of the base folder and the file name.
void CreateParentFolders(NString const& path, size_t baseLength)
{
	char* folders = nullptr;
	int length = path.Copy(folders);
	// With base "/tmp/d/" (7 bytes) and entry "a/b/c.txt", the loop makes "/tmp/d/a" and then
	// "/tmp/d/a/b". Each slash is briefly a NUL so that mkdir sees just the part before it.
	for (int i = (int)baseLength; i < length; ++i)
	{
		if (folders[i] == '/')
		{
			folders[i] = 0;
			// The result is ignored because the folder often exists already; a folder that could
			// not be made shows up when the caller's fopen fails.
			mkdir(folders, 0777);
			folders[i] = '/';
		}
	}
	delete[] folders;
}
} // namespace

NPackFile::NPackFile()
    : open(false), writable(false), file(nullptr), path(nullptr), magic(MAGIC), majorVersion(2),
      minorVersion(0), directoryOffset(0), directorySize(0), nameIndex(true), dataEnd(HEADER_SIZE)
{
}

NPackFile::~NPackFile()
{
	// An owner that forgot Close loses unsaved edits but not the handle.
	CloseFile();
	delete[] path;
}

void NPackFile::SetPath(const char* newPath)
{
	delete[] path;
	path = nullptr;
	if (newPath)
	{
		path = new char[strlen(newPath) + 1];
		strcpy(path, newPath);
	}
}

// Answers true when no file is held, so a second call, such as the destructor's after Close, does
// no harm. The result of fclose matters because buffered bytes may fail to reach the disk only
// there.
bool NPackFile::CloseFile()
{
	if (!file)
	{
		return true;
	}
	bool closed = fclose(file) == 0;
	file = nullptr;
	return closed;
}

// Leaves an empty directory and index behind, so that no half-checked entry can be found. It
// returns false for callers to pass straight on, and needs the path set beforehand for its log
// line.
bool NPackFile::Refuse(const char* reason)
{
	LogPackLine("refused", path, reason);
	entries.clear();
	IndexEntries();
	directoryOffset = 0;
	directorySize = 0;
	return false;
}

// The pack counts as open only once its directory has passed the checks. A pack that is already
// open is left as it is and false is returned.
bool NPackFile::OpenForRead(const char* newPath)
{
	if (open)
	{
		return false;
	}
	SetPath(newPath);
	file = newPath ? fopen(newPath, "rb") : nullptr;
	if (!file)
	{
		return false;
	}
	if (!ReadInFile())
	{
		CloseFile();
		return false;
	}
	open = true;
	writable = false;
	return true;
}

bool NPackFile::ReadInFile()
{
	entries.clear();
	int64_t fileSize = file ? FileLength(file) : -1;
	// This limit also bounds what ReadDirectory accepts: offset plus size of an entry never
	// exceeds the file size, so both fit an int later on.
	if (fileSize < 0 || fileSize > MAX_PACK_SIZE)
	{
		return Refuse("size unreadable or 2 GiB and more");
	}
	int headerSize;
	// ReadHeader must run first, since it sets headerSize and the directory position that
	// ReadDirectory uses. Either one has already logged its refusal.
	if (!ReadHeader(fileSize, headerSize) || !ReadDirectory(fileSize, headerSize))
	{
		return false;
	}
	IndexEntries();
	return true;
}

bool NPackFile::ReadHeader(int64_t fileSize, int& headerSize)
{
	unsigned char header[HEADER_SIZE];
	// Just the first word is read here, because it decides whether the header has 12 or 16 bytes.
	// A 13-byte file starting with MAGIC passes this test and is refused at the next read.
	if (fileSize < OLD_HEADER_SIZE || fseeko(file, 0, SEEK_SET) != 0 || fread(header, 1, 4, file) != 4)
	{
		return Refuse("header does not fit the file");
	}
	uint32_t storedMagic = LoadLittleU32(header);
	headerSize = storedMagic == MAGIC ? HEADER_SIZE : OLD_HEADER_SIZE;
	size_t rest = headerSize - 4;
	if (fread(header + 4, 1, rest, file) != rest)
	{
		return Refuse("header does not fit the file");
	}
	// Both header forms end in directory offset and directory size: at bytes 8 and 12 of the
	// 16-byte form, at 4 and 8 of the 12-byte form.
	const unsigned char* sizes = header + headerSize - 8;
	magic = storedMagic;
	// Zero stands for a header without a version; WriteOutFileHeaderAndDirectory turns it into 2.
	majorVersion = storedMagic == MAGIC ? LoadLittleU16(header + 4) : 0;
	directoryOffset = LoadLittleU32(sizes);
	directorySize = LoadLittleU32(sizes + 4);
	return true;
}

bool NPackFile::ReadDirectory(int64_t fileSize, int headerSize)
{
	// This layout, 248 name bytes followed by two 32-bit words, is what allows the fread below to
	// fill the entries directly.
	static_assert(sizeof(NPackFileContent) == NPackFileContent::DISK_SIZE &&
	                  offsetof(NPackFileContent, offset) == NPackFileContent::NAME_SIZE,
	              "a directory entry is held as it lies on disk");
	// A trailing partial entry is ignored: a directory size of 600 gives 2 entries and leaves 88
	// bytes unread.
	uint32_t numEntries = directorySize / NPackFileContent::DISK_SIZE;
	// The sum is taken in 64 bits, as it could wrap in 32. The check comes before the storage is
	// sized, so a false count in the header cannot ask for more memory than the file has bytes.
	if ((int64_t)directoryOffset + (int64_t)numEntries * NPackFileContent::DISK_SIZE > fileSize ||
	    fseeko(file, directoryOffset, SEEK_SET) != 0)
	{
		return Refuse("directory does not fit the file");
	}
	// The whole directory in one read, into storage sized for it once.
	if (entries.capacity < numEntries)
	{
		entries.capacity = numEntries;
		entries.copy(true);
	}
	entries.setSize(numEntries);
	if (fread(entries.array, NPackFileContent::DISK_SIZE, numEntries, file) != numEntries)
	{
		return Refuse("directory does not fit the file");
	}
	for (NPackFileContent& entry : entries)
	{
		// The words were read as raw bytes and are converted in place, which keeps the values
		// right whatever the byte order of the machine.
		entry.offset = LoadLittleU32((const unsigned char*)&entry.offset);
		entry.size = LoadLittleU32((const unsigned char*)&entry.size);
		// Find, ListFiles and extraction treat the name as a C string and would run past the field
		// without this NUL.
		if (!memchr(entry.name, 0, NPackFileContent::NAME_SIZE))
		{
			return Refuse("an entry name lacks its NUL");
		}
		// An empty entry may carry any offset up to the file size, even 0, since no byte of it is
		// ever read.
		bool inHeader = entry.size > 0 && entry.offset < (uint32_t)headerSize;
		if (inHeader || (int64_t)entry.offset + entry.size > fileSize)
		{
			return Refuse("an entry does not fit the file");
		}
	}
	return true;
}

// Rebuilds what is derived from the directory: the name index and the end of the entries' bytes.
void NPackFile::IndexEntries()
{
	// Positions in the index are positions in entries, so a rebuild is needed whenever entries are
	// removed. Going upwards lets the first of several equal names win.
	nameIndex.Clear(entries.count);
	dataEnd = HEADER_SIZE;
	for (unsigned int i = 0; i < entries.count; ++i)
	{
		NoteEntry(i);
	}
}

// Indexes the entry's name, unless an earlier entry has it, and extends the end of the bytes.
void NPackFile::NoteEntry(unsigned int index)
{
	const NPackFileContent& entry = entries[index];
	nameIndex.Add(entry.name, NTextIndex::Hash(entry.name), (int)index);
	dataEnd = std::max(dataEnd, entry.offset + entry.size);
}

int NPackFile::Find(const char* name)
{
	if (!name)
	{
		return -1;
	}
	return nameIndex.Find(name, NTextIndex::Hash(name));
}

bool NPackFile::FileExistsP(const char* name)
{
	return open && Find(name) >= 0;
}

// Returns -1 for a missing name, which keeps it apart from an empty entry's 0.
int NPackFile::GetFileSizeP(const char* name)
{
	int index = open ? Find(name) : -1;
	return index < 0 ? -1 : (int)entries[index].size;
}

// The caller owns the buffer and must free it with delete[] as char*. It has one byte more than
// length, set to zero, so text can be used as a C string.
bool NPackFile::ReadEntryBytes(const NPackFileContent& entry, void*& data, int& length)
{
	if (!file)
	{
		return false;
	}
	char* bytes = new char[entry.size + 1];
	size_t got = 0;
	if (fseeko(file, entry.offset, SEEK_SET) == 0)
	{
		got = fread(bytes, 1, entry.size, file);
	}
	// A pack cut short since it was opened reads as zeros, never as stale memory.
	memset(bytes + got, 0, entry.size + 1 - got);
	data = bytes;
	length = (int)entry.size;
	return true;
}

// The outputs are set first, so a name that is not found leaves null and -1 rather than the
// caller's old values.
bool NPackFile::GetEntry(const char* name, void*& data, int& length)
{
	data = nullptr;
	length = -1;
	int index = open ? Find(name) : -1;
	return index >= 0 && ReadEntryBytes(entries[index], data, length);
}

bool NPackFile::GetFileInfo(const char* name, int& size, int& offset, char*& packPath)
{
	size = -1;
	offset = -1;
	packPath = nullptr;
	// A writable pack's entries lie in its private copy, not yet in the file at its path.
	int index = open && !writable ? Find(name) : -1;
	if (index < 0)
	{
		return false;
	}
	size = (int)entries[index].size;
	offset = (int)entries[index].offset;
	// This is the pack's own string, not a copy: the caller must not free it, and it lasts only
	// until the path is set again or the pack is destroyed.
	packPath = path;
	return true;
}

// Returns 0 on success and 2 on failure, when *handle is left untouched. The caller owns the new
// handle and must close it; it starts at the entry's first byte but does not stop at its last, so
// reads must be limited by the entry's size.
int NPackFile::popen(FILE** handle, const char* name)
{
	int index = open && !writable ? Find(name) : -1;
	FILE* opened = index >= 0 ? fopen(path, "rb") : nullptr;
	if (!opened)
	{
		return 2;
	}
	if (fseeko(opened, entries[index].offset, SEEK_SET) != 0)
	{
		fclose(opened);
		return 2;
	}
	*handle = opened;
	return 0;
}

void NPackFile::ListFiles(NUtilVector<NString>& names, const char* pattern)
{
	// Only a leading star is special: "*.txt" lists "A.TXT", while null, "*" or a pattern without
	// a leading star lists every entry.
	bool bySuffix = pattern && pattern[0] == '*' && pattern[1] != 0;
	const char* suffix = bySuffix ? pattern + 1 : "";
	size_t suffixLength = strlen(suffix);
	for (unsigned int i = 0; i < entries.count; ++i)
	{
		const char* name = entries[i].name;
		size_t nameLength = strlen(name);
		// The length test comes first, so that the pointer below cannot start before the name.
		if (!bySuffix ||
		    (nameLength >= suffixLength && strcasecmp(name + nameLength - suffixLength, suffix) == 0))
		{
			names.push(NString(name));
		}
	}
}

void NPackFile::DumpAllContent(const EntryFilter& wanted)
{
	char folder[LOCAL_APP_DATA_PATH_SIZE];
	NCore* core = NCore::GetInstance();
	GetLocalAppDataPath(folder, core->GetLocalAppDataPathName(), core->GetContentDumpFolderName(), true);
	// An empty folder means the per-user path was refused; extracting then would write into the
	// working folder.
	if (folder[0])
	{
		ExtractAllTo(folder, wanted);
	}
}

int NPackFile::ExtractAllTo(const char* folder, const EntryFilter& wanted)
{
	if (!open || !file || !folder)
	{
		return 0;
	}
	NString base(folder);
	// An empty folder gets no slash, which would turn it into the root folder.
	if (base.byteLength > 0 && folder[base.byteLength - 1] != '/')
	{
		base += "/";
	}
	int written = 0;
	for (unsigned int i = 0; i < entries.count; ++i)
	{
		const NPackFileContent& entry = entries[i];
		// Find gives the first entry of a name, so a later duplicate, whose index differs, is
		// passed over and cannot overwrite the file already written.
		if (Find(entry.name) != (int)i || (wanted && !wanted(entry.name)))
		{
			continue;
		}
		// Pack contents come from outside: a name must not lead out of the folder.
		if (!IsContainedRelativePath(entry.name))
		{
			LogPackLine("skipped entry", entry.name, "its name leaves the folder");
			continue;
		}
		NString target = base + entry.name;
		CreateParentFolders(target, base.byteLength);
		FILE* out = fopen(target.GetText(), "wb");
		bool copied = out && CopyBytes(file, entry.offset, out, 0, entry.size);
		if (out && fclose(out) != 0)
		{
			copied = false;
		}
		if (!copied)
		{
			LogPackLine("could not write", target.GetText(), "entry skipped");
			continue;
		}
		++written;
	}
	return written;
}

bool NPackFile::OpenForWrite(const char* newPath)
{
	if (open)
	{
		return false;
	}
	SetPath(newPath);
	// Edits go to an anonymous file; the pack at the path is replaced only when written out.
	file = newPath ? tmpfile() : nullptr;
	if (!file)
	{
		return false;
	}
	open = true;
	writable = true;
	return true;
}

bool NPackFile::OpenForEdit(const char* newPath)
{
	if (open)
	{
		return false;
	}
	SetPath(newPath);
	FILE* original = newPath ? fopen(newPath, "rb") : nullptr;
	if (!original)
	{
		return false;
	}
	// The member borrows the handle so that ReadInFile can work on it. It is nulled again right
	// after, since this method closes the original itself and the member is to hold the work file.
	file = original;
	bool valid = ReadInFile();
	file = nullptr;
	bool copied = valid && CopyIntoWorkFile(original);
	fclose(original);
	if (!copied)
	{
		// A work file may exist although copying into it failed, and the entries already read must
		// not stay findable.
		CloseFile();
		entries.clear();
		IndexEntries();
		return false;
	}
	open = true;
	writable = true;
	return true;
}

// Copies the pack into an anonymous work file, moving the bytes of a pack with the 12-byte header
// behind the 16-byte one it will be written with.
bool NPackFile::CopyIntoWorkFile(FILE* original)
{
	int headerSize = magic == MAGIC ? HEADER_SIZE : OLD_HEADER_SIZE;
	// The shift is 4 for a 12-byte header and 0 otherwise: bytes at offset 12 of an old pack land
	// at 16, and each offset grows by the same 4.
	uint32_t shift = HEADER_SIZE - headerSize;
	int64_t length = FileLength(original);
	file = tmpfile();
	if (!file || !CopyBytes(original, headerSize, file, HEADER_SIZE, length - headerSize))
	{
		LogPackLine("could not copy", path, "edit refused");
		return false;
	}
	for (unsigned int i = 0; i < entries.count; ++i)
	{
		entries[i].offset += shift;
	}
	directoryOffset += shift;
	IndexEntries();
	return true;
}

// Equal names are not rejected: a second entry is stored, but look-ups keep finding the first, so
// replacing an entry means deleting it beforehand.
bool NPackFile::AddEntry(const char* name, const void* data, int length)
{
	if (!name || strlen(name) >= (size_t)NPackFileContent::NAME_SIZE || length < 0 || (!data && length > 0))
	{
		LogPackLine("refused entry", name, "name missing or of 248 bytes and more, or no data");
		return false;
	}
	// In an edited pack this may lie on the old directory's bytes. They can be overwritten, since
	// the directory is held in memory and written anew on Close.
	uint32_t end = dataEnd;
	if ((int64_t)end + length > MAX_PACK_SIZE)
	{
		LogPackLine("refused entry", name, "the pack would reach 2 GiB");
		return false;
	}
	// The bytes are written before the entry is recorded, so a failed write leaves the directory
	// as it was.
	bool stored =
	    length == 0 || (fseeko(file, end, SEEK_SET) == 0 && fwrite(data, 1, length, file) == (size_t)length);
	if (!stored)
	{
		LogPackLine("could not add entry", name, "write failed");
		return false;
	}
	NPackFileContent entry;
	strcpy(entry.name, name);
	entry.offset = end;
	entry.size = (uint32_t)length;
	entries.push(entry);
	NoteEntry(entries.count - 1);
	directorySize = entries.count * NPackFileContent::DISK_SIZE;
	// The directory follows the last byte: a first entry of 100 bytes lies at 16, and the
	// directory then starts at 116 with a size of 256.
	directoryOffset = dataEnd;
	return true;
}

bool NPackFile::AddEntryFromData(const char* name, const void* data, int length)
{
	return open && writable && AddEntry(name, data, length);
}

bool NPackFile::AddEntryFromFile(const char* diskPath, const char* name)
{
	if (!open || !writable)
	{
		return false;
	}
	FILE* source = diskPath ? fopen(diskPath, "rb") : nullptr;
	if (!source)
	{
		LogPackLine("could not read", diskPath, "entry not added");
		return false;
	}
	char* bytes = nullptr;
	int length = ReadFileToBuffer(source, bytes);
	fclose(source);
	bool added = AddEntry(name, bytes, length);
	delete[] bytes;
	return added;
}

bool NPackFile::DeleteEntry(const char* name)
{
	int index = open && writable ? Find(name) : -1;
	if (index < 0)
	{
		return false;
	}
	// Only the directory entry goes; the bytes stay in the work file until OptimizeContents. If
	// another entry has the same name, the rebuilt index now finds that one.
	entries.erase((unsigned int)index, 1);
	IndexEntries();
	directorySize = entries.count * NPackFileContent::DISK_SIZE;
	return true;
}

// Closes the gaps between entries: every run of touching or overlapping entries moves down to
// follow the previous run, starting right after the header, keeping the order of offsets.
bool NPackFile::OptimizeContents()
{
	if (!file)
	{
		return false;
	}
	unsigned int numEntries = entries.count;
	// Positions are sorted instead of the entries themselves, because the order in the directory
	// decides which of several equal names wins.
	unsigned int* order = new unsigned int[numEntries];
	for (unsigned int i = 0; i < numEntries; ++i)
	{
		order[i] = i;
	}
	// In ascending order each run moves down or stays, so it can't overwrite a run that has yet to
	// move.
	std::sort(order, order + numEntries,
	          [this](unsigned int a, unsigned int b) { return entries[a].offset < entries[b].offset; });
	bool moved = true;
	uint32_t end = HEADER_SIZE;
	uint32_t runStart = 0;
	uint32_t runEnd = 0;
	uint32_t runTarget = 0;
	bool inRun = false;
	// Moves the current run down to its target; end then follows it.
	auto closeRun = [&]()
	{
		moved = runStart == runTarget || CopyBytes(file, runStart, file, runTarget, runEnd - runStart);
		end = runTarget + (runEnd - runStart);
		inRun = false;
	};
	for (unsigned int k = 0; k < numEntries && moved; ++k)
	{
		NPackFileContent& entry = entries[order[k]];
		uint32_t offset = entry.offset;
		// Entries at 16 (10 bytes), 40 (5) and 45 (5) form the runs 16 to 26 and 40 to 50. The
		// second moves to 26, its entries get offsets 26 and 31, and end becomes 36. Entries that
		// share bytes keep sharing them.
		if (inRun && offset <= runEnd)
		{
			runEnd = std::max(runEnd, offset + entry.size);
			entry.offset = runTarget + (offset - runStart);
			continue;
		}
		if (inRun)
		{
			closeRun();
		}
		entry.offset = end;
		// An empty entry has nothing to move, so it takes the current end and starts no run.
		if (entry.size > 0)
		{
			inRun = true;
			runStart = offset;
			runEnd = offset + entry.size;
			runTarget = end;
		}
	}
	// After a failed copy the offsets no longer match the bytes; the false result keeps Close from
	// writing the pack out.
	if (inRun && moved)
	{
		closeRun();
	}
	delete[] order;
	IndexEntries();
	directoryOffset = end;
	directorySize = numEntries * NPackFileContent::DISK_SIZE;
	return moved;
}

bool NPackFile::WriteOutFileHeaderAndDirectory()
{
	if (!file || !path)
	{
		return false;
	}
	// Only the 16-byte header form is written, so an edited old pack comes out as a current one.
	magic = MAGIC;
	majorVersion = majorVersion ? majorVersion : 2;
	unsigned char header[HEADER_SIZE];
	StoreLittleU32(header, magic);
	StoreLittleU16(header + 4, majorVersion);
	StoreLittleU16(header + 6, minorVersion);
	StoreLittleU32(header + 8, directoryOffset);
	StoreLittleU32(header + 12, directorySize);
	bool written = fseeko(file, 0, SEEK_SET) == 0 &&
	               fwrite(header, 1, sizeof(header), file) == sizeof(header) &&
	               fseeko(file, directoryOffset, SEEK_SET) == 0;
	for (unsigned int i = 0; i < entries.count && written; ++i)
	{
		unsigned char disk[NPackFileContent::DISK_SIZE];
		memcpy(disk, entries[i].name, NPackFileContent::NAME_SIZE);
		StoreLittleU32(disk + NPackFileContent::NAME_SIZE, entries[i].offset);
		StoreLittleU32(disk + NPackFileContent::NAME_SIZE + 4, entries[i].size);
		written = fwrite(disk, 1, sizeof(disk), file) == sizeof(disk);
	}
	// Copying stops behind the directory, so leftover bytes further back in the work file do not
	// reach the pack.
	int64_t end = (int64_t)directoryOffset + (int64_t)entries.count * NPackFileContent::DISK_SIZE;
	NAtomicFile target;
	FILE* out = written ? target.Open(path) : nullptr;
	written = out && CopyBytes(file, 0, out, 0, end) && target.Commit();
	if (!written)
	{
		LogPackLine("could not write", path, "the file at that path is unchanged");
	}
	return written;
}

bool NPackFile::Close()
{
	if (!open)
	{
		return false;
	}
	bool saved = true;
	if (writable)
	{
		writable = false;
		// The order matters: OptimizeContents sets the directory offset and size that the header
		// is then written with.
		saved = OptimizeContents() && WriteOutFileHeaderAndDirectory();
	}
	// The work file is closed even when saving failed, and being temporary it vanishes with its
	// edits; the false result is the caller's only sign beyond the log.
	bool closed = CloseFile();
	open = false;
	writable = false;
	return saved && closed;
}

// Changing the path first makes Close write an edited pack to the new place, leaving the one it
// was opened from untouched. The pack is closed afterwards.
bool NPackFile::SaveAs(const char* newPath)
{
	SetPath(newPath);
	return open && Close();
}

int NPackFile::GetEntry(int index, void*& data, int& length)
{
	data = nullptr;
	length = -1;
	if (index < 0 || (unsigned int)index >= entries.count)
	{
		return 0;
	}
	ReadEntryBytes(entries[index], data, length);
	// With 3 entries the results are 1, 2 and 0. An invalid index gives 0 as well, with data null.
	return (unsigned int)index + 1 < entries.count ? index + 1 : 0;
}

int NPackFile::GetEntryDetails(int index, char*& name, int& length)
{
	name = nullptr;
	length = -1;
	if (index < 0 || (unsigned int)index >= entries.count)
	{
		return 0;
	}
	// The caller owns this copy of the name and frees it with delete[].
	name = new char[NPackFileContent::NAME_SIZE];
	memcpy(name, entries[index].name, NPackFileContent::NAME_SIZE);
	length = (int)entries[index].size;
	return (unsigned int)index + 1 < entries.count ? index + 1 : 0;
}
