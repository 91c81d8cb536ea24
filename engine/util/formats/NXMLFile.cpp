#include "NXMLFile.h"

#include "NFileHelpers.h"
#include "NLogTrace.h"
#include "NStreamMgr.h"

#include <cstring>

static bool IsWhite(char c)
{
	return c == ' ' || (c >= '\t' && c <= '\r');
}

static bool AtEnd(const char* cursor, const char* end)
{
	return cursor >= end || *cursor == 0;
}

static void SkipWhite(const char*& cursor, const char* end)
{
	while (!AtEnd(cursor, end) && IsWhite(*cursor))
	{
		cursor++;
	}
}

// Moves cursor onto the next c, or to the end; true when c was found.
static bool SkipTo(const char*& cursor, const char* end, char c)
{
	while (!AtEnd(cursor, end) && *cursor != c)
	{
		cursor++;
	}
	return !AtEnd(cursor, end);
}

static NString TakeUntil(const char*& cursor, const char* end, const char* stops)
{
	const char* start = cursor;
	while (!AtEnd(cursor, end) && !IsWhite(*cursor) && !strchr(stops, *cursor))
	{
		cursor++;
	}
	return NString(start, (int)(cursor - start));
}

NXMLFile::~NXMLFile()
{
	NXMLTree::DeleteTrees(Trees);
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
	ParseRange(trees, text, nul ? nul : text + length, parent, 0);
}

void NXMLFile::ParseElement(const char*& cursor, int length, NUtilVector<NXMLTree*>& trees)
{
	ParseElementAt(cursor, cursor + (length > 0 ? length : 0), trees, 0);
}

void NXMLFile::ParseRange(NUtilVector<NXMLTree*>& trees, const char* begin, const char* end, NXMLTree* parent,
                          int nesting)
{
	const char* cursor = begin;
	while (!AtEnd(cursor, end))
	{
		if (*cursor == '<')
		{
			cursor++;
			ParseElementAt(cursor, end, trees, nesting);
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
			parent->Texts.push(NString(start, (int)(last - start)));
		}
	}
}

void NXMLFile::ParseElementAt(const char*& cursor, const char* end, NUtilVector<NXMLTree*>& trees,
                              int nesting)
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
	NXMLTree* tree = new NXMLTree(name);
	trees.push(tree);
	while (NXMLAttribute* attribute = ParseAttribute(cursor, end))
	{
		tree->Attributes.push(attribute);
	}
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
	const char* content = cursor;
	const char* closing = FindClosingTag(cursor, end, tree);
	if (!closing)
	{
		// No end tag: the rest of the text is the element's content.
		closing = cursor = end;
	}
	if (closing > content && nesting < MAX_NESTING)
	{
		ParseRange(tree->Children, content, closing, tree, nesting + 1);
	}
}

NString NXMLFile::ParseElementName(const char*& cursor, const char* end)
{
	SkipWhite(cursor, end);
	NString name = TakeUntil(cursor, end, ">/");
	if (name.byteLength > 0)
	{
		SkipWhite(cursor, end);
	}
	return name;
}

NString NXMLFile::ParseAttributeName(const char*& cursor, const char* end)
{
	SkipWhite(cursor, end);
	return TakeUntil(cursor, end, "=/>");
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
		return TakeUntil(cursor, end, ">/");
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
	NString value;
	if (!AtEnd(cursor, end) && *cursor == '=')
	{
		cursor++;
		value = ParseAttributeValue(cursor, end);
	}
	if (name.byteLength == 0)
	{
		return nullptr;
	}
	return new NXMLAttribute(name, value);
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
	int depth = 1;
	const char* scan = cursor;
	while (SkipTo(scan, end, '<'))
	{
		const char* open = scan++;
		SkipWhite(scan, end);
		if (!AtEnd(scan, end) && *scan == '/')
		{
			depth--;
			scan++;
			NString name = ParseElementName(scan, end);
			if (depth == 0 && name == element->Name)
			{
				if (SkipTo(scan, end, '>'))
				{
					scan++;
				}
				cursor = scan;
				return open;
			}
			continue;
		}
		// A start tag opens a level unless it is empty ("/>"); a comment's "-->" opens none.
		if (SkipTo(scan, end, '>') && scan[-1] != '-' && scan[-1] != '/')
		{
			depth++;
		}
	}
	return nullptr;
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
