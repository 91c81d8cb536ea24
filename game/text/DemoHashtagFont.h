#pragma once

#include "NFont.h"

// The font of the demo build's hashtag overlay: the menu font's sheet, drawn without the menus' slide.
class DemoHashtagFont : public NFont
{
public:
	DemoHashtagFont();
};
