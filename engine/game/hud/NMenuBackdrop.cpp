/*
 * Recolours the quad that the base constructor has already built, by overwriting its colour
 * stream.
 */
#include "NMenuBackdrop.h"

#include <cstring>

#include "NColor8.h"
#include "NVertBuf.h"

NMenuBackdrop::NMenuBackdrop()
{
	const NColor8 colours[CORNERS] = {NColor8(0, 0, 0, 128), NColor8(0, 0, 0, 128), NColor8(0, 0, 0, 192),
	                                  NColor8(0, 0, 0, 192)};
	// With no buffer or a failed lock, the console's colours remain.
	void* stream = vertexBuffer ? vertexBuffer->lockStream(COLOUR_STREAM, false, false) : nullptr;
	if (!stream)
		return;
	memcpy(stream, colours, sizeof colours);
	vertexBuffer->unlockStream(COLOUR_STREAM);
}
