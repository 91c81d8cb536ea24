#pragma once

#include <string>

// Whether an XML text stored in a map or sheet file reads in the engine's XML subset as it is
// written. The subset refuses nothing: it reads what it can and drops the rest, so a tag left
// open, a stray end tag, a value out of quotes or words outside every element would load as
// something other than what the text says. The text is walked tag by tag, then read by the
// engine, which must find the same elements and no text outside them.
class XMLCheck
{
public:
	// Empty when the text reads whole (an empty text does); else what is wrong with it.
	static std::string Problem(const std::string& text);

private:
	// Walks the tags, counting the elements; empty or what is wrong.
	static std::string WalkTags(const std::string& text, int& elements);
	// Walks the attributes of a start tag up to its ">" or "/>", which sets selfClosed.
	static std::string WalkStartTag(const char*& cursor, const char* end, const std::string& name,
	                                bool& selfClosed);
};
