/*
 * Fills the font from the same mapping file that FuturaFont reads.
 */
#include "DemoHashtagFont.h"

#include "FontMappingFile.h"

DemoHashtagFont::DemoHashtagFont()
{
	ReadFontMapping(*this, "ProbaPro_40_1024.uv");
}
