#include "NDefFile.h"

#include "NAtomicFile.h"
#include "NFileHelpers.h"
#include "NINIFile.h"
#include "NStreamMgr.h"
#include "NUtilMapIter.h"
#include "NXMLFile.h"

#include <climits>
#include <cstring>

static bool WriteU32(FILE* file, uint32_t value)
{
	unsigned char bytes[4];
	StoreLittleU32(bytes, value);
	return fwrite(bytes, 1, 4, file) == 4;
}

static bool WriteU16(FILE* file, uint16_t value)
{
	uint8_t bytes[2] = {(uint8_t)value, (uint8_t)(value >> 8)};
	return fwrite(bytes, 1, 2, file) == 2;
}

static bool ReadBytes(FILE* file, void* target, long size, long& bytesLeft)
{
	if (size > bytesLeft || fread(target, 1, size, file) != (size_t)size)
	{
		bytesLeft = 0;
		return false;
	}
	bytesLeft -= size;
	return true;
}

static bool ReadU32(FILE* file, uint32_t& value, long& bytesLeft)
{
	unsigned char bytes[4];
	if (!ReadBytes(file, bytes, 4, bytesLeft))
	{
		return false;
	}
	value = LoadLittleU32(bytes);
	return true;
}

static bool ReadCount(FILE* file, int& count, long& bytesLeft)
{
	uint32_t value = 0;
	bool read = ReadU32(file, value, bytesLeft);
	count = (int32_t)value < 0 ? 0 : (int32_t)value;
	return read;
}

void NDefFile::LoadCooked(const char* path)
{
	Root.Empty();
	NStreamMgr* streams = NStreamMgr::GetInstance();
	FILE* file = nullptr;
	if (!path || streams->sopen(&file, path, NStreamMgr::SOURCE_CONTENT) != 0 || !file)
	{
		return;
	}
	// A pack hands out a handle on the whole pack, so the entry's size bounds the read.
	long bytesLeft = streams->GetFileSizeS(path, NStreamMgr::SOURCE_CONTENT);
	if (bytesLeft < 0)
	{
		bytesLeft = 0;
	}
	// The header is not checked: any magic and version read as the current one.
	uint8_t header[8];
	ReadBytes(file, header, sizeof(header), bytesLeft);
	LoadNode(file, Root, bytesLeft, 0);
	fclose(file);
}

bool NDefFile::SaveCooked(const char* path) const
{
	NAtomicFile output;
	FILE* file = output.Open(path);
	if (!file)
	{
		return false;
	}
	bool written = WriteU32(file, NDD_MAGIC_WORD) && WriteU16(file, NDD_CURRENT_VERSION_MAJOR) &&
	               WriteU16(file, NDD_CURRENT_VERSION_MINOR) && SaveCooked_Node(file, Root);
	return written ? output.Commit() : false;
}

bool NDefFile::SaveCooked_Node(FILE* file, const NDefFileNode& node)
{
	if (!SaveCooked_HashedString(file, node.Name) || !WriteU32(file, node.Pairs.count) ||
	    !WriteU32(file, node.Children.count))
	{
		return false;
	}
	for (NUtilMapIter<const NString, NHashedString> pair(node.Pairs); pair.isValid(); pair.next())
	{
		if (!SaveCooked_HashedString(file, pair.key()) || !SaveCooked_String(file, pair.value()))
		{
			return false;
		}
	}
	for (unsigned int i = 0; i < node.Children.count; i++)
	{
		if (!SaveCooked_Node(file, node.Children.array[i]))
		{
			return false;
		}
	}
	return true;
}

bool NDefFile::LoadCooked_Node(FILE* file, NDefFileNode& target)
{
	long bytesLeft = BytesToEnd(file);
	return LoadNode(file, target, bytesLeft, 0);
}

bool NDefFile::LoadCooked_Node(FILE* file, NDefFileNode& target, long& bytesLeft)
{
	return LoadNode(file, target, bytesLeft, 0);
}

bool NDefFile::LoadNode(FILE* file, NDefFileNode& target, long& bytesLeft, int depth)
{
	char* text = nullptr;
	int length = 0;
	// A name that cannot be read leaves the empty name, as an empty file gives.
	bool named = LoadCooked_String(file, text, length, bytesLeft);
	target.Name = NHashedString(text, false);
	return named && LoadBody(file, target, bytesLeft, depth);
}

