/*
 * Helpers for byte order, file sizes, whole-file reads, per-user paths, folder listings and checks
 * on file names. ReadDiskFile builds on FileExists, GetFileSize and ReadFileToBuffer. The two
 * forms of GetLocalAppDataFilePath differ in their limits: the char form goes through
 * GetLocalAppDataPath and needs a buffer of LOCAL_APP_DATA_PATH_SIZE, while the NString form has
 * no fixed length and checks that the folder is really there. Both listing functions share
 * ListMatches, which calls itself for subfolders.
 */
#include "NFileHelpers.h"

#include <SDL.h>
#include <glob.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "NCore.h"
#include "NLogger.h"
#include "NString.h"
#include "NStringMgr.h"
#include "NUtilVector.h"

uint32_t LoadLittleU32(const unsigned char* bytes)
{
	// Each byte is widened before the shift, since a top byte of 0x80 or more would not fit a
	// signed int. The bytes 78 56 34 12 give 0x12345678.
	return (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) | ((uint32_t)bytes[2] << 16) |
	       ((uint32_t)bytes[3] << 24);
}

void StoreLittleU32(unsigned char* bytes, uint32_t value)
{
	for (int i = 0; i < 4; ++i)
	{
		// The cast keeps the low eight bits: for 0x12345678, i = 1 shifts by 8 and stores 0x56.
		bytes[i] = (unsigned char)(value >> (8 * i));
	}
}

