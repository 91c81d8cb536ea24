/*
 * Fills a definition tree from cooked bytes, XML or INI text, and writes it in the cooked form. A
 * cooked file is a header followed by the root node; a node is its name, pair count, child count,
 * pairs and then children, laid out the same way. Decoding is left to NCookedReader, over a whole
 * file in memory or an open FILE, and the SaveCooked functions must write fields in the order it
 * reads them. The loaders that fill Root empty it first.
 */
#include "NDefFile.h"

#include "NAtomicFile.h"
#include "NCookedReader.h"
#include "NFileHelpers.h"
#include "NINIFile.h"
#include "NLogger.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "NUtilMapIter.h"
#include "NXMLFile.h"

#include <climits>
#include <cstring>

static bool WriteU16(FILE* file, uint16_t value)
{
	unsigned char bytes[2];
	StoreLittleU16(bytes, value);
	return fwrite(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
}

void NDefFile::LoadCooked(const char* path)
{
	Root.Empty();
	NStreamMgr* streams = NStreamMgr::GetInstance();
	// A null path gets the size of a missing file, so both leave by the same return below.
	const int size = path ? streams->GetFileSizeS(path, NStreamMgr::SOURCE_CONTENT) : -1;
	if (size > MAX_FILE_BYTES)
	{
		NLogger::Log(
		    Text("NDefFile: %s was refused: its %d bytes are more than %d; the definition is left empty",
		         path, size, MAX_FILE_BYTES));
		return;
	}
	char* bytes = nullptr;
	int length = 0;
	// The whole file in one block, decoded from memory.
	if (size < 0 || !streams->ReadContentsAllocChar(path, bytes, length, NStreamMgr::SOURCE_CONTENT, false))
	{
		return;
	}
	NCookedReader reader(bytes, length);
	// The header is not checked: any magic and version read as the current one.
	reader.Skip(8);
	// A file shorter than the header has emptied the reader's budget, so this read fails too and
	// Root stays without pairs or children.
	reader.LoadNode(Root, MAX_DEPTH);
	// The reader has no file to reposition, so its destructor does not touch these bytes and they
	// can go before it.
	delete[] bytes;
}

bool NDefFile::SaveCooked(const char* path) const
{
	NAtomicFile output;
	FILE* file = output.Open(path);
	if (!file)
	{
		return false;
	}
	// Four bytes of magic and two versions of two bytes make up the 8 bytes LoadCooked skips.
	bool written = WriteLittleU32(file, NDD_MAGIC_WORD) && WriteU16(file, NDD_CURRENT_VERSION_MAJOR) &&
	               WriteU16(file, NDD_CURRENT_VERSION_MINOR) && SaveCooked_Node(file, Root);
	// Commit is reached only after every write succeeded, so a partly written tree does not
	// replace the file.
	return written ? output.Commit() : false;
}

bool NDefFile::SaveCooked_Node(FILE* file, const NDefFileNode& node)
{
	if (!SaveCooked_HashedString(file, node.Name) || !WriteLittleU32(file, node.Pairs.count) ||
	    !WriteLittleU32(file, node.Children.count))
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
	return LoadCooked_Node(file, target, bytesLeft);
}

bool NDefFile::LoadCooked_Node(FILE* file, NDefFileNode& target, long& bytesLeft)
{
	// On return the reader's destructor stores the unused budget in bytesLeft and moves a seekable
	// file back over bytes read ahead, so the next read starts right after this node.
	NCookedReader reader(file, bytesLeft);
	return reader.LoadNode(target, MAX_DEPTH);
}

bool NDefFile::LoadCooked_String(FILE* file, char*& text, int& length)
{
	long bytesLeft = BytesToEnd(file);
	return LoadCooked_String(file, text, length, bytesLeft);
}

bool NDefFile::LoadCooked_String(FILE* file, char*& text, int& length, long& bytesLeft)
{
	NCookedReader reader(file, bytesLeft);
	const char* bytes = nullptr;
	bool read = reader.ReadString(bytes, length);
	// The bytes lie in the reader's window, which is freed on return, so they are copied out
	// first.
	text = NCookedReader::SharedCopy(bytes, length);
	return read;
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
	// The cut comes before the prefix is written, so prefix and bytes agree and the next field
	// starts where the reader looks for it.
	if (length > MAX_STRING_LENGTH)
	{
		length = MAX_STRING_LENGTH;
	}
	return WriteLittleU32(file, (uint32_t)length) &&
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

// Recurses through BuildFromXMLFile_Tree, which fills in a child's attributes and comes back here
// for its nested elements.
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

// The result is one level deep: each section becomes a child holding its entries as pairs, and
// Root itself gets no pairs.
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
