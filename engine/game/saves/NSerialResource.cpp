/*
 * Keeps saved nodes in a map and moves them to and from a little-endian binary file. The file is a
 * header with magic word, version and entry count, followed by identifier and node pairs. Loading
 * checks the header before any entry and drops everything if one part is bad; saving goes through
 * a file that replaces the old one only when complete.
 */
#include "NSerialResource.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "NAtomicFile.h"
#include "NCookedReader.h"
#include "NCore.h"
#include "NDefFile.h"
#include "NFileHelpers.h"
#include "NLogger.h"
#include "NStringMgr.h"
#include "NUtilMapIter.h"

NSerialResource* NSerialResource::Instance = nullptr;

NSerialResource* NSerialResource::GetInstance()
{
	if (!Instance)
	{
		Instance = new NSerialResource();
	}
	return Instance;
}

namespace
{
// The bytes ".nsd" read as a little-endian word.
const uint32_t NSD_MAGIC_WORD = 0x64736E2E;
const uint16_t NSD_VERSION_MAJOR = 1;
const uint16_t NSD_VERSION_MINOR = 1;
// Four bytes of magic, two each for major and minor version, four for the count.
const long HEADER_SIZE = 12;
// An identifier and the least a node takes: its name's length and its two counts.
const long LEAST_ENTRY_SIZE = 16;
// An identifier and the pair count of a version 1.0 entry.
const long LEAST_LEGACY_ENTRY_SIZE = 8;

int LoadLittleS16(const unsigned char* bytes)
{
	// The cast through 16 bits restores the sign: bytes FF FF give -1, not 65535.
	return (int16_t)(uint16_t)(bytes[0] | (bytes[1] << 8));
}

// A version 1.0 entry holds text pairs that nothing reads any more.
bool SkipLegacyPairs(NCookedReader& reader)
{
	// The texts vary in length, so they must be walked to find where the next entry starts.
	unsigned int pairs = 0;
	if (!reader.ReadU32(pairs))
	{
		return false;
	}
	for (unsigned int i = 0; i < pairs; i++)
	{
		const char* text = nullptr;
		int length = 0;
		if (!reader.ReadString(text, length) || !reader.ReadString(text, length))
		{
			return false;
		}
	}
	return true;
}

// Counting and writing both use this test; if they differed, the header's count would not match
// the entries and the file would be refused on loading.
bool HoldsAnything(const NDefFileNode& node)
{
	return node.Pairs.count > 0 || node.Children.count > 0;
}

} // namespace

