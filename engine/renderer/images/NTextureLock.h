#pragma once

#include "NColor8.h"
#include "NLockRect.h"

class NTexture;

// Level 0 of a texture locked for the life of the object and uploaded when it ends. Without a
// texture, or with one that has no GL texture, nothing is locked and Rect answers null.
class NTextureLock
{
public:
	explicit NTextureLock(NTexture* texture);
	~NTextureLock();
	NTextureLock(const NTextureLock&) = delete;
	NTextureLock& operator=(const NTextureLock&) = delete;

	NLockRect<NColor8>* Rect() { return rect.pixels ? &rect : nullptr; }

private:
	NTexture* texture;
	NLockRect<NColor8> rect;
};
