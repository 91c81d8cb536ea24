#pragma once

#include "NDefaultFont.h"

// The font of the demo build's hashtag overlay. Until the game's own font sheets exist it reads the engine's default font.
class DemoHashtagFont : public NDefaultFont
{
};
