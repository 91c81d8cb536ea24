/*
 * Parses XML text into trees of elements, attributes and texts, and writes such trees back out.
 * ParseRange and ParseElementAt call each other: the first finds each '<', the second reads the
 * tag, locates the end tag and hands the content back one level deeper. A Budget shared by the
 * whole parse counts items and holds the first refusal, which makes every level return. The two
 * entry points then call Undo, so a refused text leaves no trees behind.
 */
#include "NXMLFile.h"

#include "NBlockArenaScope.h"
#include "NFileHelpers.h"
#include "NLogTrace.h"
#include "NLogger.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "NXMLScan.h"
#include "NXMLText.h"

#include <cstring>

using namespace NXMLText;

static NString TakeUntil(const char*& cursor, const char* end, bool equalsEnds)
{
	const char* start = SpanUntil(cursor, end, equalsEnds);
	return NString(start, (int)(cursor - start));
}

NXMLFile::~NXMLFile()
{
	NXMLTree::DeleteEach(Trees);
}

void NXMLFile::LoadXMLFile(const char* path, bool fromDisk)
{
	// Parsing appends to Trees, so the trees of an earlier load have to go first.
	NXMLTree::DeleteTrees(Trees);
	LogTrace("LoadXMLFile");
	char* text = nullptr;
	int length = 0;
	if (fromDisk)
	{
		ReadDiskFile(path, text, length);
	}
	else
	{
		NStreamMgr::GetInstance()->ReadContentsAllocChar(path, text, length, NStreamMgr::SOURCE_CONTENT,
		                                                 false);
	}
	if (const char* refusal = ParseTreesFromText(Trees, text, length, nullptr))
	{
		NLogger::Log(Text("NXMLFile: %s was refused: %s; nothing of it is read", path ? path : "", refusal));
	}
	delete[] text;
}

bool NXMLFile::Budget::Take()
{
	if (items > 0)
	{
		items--;
		return true;
	}
	Refuse(Text("it holds more than %d elements, attributes and texts", MAX_ITEMS));
	return false;
}

void NXMLFile::Budget::Refuse(const char* why)
{
	// The first reason is kept, so the caller learns what stopped the parse.
	if (!refusal)
	{
		refusal = why;
	}
}

void NXMLFile::Undo(NUtilVector<NXMLTree*>& trees, unsigned int treeCount, NXMLTree* parent,
                    unsigned int textCount)
{
	// Only what this parse added is removed; trees and texts the caller already had lie below the
	// two counts.
	for (unsigned int i = treeCount; i < trees.count; i++)
	{
		delete trees.array[i];
	}
	trees.erase(treeCount, trees.count - treeCount);
	if (parent)
	{
		parent->Texts.erase(textCount, parent->Texts.count - textCount);
	}
}

const char* NXMLFile::ParseTreesFromText(NUtilVector<NXMLTree*>& trees, const char* text, int length,
                                         NXMLTree* parent)
{
	if (!text || length <= 0)
	{
		return nullptr;
	}
	// The text ends at its first NUL, and the size limit applies to the bytes before it.
	const char* nul = static_cast<const char*>(memchr(text, 0, length));
	const char* end = nul ? nul : text + length;
	if (end - text > MAX_TEXT_BYTES)
	{
		return Text("its %ld bytes are more than %d", (long)(end - text), MAX_TEXT_BYTES);
	}
	const unsigned int treeCount = trees.count;
	const unsigned int textCount = parent ? parent->Texts.count : 0;
	Budget budget;
	{
		NXMLScan scan;
		NBlockArena arena;
		// Declared after the arena, the scope is destroyed before it, and both are gone before
		// Undo runs.
		NBlockArenaScope scope(arena);
		ParseRange(trees, text, end, parent, 0, scan, budget);
	}
	if (budget.refusal)
	{
		Undo(trees, treeCount, parent, textCount);
	}
	return budget.refusal;
}

const char* NXMLFile::ParseElement(const char*& cursor, int length, NUtilVector<NXMLTree*>& trees)
{
	// A negative length counts as an empty text. The cursor is expected just past the '<', where
	// ParseRange also leaves it.
	const int bytes = length > 0 ? length : 0;
	if (bytes > MAX_TEXT_BYTES)
	{
		return Text("its %d bytes are more than %d", bytes, MAX_TEXT_BYTES);
	}
	const unsigned int treeCount = trees.count;
	Budget budget;
	{
		NXMLScan scan;
		NBlockArena arena;
		NBlockArenaScope scope(arena);
		ParseElementAt(cursor, cursor + bytes, trees, 0, scan, budget);
	}
	if (budget.refusal)
	{
		Undo(trees, treeCount, nullptr, 0);
	}
	return budget.refusal;
}

