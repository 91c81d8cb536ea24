#pragma once

#include "NString.h"
#include "NUtilVector.h"
#include "NXMLTree.h"

#include <cstdio>

class NXMLScan;

// Reader and writer of the engine's XML subset: elements, attributes, nesting and
// trimmed text; no entities, namespaces or validation. Malformed input yields
// whatever elements can be read and never reads past the text. A text beyond the bounds below is
// refused whole, so that a hostile file costs little time and memory and never the stack.
class NXMLFile
{
public:
	// Elements may nest this many levels below the outermost ones.
	static constexpr int MAX_NESTING = 256;
	static constexpr int MAX_ATTRIBUTES_PER_ELEMENT = 1024;
	// Elements, attributes and text runs of one text together.
	static constexpr int MAX_ITEMS = 1 << 18;
	// Bytes before the text's end or its first NUL.
	static constexpr int MAX_TEXT_BYTES = 4 << 20;

	NUtilVector<NXMLTree*> Trees;

	NXMLFile() = default;
	~NXMLFile();
	NXMLFile(const NXMLFile&) = delete;
	NXMLFile& operator=(const NXMLFile&) = delete;

	// From disk when fromDisk is set, otherwise from the content sources. A refused text is logged
	// with the path and leaves no trees.
	void LoadXMLFile(const char* path, bool fromDisk);

	// Appends the elements of the text to trees and its text runs to parent (when given).
	// The text ends at length or at its first NUL. Null, or why the text is refused (as scratch
	// text); a refused text appends nothing.
	static const char* ParseTreesFromText(NUtilVector<NXMLTree*>& trees, const char* text, int length,
	                                      NXMLTree* parent);
	// cursor stands just after a '<'; length is the number of bytes left from there. Refuses as the
	// above does.
	static const char* ParseElement(const char*& cursor, int length, NUtilVector<NXMLTree*>& trees);

	// The helpers below read from cursor up to end (or a NUL) and leave cursor after what they took.
	static NString ParseElementName(const char*& cursor, const char* end);
	static NString ParseAttributeName(const char*& cursor, const char* end);
	static NString ParseAttributeValue(const char*& cursor, const char* end);
	static NXMLAttribute* ParseAttribute(const char*& cursor, const char* end);
	static char AdvancePastWhitespace(const char*& cursor, const char* end);
	// The '<' of the end tag that closes element, with cursor moved past its '>'; null when none.
	static const char* FindClosingTag(const char*& cursor, const char* end, const NXMLTree* element);

	NXMLTree* FindTreeByElementName(const NString& name, int* position = nullptr) const;

	static void WriteTreesToFile(const NUtilVector<NXMLTree*>& trees, FILE* file, int depth);

private:
	// Attributes are read this many at a time before they join their element.
	static constexpr unsigned int ATTRIBUTE_BATCH = 16;

	// What one parse may still make, and why it stopped once it had to.
	struct Budget
	{
		int items = MAX_ITEMS;
		const char* refusal = nullptr;

		// Takes one item; false, with the refusal set, when none is left.
		bool Take();
		void Refuse(const char* why);
	};

	// scan searches for the end of each outermost element (nesting 0) and answers for the elements
	// inside it.
	// The elements and attributes read come from the arena the parse made current.
	static void ParseRange(NUtilVector<NXMLTree*>& trees, const char* begin, const char* end,
	                       NXMLTree* parent, int nesting, NXMLScan& scan, Budget& budget);
	static void ParseElementAt(const char*& cursor, const char* end, NUtilVector<NXMLTree*>& trees,
	                           int nesting, NXMLScan& scan, Budget& budget);
	static void ParseAttributes(const char*& cursor, const char* end, const NXMLTree& element,
	                            NUtilVector<NXMLAttribute*>& attributes, Budget& budget);
	// Drops what a refused parse appended after the given counts.
	static void Undo(NUtilVector<NXMLTree*>& trees, unsigned int treeCount, NXMLTree* parent,
	                 unsigned int textCount);
	static void AppendAttributes(NUtilVector<NXMLAttribute*>& attributes, NXMLAttribute* const* read,
	                             unsigned int count);
	static void WriteTree(const NXMLTree& tree, FILE* file, int depth);
};
