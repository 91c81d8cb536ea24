/*
 * Selects the ghost sheet and its texture name on construction.
 */
#include "GhostSprite.h"

GhostSprite::GhostSprite()
{
	SetSprite(SHEET, NHashedString(TEXTURE));
}
