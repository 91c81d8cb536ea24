/*
 * Loads a font's mapping, or clears it and logs the file name on failure.
 */
#include "FontMappingFile.h"

#include "NFont.h"
#include "NLogger.h"
#include "NStringMgr.h"

void ReadFontMapping(NFont& font, const char* file)
{
	if (font.LoadMapping(file))
		return;
	font.ForgetMapping();
	NLogger::Log(Text("The font mapping %s could not be read; the text of its font is left out", file));
}
