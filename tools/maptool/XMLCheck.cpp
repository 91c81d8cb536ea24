/*
 * Compares two readings of one text. A walk of its own matches start and end tags on a stack and
 * counts the elements, then the engine's reader builds trees from the same text and those are
 * counted too. The walk goes first, so a malformed tag is named in its own words and never reaches
 * the engine's reader. The walkers move one shared cursor past whatever they have read, and an
 * empty result means no problem at every level.
 */
#include "XMLCheck.h"

#include <vector>

#include "NXMLFile.h"
#include "NXMLText.h"
#include "NXMLTree.h"

using namespace NXMLText;

namespace
{
// Each tree counts as one plus all its descendants: an element holding two empty ones gives 1 + (1
// + 1) = 3.
int CountElements(const NUtilVector<NXMLTree*>& trees)
{
	int count = 0;
	for (const NXMLTree* tree : trees)
		count += 1 + CountElements(tree->Children);
	return count;
}

std::string ElementName(const char*& cursor, const char* end)
{
	int length = 0;
	const char* const start = SpanElementName(cursor, end, length);
	return std::string(start, (size_t)length);
}
} // namespace

std::string XMLCheck::Problem(const std::string& text)
{
	int written = 0;
	const std::string walked = WalkTags(text, written);
	if (!walked.empty())
		return walked;
	NXMLTree outside;
	NUtilVector<NXMLTree*> trees;
	if (const char* refusal = NXMLFile::ParseTreesFromText(trees, text.c_str(), (int)text.size(), &outside))
		return std::string("the engine's XML reader refuses it: ") + refusal;
	const int read = CountElements(trees);
	// Freed here, once counted, so that neither return below leaves the trees allocated.
	NXMLTree::DeleteTrees(trees);
	if (outside.Texts.count > 0)
		return "the words \"" + std::string(outside.Texts[0].GetText()) + "\" lie outside every element";
	if (read != written)
		return "the engine's XML reader finds " + std::to_string(read) + " elements where the text has " +
		       std::to_string(written);
	return std::string();
}

std::string XMLCheck::WalkTags(const std::string& text, int& elements)
{
	const char* cursor = text.c_str();
	const char* const end = cursor + text.size();
	std::vector<std::string> open;
	while (SkipTo(cursor, end, '<'))
	{
		++cursor;
		if (!AtEnd(cursor, end) && (*cursor == '!' || *cursor == '?'))
		{
			if (!SkipTo(cursor, end, '>'))
				return "a declaration or comment is not closed with '>'";
			++cursor;
			continue;
		}
		const bool closes = !AtEnd(cursor, end) && *cursor == '/';
		cursor += closes ? 1 : 0;
		const std::string name = ElementName(cursor, end);
		if (name.empty())
			return "a '<' starts no element";
		if (closes)
		{
			if (AtEnd(cursor, end) || *cursor != '>')
				return "the end tag </" + name + "> is not closed with '>'";
			++cursor;
			// Only the element opened last may be closed: with a and then b open, an end tag for a
			// is refused as closing b. The empty test comes first because back() needs an element.
			if (open.empty() || open.back() != name)
				return "</" + name + "> closes " + (open.empty() ? "no element" : "<" + open.back() + ">");
			open.pop_back();
			continue;
		}
		bool selfClosed = false;
		const std::string problem = WalkStartTag(cursor, end, name, selfClosed);
		if (!problem.empty())
			return problem;
		// A self-closed element counts like any other but is not put on the stack, as no end tag
		// will follow it.
		++elements;
		if (!selfClosed)
			open.push_back(name);
	}
	return open.empty() ? std::string() : "<" + open.back() + "> has no end tag";
}

std::string XMLCheck::WalkStartTag(const char*& cursor, const char* end, const std::string& name,
                                   bool& selfClosed)
{
	const std::string unclosed = "the tag <" + name + "> is not closed with '>'";
	while (true)
	{
		SkipWhite(cursor, end);
		if (AtEnd(cursor, end))
			return unclosed;
		if (*cursor == '>' || *cursor == '/')
		{
			selfClosed = *cursor++ == '/';
			// The end is tested before the next character is read, and that character must be the
			// '>' itself, with no space between.
			if (selfClosed && (AtEnd(cursor, end) || *cursor++ != '>'))
				return "a '/' inside the tag <" + name + "> does not end it";
			return std::string();
		}
		const char* const attribute = SpanUntil(cursor, end, "=/>");
		const std::string what =
		    "the attribute " + std::string(attribute, (size_t)(cursor - attribute)) + " of <" + name + ">";
		if (cursor == attribute)
			return "an attribute of <" + name + "> has no name";
		SkipWhite(cursor, end);
		// A name without '=' is accepted. The cursor stays on the character found here, which the
		// next round takes as the tag's end or a new attribute.
		if (AtEnd(cursor, end) || *cursor != '=')
			continue;
		++cursor;
		SkipWhite(cursor, end);
		// At the end of the text this is 0, which fails the quote test like any other character.
		const char quote = AtEnd(cursor, end) ? 0 : *cursor;
		if (quote != '"' && quote != '\'')
			return what + " has no value in quotes";
		++cursor;
		if (!SkipTo(cursor, end, quote))
			return what + " has no closing quote";
		++cursor;
	}
}