NSerialResource::~NSerialResource()
{
	// Only the shared instance clears the pointer, after which GetInstance makes a new store.
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

void NSerialResource::LoadFromDisk(const char* path)
{
	Clear();
	if (!FileExists(path))
	{
		return;
	}
	char* bytes = nullptr;
	int length = 0;
	// If the length stays 0, ReadEntries refuses on size before it touches the bytes.
	ReadDiskFile(path, bytes, length);
	// The reason is used after the buffer is freed, so it must not point into the bytes.
	const char* refusal = ReadEntries(bytes, length);
	delete[] bytes;
	if (refusal)
	{
		// Entries read before the damaged one are already in the store and must go too.
		Clear();
		SetAsideRefusedFile(path, "save file", refusal, "the game goes on without saved state");
	}
}

const char* NSerialResource::ReadEntries(const char* bytes, long size)
{
	const unsigned char* header = (const unsigned char*)bytes;
	if (size < HEADER_SIZE)
	{
		return Text("its %ld bytes are too few for a save", size);
	}
	if (LoadLittleU32(header) != NSD_MAGIC_WORD)
	{
		return "it is not a save file";
	}
	const int major = LoadLittleS16(header + 4);
	const int minor = LoadLittleS16(header + 6);
	const bool legacy = major == 1 && minor == 0;
	if (!legacy && !IsVersion(major, minor, NSD_VERSION_MAJOR, NSD_VERSION_MINOR))
	{
		return Text("its version %d.%d is unknown", major, minor);
	}
	const int count = (int32_t)LoadLittleU32(header + 8);
	const long room = size - HEADER_SIZE;
	// Refuses an impossible count before the loop: a 44-byte file leaves 32 bytes of room, enough
	// for at most 2 entries, or 4 in version 1.0.
	if (count > room / (legacy ? LEAST_LEGACY_ENTRY_SIZE : LEAST_ENTRY_SIZE))
	{
		return Text("its %d entries cannot fit in %ld bytes", count, room);
	}
	NCookedReader reader(bytes + HEADER_SIZE, room);
	for (int i = 0; i < count; i++)
	{
		unsigned int guid = 0;
		NDefFileNode node;
		if (!reader.ReadU32(guid) ||
		    !(legacy ? SkipLegacyPairs(reader) : reader.LoadNode(node, NDefFile::MAX_DEPTH)))
		{
			return Text("entry %d of %d is cut short or damaged", i + 1, count);
		}
		// Version 1.0 entries are checked but not kept, so such a file loads as an empty store.
		if (!legacy)
		{
			// A later entry of the same identifier replaces an earlier one whole.
			nodes[guid] = std::move(node);
		}
	}
	// Leftover bytes mean the count and the contents disagree, so the whole file is refused.
	if (reader.BytesLeft() > 0)
	{
		return Text("it goes on for %ld bytes after its last entry", reader.BytesLeft());
	}
	return nullptr;
}

bool NSerialResource::SaveToDisk(const char* path)
{
	NAtomicFile output;
	FILE* file = output.Open(path);
	// Commit comes last and is reached only when all entries were written, so a partial file does
	// not replace the old one.
	if (file && WriteEntries(file) && output.Commit())
	{
		return true;
	}
	NLogger::Log(Text("The save file %s could not be written; the one before it stays", path ? path : ""));
	return false;
}

bool NSerialResource::WriteEntries(FILE* file)
{
	// The count stands ahead of the entries, so the map is walked once to count and again to
	// write. Three nodes with one empty give a count of 2.
	unsigned int count = 0;
	for (NUtilMapIter<NDefFileNode, unsigned int> it(nodes); it.isValid(); it.next())
	{
		count += HoldsAnything(it.value()) ? 1 : 0;
	}
	unsigned char header[HEADER_SIZE];
	StoreLittleU32(header, NSD_MAGIC_WORD);
	StoreLittleU16(header + 4, NSD_VERSION_MAJOR);
	StoreLittleU16(header + 6, NSD_VERSION_MINOR);
	StoreLittleU32(header + 8, count);
	if (fwrite(header, 1, sizeof(header), file) != sizeof(header))
	{
		return false;
	}
	// Empty nodes stay in the store but never reach the file.
	for (NUtilMapIter<NDefFileNode, unsigned int> it(nodes); it.isValid(); it.next())
	{
		// The identifier goes before its node, the order in which ReadEntries takes them.
		if (HoldsAnything(it.value()) &&
		    !(WriteLittleU32(file, it.key()) && NDefFile::SaveCooked_Node(file, it.value())))
		{
			return false;
		}
	}
	return true;
}

void NSerialResource::Clear()
{
	nodes.clear();
}

bool NSerialResource::HasSerialData(unsigned int guid)
{
	return nodes.exists(guid);
}

NDefFileNode& NSerialResource::GetSerialData(unsigned int guid)
{
	// Looking up with find adds nothing; indexing the map would leave an empty node behind, and
	// HasSerialData would then report it.
	auto* found = nodes.find(guid);
	return found ? found->entry.value : NDefFileNode::GetDummyNode();
}

void NSerialResource::SetSerialData(unsigned int guid, const NDefFileNode& node)
{
	nodes[guid] = node;
}

bool NSerialResource::ClearAndDelete(const char* path)
{
	Clear();
	// A file that is already gone counts as success. The store stays empty even when the deletion
	// fails.
	if (FileExists(path) && remove(path) != 0)
	{
		NLogger::Log(Text("The save file %s could not be deleted (%s)", path, strerror(errno)));
		return false;
	}
	return true;
}

bool NSerialResource::ClearAndDeleteSaveFile()
{
	NString path;
	if (!GetSaveFilePath(path))
	{
		Clear();
		return true;
	}
	return ClearAndDelete(path.GetText());
}

bool NSerialResource::GetSaveFilePath(NString& path)
{
	return GetLocalAppDataFilePath(path, NCore::GetInstance()->GetLocalAppDataPathName(), SAVES_FOLDER,
	                               "autosave.nsd");
}
