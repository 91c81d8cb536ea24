/*
 * Fills the set with the shared controller cells on construction.
 */
#include "NGenGlyphs.h"

#include "ControllerGlyphCells.h"

NGenGlyphs::NGenGlyphs()
{
	AddControllerGlyphCells(*this);
}
