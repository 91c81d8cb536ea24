#pragma once

class NFont;

// Reads the font's glyph mapping file; one that cannot be read leaves the font empty (it measures
// 0 x 0 and draws nothing) and says so in the log.
void ReadFontMapping(NFont& font, const char* file);
