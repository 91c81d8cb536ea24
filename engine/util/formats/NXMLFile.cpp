#include "NXMLFile.h"

#include "NBlockArenaScope.h"
#include "NFileHelpers.h"
#include "NLogTrace.h"
#include "NStreamMgr.h"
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
	ParseTreesFromText(Trees, text, length, nullptr);
	delete[] text;
}

void NXMLFile::ParseTreesFromText(NUtilVector<NXMLTree*>& trees, const char* text, int length,
                                  NXMLTree* parent)
{
	if (!text || length <= 0)
	{
		return;
	}
	const char* nul = static_cast<const char*>(memchr(text, 0, length));
	NXMLScan scan;
	NBlockArena arena;
	NBlockArenaScope scope(arena);
	ParseRange(trees, text, nul ? nul : text + length, parent, 0, scan);
}

void NXMLFile::ParseElement(const char*& cursor, int length, NUtilVector<NXMLTree*>& trees)
{
	NXMLScan scan;
	NBlockArena arena;
	NBlockArenaScope scope(arena);
	ParseElementAt(cursor, cursor + (length > 0 ? length : 0), trees, 0, scan);
}

void NXMLFile::ParseRange(NUtilVector<NXMLTree*>& trees, const char* begin, const char* end, NXMLTree* parent,
                          int nesting, NXMLScan& scan)
{
	const char* cursor = begin;
	while (!AtEnd(cursor, end))
	{
		if (*cursor == '<')
		{
			cursor++;
			ParseElementAt(cursor, end, trees, nesting, scan);
			continue;
		}
		SkipWhite(cursor, end);
		if (AtEnd(cursor, end) || *cursor == '<')
		{
			continue;
		}
		const char* start = cursor;
		SkipTo(cursor, end, '<');
		if (parent)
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
                              int nesting, NXMLScan& scan)
{
	SkipWhite(cursor, end);
	if (!AtEnd(cursor, end) && (*cursor == '!' || *cursor == '?'))
	{
		if (SkipTo(cursor, end, '>'))
		{
			cursor++;
		}
		return;
	}
	NString name = ParseElementName(cursor, end);
	if (name.byteLength == 0)
	{
		return;
	}
	NXMLTree* tree = new NXMLTree(static_cast<NString&&>(name));
	trees.push(tree);
	ParseAttributes(cursor, end, tree->Attributes);
	SkipWhite(cursor, end);
	if (AtEnd(cursor, end))
	{
		return;
	}
	if (*cursor != '>')
	{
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
	if (closing > content && nesting < MAX_NESTING)
	{
		ParseRange(tree->Children, content, closing, tree, nesting + 1, scan);
	}
}

// Reads attributes until one has no name; the list's storage is sized once, as pushing them one by
// one would leave it.
void NXMLFile::ParseAttributes(const char*& cursor, const char* end, NUtilVector<NXMLAttribute*>& attributes)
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
		read[count++] = attribute;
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
		if (attribute->Name.byteLength > 0 && attribute->Value.byteLength > 0)
		{
			fprintf(file, " %s=\"%s\"", attribute->Name.GetText(), attribute->Value.GetText());
		}
	}
	if (tree.Children.count > 0 || tree.Texts.count > 0)
	{
		fputs(">\r\n", file);
		WriteTreesToFile(tree.Children, file, depth + 1);
		for (unsigned int i = 0; i < tree.Texts.count; i++)
		{
			if (tree.Texts.array[i].byteLength == 0)
			{
				continue;
			}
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
		fputs(" /", file);
	}
	fputs(">\r\n", file);
}
