/*
 * Starts the sprite on its default sheet and texture as it is constructed.
 */
#include "PlayerSprite.h"

PlayerSprite::PlayerSprite()
{
	SetSprite(DEFAULT_SHEET, NHashedString(DEFAULT_TEXTURE));
}