void NXMLFile::ParseRange(NUtilVector<NXMLTree*>& trees, const char* begin, const char* end, NXMLTree* parent,
                          int nesting, NXMLScan& scan, Budget& budget)
{
	const char* cursor = begin;
	while (!AtEnd(cursor, end) && !budget.refusal)
	{
		if (*cursor == '<')
		{
			cursor++;
			ParseElementAt(cursor, end, trees, nesting, scan, budget);
			continue;
		}
		SkipWhite(cursor, end);
		// White space alone between two tags makes no text.
		if (AtEnd(cursor, end) || *cursor == '<')
		{
			continue;
		}
		const char* start = cursor;
		SkipTo(cursor, end, '<');
		// The parent is tested first, so text outside any element is passed over without using up
		// the budget.
		if (parent && budget.Take())
		{
			const char* last = cursor;
			while (last > start && IsWhite(last[-1]))
			{
				last--;
			}
			// Made in its slot rather than copied there.
			parent->Texts.setSize(parent->Texts.count + 1);
			parent->Texts[parent->Texts.count - 1] = NString(start, (int)(last - start));
		}
	}
}

void NXMLFile::ParseElementAt(const char*& cursor, const char* end, NUtilVector<NXMLTree*>& trees,
                              int nesting, NXMLScan& scan, Budget& budget)
{
	SkipWhite(cursor, end);
	// Declarations, comments and processing instructions make no element; each is skipped up to
	// the first '>'.
	if (!AtEnd(cursor, end) && (*cursor == '!' || *cursor == '?'))
	{
		if (SkipTo(cursor, end, '>'))
		{
			cursor++;
		}
		return;
	}
	NString name = ParseElementName(cursor, end);
	// The caller has already stepped over the '<', so parsing still moves forward when no name
	// follows.
	if (name.byteLength == 0)
	{
		return;
	}
	// Outermost elements have nesting 0, and MAX_NESTING itself is still accepted. The test comes
	// before the element is made, so the recursion stays bounded.
	if (nesting > MAX_NESTING)
	{
		budget.Refuse(Text("its elements nest more than %d levels deep", MAX_NESTING));
		return;
	}
	if (!budget.Take())
	{
		return;
	}
	NXMLTree* tree = new NXMLTree(static_cast<NString&&>(name));
	// The tree joins the list before its attributes are read, so that Undo can reach it if they
	// cause a refusal.
	trees.push(tree);
	ParseAttributes(cursor, end, *tree, tree->Attributes, budget);
	if (budget.refusal)
	{
		return;
	}
	SkipWhite(cursor, end);
	if (AtEnd(cursor, end))
	{
		return;
	}
	if (*cursor != '>')
	{
		// For "<a/>" the character is '/', and the element ends at the '>' without content. After
		// another stray character the rest of the tag is skipped too, but content is still read.
		char first = *cursor;
		if (!SkipTo(cursor, end, '>'))
		{
			return;
		}
		cursor++;
		if (first == '/')
		{
			return;
		}
	}
	else
	{
		cursor++;
	}
	// The end tag: an outermost element searches for it, the elements inside it find theirs among
	// the tags that search met. With no end tag the rest of the text is the element's content.
	const char* content = cursor;
	const char* closing = nullptr;
	if (nesting == 0)
	{
		// The content is bounded by closing, while cursor receives the place after the end tag,
		// from which the caller reads on.
		scan.Run(content, end, tree->Name, closing, cursor);
	}
	else
	{
		scan.Answer(content, end, tree->Name, closing, cursor);
	}
	if (!closing)
	{
		closing = end;
	}
	// "<a></a>" has closing equal to content and needs no further pass. Otherwise this tree
	// becomes the parent, so texts found directly in the content land in its Texts.
	if (closing > content)
	{
		ParseRange(tree->Children, content, closing, tree, nesting + 1, scan, budget);
	}
}

// Reads attributes until one has no name; the list's storage is sized once, as pushing them one by
// one would leave it.
void NXMLFile::ParseAttributes(const char*& cursor, const char* end, const NXMLTree& element,
                               NUtilVector<NXMLAttribute*>& attributes, Budget& budget)
{
	NXMLAttribute* read[ATTRIBUTE_BATCH];
	unsigned int count = 0;
	while (NXMLAttribute* attribute = ParseAttribute(cursor, end))
	{
		if (count == ATTRIBUTE_BATCH)
		{
			AppendAttributes(attributes, read, count);
			count = 0;
		}
		// The attribute is stored before the limits are tested, so even the one that breaks a
		// limit reaches the element's list through the final append and is not lost.
		read[count++] = attribute;
		// Counts those already appended plus those waiting in the batch; exactly the maximum still
		// passes.
		if (attributes.count + count > (unsigned int)MAX_ATTRIBUTES_PER_ELEMENT)
		{
			budget.Refuse(Text("the element <%.64s> has more than %d attributes", element.Name.GetText(),
			                   MAX_ATTRIBUTES_PER_ELEMENT));
			break;
		}
		if (!budget.Take())
		{
			break;
		}
	}
	AppendAttributes(attributes, read, count);
}

