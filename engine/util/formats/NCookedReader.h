#pragma once

#include "NBlockArena.h"
#include "NHashedStringCache.h"

#include <cstdio>

class NDefFileNode;

// Decodes the cooked form from bytes in memory: either a whole file's bytes, read in one block, or
// a window over an open file, filled in large blocks. Each read is bounded by a budget of bytes,
// which it uses up; a read beyond the budget or the end of the file fails and empties the budget.
// A window hands the bytes it read beyond the decoded ones back to its file when it is done, so the
// file stands just after what was decoded, as it would after reading field by field.
class NCookedReader
{
public:
	NCookedReader(const char* bytes, long size);
	// Reads from the file's position within bytesLeft, which receives what is left when done.
	NCookedReader(FILE* file, long& bytesLeft);
	~NCookedReader();
	NCookedReader(const NCookedReader&) = delete;
	NCookedReader& operator=(const NCookedReader&) = delete;

	bool Skip(long size);
	bool ReadU32(unsigned int& value);
	// One length-prefixed string: text points at its bytes, which are not NUL-terminated and stay
	// valid until the next read. On failure text is empty.
	bool ReadString(const char*& text, int& length);
	// One node and its subtree into target, merging with what it holds; nodes nested deeper than
	// maxDepth end the read.
	bool LoadNode(NDefFileNode& target, int maxDepth);

	// What is left of the budget; 0 once a read failed.
	long BytesLeft() const { return left; }

	// A NUL-terminated copy of a string in the one buffer shared by every cooked read, valid until
	// the next copy.
	static char* SharedCopy(const char* text, int length);

private:
	// A window is filled this much at a time, unless the budget or a longer string asks otherwise.
	static const long WINDOW_BLOCK = 65536;

	FILE* file = nullptr;
	long* budget = nullptr;
	const char* bytes = nullptr;
	long available = 0;
	long at = 0;
	long left = 0;
	char* window = nullptr;
	long windowSize = 0;
	// A file that cannot seek is read no further than asked, since nothing could be handed back.
	bool exact = false;
	// The file ended inside the budget: everything up to its end was read, as field by field.
	bool endReached = false;
	// Files name the same few keys and nodes over and over.
	NHashedStringCache names;
	// The entries of the nodes read, made together.
	NBlockArena entries;

	bool Fail();
	bool Need(long size);
	bool Fill(long size);
	bool ReadCount(int& count);
	bool ReadName(NHashedString& name);
	bool LoadBody(NDefFileNode& target, int depth, int maxDepth);
};