bool NDefFile::LoadBody(FILE* file, NDefFileNode& target, long& bytesLeft, int depth)
{
	int pairCount = 0;
	int childCount = 0;
	if (!ReadCount(file, pairCount, bytesLeft) || !ReadCount(file, childCount, bytesLeft))
	{
		return false;
	}
	char* text = nullptr;
	int length = 0;
	for (int i = 0; i < pairCount; i++)
	{
		if (!LoadCooked_String(file, text, length, bytesLeft))
		{
			return false;
		}
		NHashedString key(text, false);
		if (!LoadCooked_String(file, text, length, bytesLeft))
		{
			return false;
		}
		target.Pairs.insert(NString(text, -1), key);
	}
	if (childCount > 0 && depth >= MAX_DEPTH)
	{
		bytesLeft = 0;
		return false;
	}
	for (int i = 0; i < childCount; i++)
	{
		// A child is only added once its name has been read.
		if (!LoadCooked_String(file, text, length, bytesLeft))
		{
			return false;
		}
		NDefFileNode& child = target.AddChild();
		child.Name = NHashedString(text, false);
		if (!LoadBody(file, child, bytesLeft, depth + 1))
		{
			return false;
		}
	}
	return true;
}

bool NDefFile::LoadCooked_String(FILE* file, char*& text, int& length)
{
	long bytesLeft = BytesToEnd(file);
	return LoadCooked_String(file, text, length, bytesLeft);
}

bool NDefFile::LoadCooked_String(FILE* file, char*& text, int& length, long& bytesLeft)
{
	// One shared buffer serves every string; only a string longer than it grows it.
	static char ReadBuffer[1024];
	static char* LongBuffer = nullptr;
	static uint32_t LongBufferSize = 0;
	text = ReadBuffer;
	length = 0;
	ReadBuffer[0] = 0;
	uint32_t size = 0;
	if (!ReadU32(file, size, bytesLeft) || size > (uint32_t)MAX_STRING_LENGTH || (long)size > bytesLeft)
	{
		bytesLeft = 0;
		return false;
	}
	if (size >= sizeof(ReadBuffer))
	{
		if (size >= LongBufferSize)
		{
			delete[] LongBuffer;
			LongBufferSize = size + 1;
			LongBuffer = new char[LongBufferSize];
		}
		text = LongBuffer;
	}
	if (!ReadBytes(file, text, size, bytesLeft))
	{
		text = ReadBuffer;
		return false;
	}
	text[size] = 0;
	length = (int)size;
	return true;
}

bool NDefFile::SaveCooked_String(FILE* file, const NString& text)
{
	return SaveCooked_Chars(file, text.GetText(), text.byteLength);
}

bool NDefFile::SaveCooked_HashedString(FILE* file, NHashedString name)
{
	const char* text = name.getString();
	return SaveCooked_Chars(file, text, text ? (int)strlen(text) : 0);
}

bool NDefFile::SaveCooked_Chars(FILE* file, const char* text, int length)
{
	if (!text || length < 0)
	{
		length = 0;
	}
	if (length > MAX_STRING_LENGTH)
	{
		length = MAX_STRING_LENGTH;
	}
	return WriteU32(file, (uint32_t)length) &&
	       (length == 0 || fwrite(text, 1, length, file) == (size_t)length);
}

long NDefFile::BytesToEnd(FILE* file)
{
	// Not seekable: the reads themselves find the end.
	int64_t left = BytesToEndOfFile(file);
	return left < 0 ? LONG_MAX : (long)left;
}

void NDefFile::BuildFromXMLFile(const char* path)
{
	Root.Empty();
	NXMLFile xml;
	xml.LoadXMLFile(path, false);
	BuildFromXMLFile_TreeArray(Root, xml.Trees);
}

void NDefFile::BuildFromXMLFile_TreeArray(NDefFileNode& target, NUtilVector<NXMLTree*> trees)
{
	for (unsigned int i = 0; i < trees.count; i++)
	{
		NDefFileNode& child = target.AddChild();
		child.Name = NHashedString(trees.array[i]->Name.GetText(), false);
		BuildFromXMLFile_Tree(child, trees.array[i]);
	}
}

void NDefFile::BuildFromXMLFile_Tree(NDefFileNode& target, NXMLTree* tree)
{
	for (unsigned int i = 0; i < tree->Attributes.count; i++)
	{
		const NXMLAttribute* attribute = tree->Attributes.array[i];
		target.Pairs.insert(attribute->Value, NHashedString(attribute->Name.GetText(), false));
	}
	BuildFromXMLFile_TreeArray(target, tree->Children);
}

void NDefFile::BuildFromINIFile(const char* path)
{
	Root.Empty();
	NINIFile ini;
	ini.LoadINIFile(path, false, false, false);
	for (NUtilMapIter<NUtilMap<NString, NHashedString>, NHashedString> section(ini.Entries);
	     section.isValid(); section.next())
	{
		NDefFileNode& child = Root.AddChild();
		child.Name = section.key();
		child.Pairs = section.value();
	}
}