void NXMLFile::AppendAttributes(NUtilVector<NXMLAttribute*>& attributes, NXMLAttribute* const* read,
                                unsigned int count)
{
	if (count > 0)
	{
		attributes.reserve(attributes.count + count);
	}
	for (unsigned int i = 0; i < count; i++)
	{
		attributes.push(read[i]);
	}
}

NString NXMLFile::ParseElementName(const char*& cursor, const char* end)
{
	int length = 0;
	const char* start = SpanElementName(cursor, end, length);
	return NString(start, length);
}

NString NXMLFile::ParseAttributeName(const char*& cursor, const char* end)
{
	SkipWhite(cursor, end);
	return TakeUntil(cursor, end, true);
}

NString NXMLFile::ParseAttributeValue(const char*& cursor, const char* end)
{
	SkipWhite(cursor, end);
	if (AtEnd(cursor, end))
	{
		return NString();
	}
	char quote = *cursor;
	// A quoted value ends at the same kind of quote, so 'say "hi"' keeps its double quotes.
	if (quote != '"' && quote != '\'')
	{
		return TakeUntil(cursor, end, false);
	}
	const char* start = ++cursor;
	bool closed = SkipTo(cursor, end, quote);
	NString value(start, (int)(cursor - start));
	if (closed)
	{
		cursor++;
	}
	return value;
}

NXMLAttribute* NXMLFile::ParseAttribute(const char*& cursor, const char* end)
{
	NString name = ParseAttributeName(cursor, end);
	SkipWhite(cursor, end);
	const bool valued = !AtEnd(cursor, end) && *cursor == '=';
	if (valued)
	{
		cursor++;
	}
	// The value is read before the name is checked, so a nameless ="x" is consumed before null
	// ends the list. A name without '=' gets an empty value.
	NString value = valued ? ParseAttributeValue(cursor, end) : NString();
	if (name.byteLength == 0)
	{
		return nullptr;
	}
	return new NXMLAttribute(static_cast<NString&&>(name), static_cast<NString&&>(value));
}

char NXMLFile::AdvancePastWhitespace(const char*& cursor, const char* end)
{
	SkipWhite(cursor, end);
	return AtEnd(cursor, end) ? 0 : *cursor;
}

const char* NXMLFile::FindClosingTag(const char*& cursor, const char* end, const NXMLTree* element)
{
	if (!element || element->Name.byteLength == 0)
	{
		return nullptr;
	}
	NXMLScan scan;
	const char* closing = nullptr;
	const char* after = nullptr;
	// The cursor moves only when an end tag is found; otherwise it stays where the caller had it.
	scan.Run(cursor, end, element->Name, closing, after);
	if (closing)
	{
		cursor = after;
	}
	return closing;
}

NXMLTree* NXMLFile::FindTreeByElementName(const NString& name, int* position) const
{
	return NXMLTree::FindByName(Trees, name, position);
}

static void WriteTabs(FILE* file, int count)
{
	for (int i = 0; i < count; i++)
	{
		fputc('\t', file);
	}
}

void NXMLFile::WriteTreesToFile(const NUtilVector<NXMLTree*>& trees, FILE* file, int depth)
{
	for (unsigned int i = 0; i < trees.count; i++)
	{
		WriteTree(*trees.array[i], file, depth);
		// Only outermost trees are set apart by a blank line, and none follows the last.
		if (depth == 0 && i + 1 < trees.count)
		{
			fputs("\r\n", file);
		}
	}
}

void NXMLFile::WriteTree(const NXMLTree& tree, FILE* file, int depth)
{
	WriteTabs(file, depth);
	fprintf(file, "<%s", tree.Name.GetText());
	for (unsigned int i = 0; i < tree.Attributes.count; i++)
	{
		const NXMLAttribute* attribute = tree.Attributes.array[i];
		// An attribute with an empty value is left out, so a bare name read from a text is not
		// written back.
		if (attribute->Name.byteLength > 0 && attribute->Value.byteLength > 0)
		{
			fprintf(file, " %s=\"%s\"", attribute->Name.GetText(), attribute->Value.GetText());
		}
	}
	if (tree.Children.count > 0 || tree.Texts.count > 0)
	{
		fputs(">\r\n", file);
		// Children and texts sit in separate lists, so all children are written first, whatever
		// their order in the text was.
		WriteTreesToFile(tree.Children, file, depth + 1);
		for (unsigned int i = 0; i < tree.Texts.count; i++)
		{
			if (tree.Texts.array[i].byteLength == 0)
			{
				continue;
			}
			// A negative depth writes the texts as they are, without tabs or line ends; WriteTabs
			// also writes nothing for such a depth.
			if (depth < 0)
			{
				fputs(tree.Texts.array[i].GetText(), file);
				continue;
			}
			WriteTabs(file, depth + 1);
			fprintf(file, "%s\r\n", tree.Texts.array[i].GetText());
		}
		WriteTabs(file, depth);
		fprintf(file, "</%s", tree.Name.GetText());
	}
	else
	{
		// Together with the '>' below, an element without content becomes "<a />".
		fputs(" /", file);
	}
	fputs(">\r\n", file);
}
