#include "NCookedReader.h"

#include "NBlockArenaScope.h"
#include "NDefFile.h"
#include "NDefFileNode.h"
#include "NFileHelpers.h"

#include <cstdint>
#include <cstring>

NCookedReader::NCookedReader(const char* bytes, long size)
    : bytes(bytes), available(size > 0 ? size : 0), left(size > 0 ? size : 0)
{
}

NCookedReader::NCookedReader(FILE* file, long& bytesLeft)
    : file(file), budget(&bytesLeft), left(bytesLeft > 0 ? bytesLeft : 0), exact(ftello(file) < 0)
{
}

NCookedReader::~NCookedReader()
{
	if (file && !endReached && available > at)
	{
		fseeko(file, -(off_t)(available - at), SEEK_CUR);
	}
	if (budget)
	{
		*budget = left;
	}
	delete[] window;
}

bool NCookedReader::Fail()
{
	left = 0;
	return false;
}

// Makes size bytes of the budget available at the cursor.
bool NCookedReader::Need(long size)
{
	if (size > left)
	{
		return Fail();
	}
	return available - at >= size || Fill(size);
}

// Moves the unread bytes to the front of the window and reads more after them.
bool NCookedReader::Fill(long size)
{
	if (!file)
	{
		return Fail();
	}
	const long kept = available - at;
	long wanted = exact ? size : (size > WINDOW_BLOCK ? size : WINDOW_BLOCK);
	wanted = wanted < left ? wanted : left;
	if (wanted > windowSize)
	{
		char* larger = new char[wanted];
		if (kept > 0)
		{
			memcpy(larger, bytes + at, kept);
		}
		delete[] window;
		window = larger;
		windowSize = wanted;
	}
	else if (kept > 0)
	{
		memmove(window, bytes + at, kept);
	}
	bytes = window;
	at = 0;
	available = kept + (long)fread(window + kept, 1, wanted - kept, file);
	if (available < size)
	{
		endReached = true;
		available = 0;
		return Fail();
	}
	return true;
}

bool NCookedReader::Skip(long size)
{
	if (!Need(size))
	{
		return false;
	}
	at += size;
	left -= size;
	return true;
}

bool NCookedReader::ReadU32(unsigned int& value)
{
	if (!Need(4))
	{
		return false;
	}
	value = LoadLittleU32((const unsigned char*)bytes + at);
	at += 4;
	left -= 4;
	return true;
}

// A negative count reads as none.
bool NCookedReader::ReadCount(int& count)
{
	unsigned int value = 0;
	bool read = ReadU32(value);
	count = (int32_t)value < 0 ? 0 : (int32_t)value;
	return read;
}

bool NCookedReader::ReadString(const char*& text, int& length)
{
	text = "";
	length = 0;
	unsigned int size = 0;
	if (!ReadU32(size) || size > (unsigned int)NDefFile::MAX_STRING_LENGTH || !Need((long)size))
	{
		return Fail();
	}
	text = bytes + at;
	length = (int)size;
	at += size;
	left -= size;
	return true;
}

// A name or key, interned; the empty text's name when it cannot be read.
bool NCookedReader::ReadName(NHashedString& name)
{
	const char* text = nullptr;
	int length = 0;
	bool read = ReadString(text, length);
	name = names.Intern(text, length);
	return read;
}

bool NCookedReader::LoadNode(NDefFileNode& target, int maxDepth)
{
	NBlockArenaScope scope(entries);
	// A name that cannot be read leaves the empty name, as an empty file gives.
	bool named = ReadName(target.Name);
	return named && LoadBody(target, 0, maxDepth);
}

bool NCookedReader::LoadBody(NDefFileNode& target, int depth, int maxDepth)
{
	int pairCount = 0;
	int childCount = 0;
	if (!ReadCount(pairCount) || !ReadCount(childCount))
	{
		return false;
	}
	for (int i = 0; i < pairCount; i++)
	{
		NHashedString key;
		if (!ReadName(key))
		{
			return false;
		}
		const char* text = nullptr;
		int length = 0;
		if (!ReadString(text, length))
		{
			return false;
		}
		// The value ends at its first NUL, as a C text would; it is moved into its place in the map.
		target.Pairs.insert(NString(text, length), key);
	}
	if (childCount > 0 && depth >= maxDepth)
	{
		return Fail();
	}
	for (int i = 0; i < childCount; i++)
	{
		NHashedString name;
		// A child is only added once its name has been read.
		if (!ReadName(name))
		{
			return false;
		}
		NDefFileNode& child = target.AddChild();
		child.Name = name;
		if (!LoadBody(child, depth + 1, maxDepth))
		{
			return false;
		}
	}
	return true;
}

char* NCookedReader::SharedCopy(const char* text, int length)
{
	// One shared buffer serves every string; only a string longer than it grows it.
	static char ReadBuffer[1024];
	static char* LongBuffer = nullptr;
	static int LongBufferSize = 0;
	char* copy = ReadBuffer;
	if (length >= (int)sizeof(ReadBuffer))
	{
		if (length >= LongBufferSize)
		{
			delete[] LongBuffer;
			LongBufferSize = length + 1;
			LongBuffer = new char[LongBufferSize];
		}
		copy = LongBuffer;
	}
	memcpy(copy, text, length);
	copy[length] = 0;
	return copy;
}
