#pragma once

#include "NDefFileNode.h"
#include "NHashedString.h"
#include "NString.h"
#include "NUtilVector.h"

#include <cstdint>
#include <cstdio>

class NXMLTree;

// The bytes ".ndd" read as a little-endian word.
const uint32_t NDD_MAGIC_WORD = 0x64646E2E;
const uint16_t NDD_CURRENT_VERSION_MAJOR = 1;
const uint16_t NDD_CURRENT_VERSION_MINOR = 2;

// A definition tree, loaded from the cooked form, the XML subset or INI text.
class NDefFile
{
public:
	// The longest string the cooked form carries. The writer cuts longer values to it
	// and the reader accepts up to it, so whatever is written reads back.
	static constexpr int MAX_STRING_LENGTH = 1 << 20;
	// Cooked nodes nested deeper than this end the read, so a hostile file cannot exhaust the stack.
	static constexpr int MAX_DEPTH = 1024;
	// The largest cooked file LoadCooked reads: every name in it is interned and every node made, so
	// a larger one is refused unread.
	static constexpr int MAX_FILE_BYTES = 4 << 20;

	NDefFileNode Root;

	// Empties the root and fills it from the cooked file at a content path; a missing file
	// leaves it empty. A damaged file keeps what was read before the damage; a file of more than
	// MAX_FILE_BYTES is refused with a log line and leaves it empty.
	void LoadCooked(const char* path);
	// Writes the root as a cooked file at a disk path, replacing it whole or not at all.
	bool SaveCooked(const char* path) const;

	static bool SaveCooked_Node(FILE* file, const NDefFileNode& node);
	// Reads one node and its subtree into target, merging with what it holds. Reading stops
	// at the end of the file; false when the node was cut short or damaged.
	static bool LoadCooked_Node(FILE* file, NDefFileNode& target);
	// The same within a budget of bytes, which the read uses up.
	static bool LoadCooked_Node(FILE* file, NDefFileNode& target, long& bytesLeft);
	// Reads one length-prefixed string into the shared read buffer; text stays valid until
	// the next string is read. On failure text is empty and the result false.
	static bool LoadCooked_String(FILE* file, char*& text, int& length);
	static bool LoadCooked_String(FILE* file, char*& text, int& length, long& bytesLeft);

	static bool SaveCooked_String(FILE* file, const NString& text);
	static bool SaveCooked_HashedString(FILE* file, NHashedString name);
	static bool SaveCooked_Chars(FILE* file, const char* text, int length);

	void BuildFromXMLFile(const char* path);
	static void BuildFromXMLFile_TreeArray(NDefFileNode& target, NUtilVector<NXMLTree*> trees);
	static void BuildFromXMLFile_Tree(NDefFileNode& target, NXMLTree* tree);
	void BuildFromINIFile(const char* path);

private:
	static long BytesToEnd(FILE* file);
};