bool WriteLittleU32(FILE* file, uint32_t value)
{
	unsigned char bytes[4];
	StoreLittleU32(bytes, value);
	return fwrite(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
}

uint16_t LoadLittleU16(const unsigned char* bytes)
{
	return (uint16_t)(bytes[0] | (bytes[1] << 8));
}

void StoreLittleU16(unsigned char* bytes, uint16_t value)
{
	bytes[0] = (unsigned char)value;
	bytes[1] = (unsigned char)(value >> 8);
}

bool IsVersion(int major, int minor, int wantedMajor, int wantedMinor)
{
	// Asks for at least the wanted version, not for that one exactly: against 1.5, both 1.5 and
	// 2.0 pass and 1.4 fails.
	return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
}

int GetFileSize(FILE* file)
{
	// Leaves the file at its start, wherever it was before; BytesToEndOfFile is the one that keeps
	// the position. A result of 0 can mean empty, unreadable or too large.
	fseek(file, 0, SEEK_END);
	long size = ftell(file);
	fseek(file, 0, SEEK_SET);
	// Sizes travel as int: a file of 2 GiB and more is not one the engine can hold.
	return size < 0 || size >= INT_MAX ? 0 : (int)size;
}

int64_t BytesToEndOfFile(FILE* file)
{
	int64_t start = ftello(file);
	if (start < 0 || fseeko(file, 0, SEEK_END) != 0)
	{
		return -1;
	}
	int64_t end = ftello(file);
	fseeko(file, start, SEEK_SET);
	// At position 10 of a 100-byte file this is 90; at or past the end it is 0. The -1 above is
	// kept for files that cannot be positioned.
	return end > start ? end - start : 0;
}

int ReadFileToBuffer(FILE* file, char*& buffer)
{
	int size = GetFileSize(file);
	// The extra byte holds a terminating zero, so text can be used as a string. GetFileSize stays
	// below INT_MAX, so size + 1 cannot overflow. The caller frees the buffer with delete[].
	buffer = new char[size + 1];
	size_t got = fread(buffer, 1, size, file);
	// A file that shrank under us still yields a fully defined buffer.
	memset(buffer + got, 0, size + 1 - got);
	return size;
}

bool FileExists(const char* path)
{
	if (!path || !path[0])
	{
		return false;
	}
	FILE* file = fopen(path, "rb");
	if (!file)
	{
		return false;
	}
	// A folder opens for reading too, but reading it gives nothing but errors.
	struct stat info;
	bool isFile = fstat(fileno(file), &info) == 0 && !S_ISDIR(info.st_mode);
	fclose(file);
	return isFile;
}

void ReadDiskFile(const char* path, char*& buffer, int& length)
{
	// Set first, so a missing, empty or oversized file leaves a null buffer and length 0.
	buffer = nullptr;
	length = 0;
	FILE* file = FileExists(path) ? fopen(path, "rb") : nullptr;
	if (!file)
	{
		return;
	}
	if (GetFileSize(file) > 0)
	{
		length = ReadFileToBuffer(file, buffer);
	}
	fclose(file);
}

void SetAsideRefusedFile(const char* path, const char* what, const char* reason, const char* consequence)
{
	const char* kept = Text("%s.bad", path);
	// An earlier file of that name is replaced, so just the latest refused one is kept.
	if (rename(path, kept) == 0)
	{
		NLogger::Log(Text("The %s %s was refused: %s. It is kept as %s; %s.", what, path, reason, kept, consequence));
		return;
	}
	NLogger::Log(Text("The %s %s was refused: %s. It could not be kept as %s (%s); %s.", what, path, reason, kept,
	                  strerror(errno), consequence));
}

bool FileLocked(const char* path)
{
	if (path && path[0])
	{
		FILE* file = fopen(path, "rb");
		if (file)
		{
			fclose(file);
		}
	}
	return false;
}

bool GetChecksum(const char* path, uint32_t& checksum)
{
	checksum = 0;
	if (!path || !path[0])
	{
		return false;
	}
	FILE* file = fopen(path, "rb");
	if (!file)
	{
		return false;
	}
	unsigned char word[4];
	size_t got;
	while ((got = fread(word, 1, 4, file)) > 0)
	{
		// Fills up a short last word with zeros: a 6-byte file gives one full word, then its bytes
		// 4 and 5 followed by two zeros. An empty file succeeds with checksum 0.
		memset(word + got, 0, 4 - got);
		checksum ^= LoadLittleU32(word);
	}
	fclose(file);
	return true;
}

// The logger builds its own path through GetLocalAppDataPath, so a refusal met while logging
// must not log again.
static void LogPathRefused(const char* prefPath, const char* subfolder)
{
	// One flag per thread, so a report in one thread does not silence a refusal in another.
	static thread_local bool reporting = false;
	if (reporting)
	{
		return;
	}
	reporting = true;
	char line[128];
	snprintf(line, sizeof(line), "GetLocalAppDataPath: per-user path of %d bytes is too long, refused",
	         (int)(strlen(prefPath) + strlen(subfolder)));
	NLogger::Log(line);
	reporting = false;
}

void GetLocalAppDataPath(char* path, const char* appName, const char* subfolder, bool create)
{
	// An empty path is how the caller learns of failure, as there is no return value.
	path[0] = 0;
	if (!subfolder)
	{
		subfolder = "";
	}
	char* prefPath = SDL_GetPrefPath(NCore::GetInstance()->GetPublisherName(), appName);
	if (!prefPath)
	{
		return;
	}
	size_t prefLength = strlen(prefPath);
	size_t subLength = strlen(subfolder);
	// Equality is refused too, because the terminator needs the last byte.
	if (prefLength + subLength >= (size_t)LOCAL_APP_DATA_PATH_SIZE)
	{
		LogPathRefused(prefPath, subfolder);
		SDL_free(prefPath);
		return;
	}
	memcpy(path, prefPath, prefLength);
	memcpy(path + prefLength, subfolder, subLength + 1);
	SDL_free(prefPath);
	if (create && subfolder[0])
	{
		// The result is not checked: the folder usually exists already. This makes one level only,
		// so a subfolder with several parts needs its parents in place.
		mkdir(path, 0777);
	}
}

static bool IsDirectory(const char* path, bool& isDirectory)
{
	struct stat info;
	if (stat(path, &info) != 0)
	{
		// False means the path could not be examined, and isDirectory is then left unset. stat
		// follows links, so a link to a folder counts as a folder.
		return false;
	}
	isDirectory = S_ISDIR(info.st_mode);
	return true;
}

static bool IsSymbolicLink(const char* path)
{
	struct stat info;
	// lstat looks at the link itself, where stat would report on its target.
	return lstat(path, &info) == 0 && S_ISLNK(info.st_mode);
}

bool GetLocalAppDataFilePath(NString& path, const char* appName, const char* subfolder, const char* fileName)
{
	path = NString("");
	char* prefPath = SDL_GetPrefPath(NCore::GetInstance()->GetPublisherName(), appName);
	if (!prefPath)
	{
		NLogger::Log(Text("The per-user folder for %s could not be made (%s)", fileName, SDL_GetError()));
		return false;
	}
	const NString folder = NString(prefPath) + (subfolder ? subfolder : "");
	SDL_free(prefPath);
	// Fails when the folder exists, which is fine; the check below decides whether it can be used.
	mkdir(folder.GetText(), 0777);
	bool isDirectory = false;
	if (!IsDirectory(folder.GetText(), isDirectory) || !isDirectory)
	{
		NLogger::Log(
		    Text("The per-user folder %s could not be made; %s is not used", folder.GetText(), fileName));
		return false;
	}
	path = folder + fileName;
	return true;
}

bool GetLocalAppDataFilePath(char* path, const char* appName, const char* subfolder, const char* fileName)
{
	char folder[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(folder, appName, subfolder, true);
	path[0] = 0;
	if (!folder[0])
	{
		return false;
	}
	const int length = snprintf(path, LOCAL_APP_DATA_PATH_SIZE, "%s%s", folder, fileName);
	// snprintf returns the length it wanted to write, so a value of the buffer's size or more
	// means the path was cut. A cut path would name some other file, so it is emptied.
	if (length < 0 || length >= LOCAL_APP_DATA_PATH_SIZE)
	{
		path[0] = 0;
		NLogger::Log(Text("The per-user path of %s is too long; it is not used", fileName));
		return false;
	}
	return true;
}

// One glob over root + subpath + pattern; files or folders are appended by wantFolders.
static void ListMatches(const char* root, const char* pattern, NUtilVector<NString>& names, bool recursive,
                        const char* subpath, bool wantFolders)
{
	if (!pattern)
	{
		return;
	}
	root = root ? root : "";
	NString full = NString(root) + (subpath ? subpath : "") + pattern;
	glob_t matches;
	if (glob(full.GetText(), 0, nullptr, &matches) != 0)
	{
		globfree(&matches);
		return;
	}
	size_t rootLength = strlen(root);
	for (size_t i = 0; i < matches.gl_pathc; ++i)
	{
		const char* match = matches.gl_pathv[i];
		bool isDirectory;
		if (strlen(match) < rootLength || !IsDirectory(match, isDirectory))
		{
			continue;
		}
		// Names are given relative to root: with root "data/", the match "data/maps/a.txt" becomes
		// "maps/a.txt".
		const char* name = match + rootLength;
		if (isDirectory == wantFolders)
		{
			names.push(NString(name));
		}
		// A link is listed but never entered: two links back to a parent would make it endless.
		if (isDirectory && recursive && !IsSymbolicLink(match))
		{
			// Passed on as the subpath under the same root, so deeper names stay relative to it as
			// well. Folders get here only by matching the pattern themselves.
			NString below = NString(name) + "/";
			ListMatches(root, pattern, names, recursive, below.GetText(), wantFolders);
		}
	}
	globfree(&matches);
}

void ListAllFiles(const char* root, const char* pattern, NUtilVector<NString>& names, bool recursive,
                  const char* subpath)
{
	ListMatches(root, pattern, names, recursive, subpath, false);
}

void ListAllFolders(const char* root, const char* pattern, NUtilVector<NString>& names, bool recursive,
                    const char* subpath)
{
	ListMatches(root, pattern, names, recursive, subpath, true);
}

bool IsPlainFileName(const char* name)
{
	// Refuses ".." anywhere, so "a..b" fails here although IsContainedRelativePath accepts it.
	return name && name[0] && !strpbrk(name, "/\\") && !strstr(name, "..") && strcmp(name, ".") != 0;
}

bool IsContainedRelativePath(const char* name)
{
	if (!name || !name[0] || name[0] == '/')
	{
		return false;
	}
	for (const char* part = name; part; part = strchr(part, '/'))
	{
		// From the second round on, part points at a slash, and this steps to the name behind it.
		// For "a/../b" the rounds look at "a/../b" and then "../b", which is refused; "a/..b"
		// passes because its third character is neither a slash nor the end.
		part += (*part == '/');
		if (part[0] == '.' && part[1] == '.' && (part[2] == '/' || part[2] == 0))
		{
			return false;
		}
	}
	return true;
}
