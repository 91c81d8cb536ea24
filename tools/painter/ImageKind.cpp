/*
 * Translates image kinds to their source words and back through one table, so a new kind needs a
 * row there to work in both directions.
 */
#include "ImageKind.h"

namespace
{
const struct
{
	ImageKind kind;
	const char* name;
} KINDS[] = {
    {ImageKind::Sheet, "sheet"},
    {ImageKind::Indexed, "indexed"},
    {ImageKind::Rgb, "rgb"},
    {ImageKind::Rgba, "rgba"},
};
} // namespace

bool ParseImageKind(const std::string& word, ImageKind& kind)
{
	for (const auto& entry : KINDS)
	{
		if (word == entry.name)
		{
			kind = entry.kind;
			return true;
		}
	}
	// An unknown word leaves kind unchanged; the match is exact, including case.
	return false;
}

const char* ImageKindName(ImageKind kind)
{
	for (const auto& entry : KINDS)
	{
		if (entry.kind == kind)
			return entry.name;
	}
	return "";
}

bool IsIndexedKind(ImageKind kind)
{
	return kind == ImageKind::Sheet || kind == ImageKind::Indexed;
}
