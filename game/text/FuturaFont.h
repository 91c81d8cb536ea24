#pragma once

#include "NDefaultFont.h"

// The game's menu font, drawn at window resolution over the picture. Until the game's own font sheets exist it reads the engine's default font.
class FuturaFont : public NDefaultFont
{
};
