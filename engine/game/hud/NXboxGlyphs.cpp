/*
 * Fills the set with the shared controller cells on construction.
 */
#include "NXboxGlyphs.h"

#include "ControllerGlyphCells.h"

NXboxGlyphs::NXboxGlyphs()
{
	AddControllerGlyphCells(*this);
}
