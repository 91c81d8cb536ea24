/*
 * Locks level 0 on construction and unlocks it on destruction, provided the lock returned pixels;
 * the texture must outlive this object.
 */
#include "NTextureLock.h"

#include "NTexture.h"

static_assert(sizeof(NColor8) == 4, "a locked texel is four bytes: red, green, blue, alpha");

NTextureLock::NTextureLock(NTexture* locked) : texture(locked)
{
	if (!texture || texture->width < 1 || texture->height < 1)
		return;
	rect.pixels = static_cast<NColor8*>(texture->lock(0, false));
	rect.width = texture->width;
	rect.height = texture->height;
}

NTextureLock::~NTextureLock()
{
	if (rect.pixels)
		texture->unlock(0);
}
