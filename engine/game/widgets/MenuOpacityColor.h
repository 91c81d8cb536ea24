#pragma once

class NShaderParamMapping;

// Answers "OpacityColor" with the menu manager's colour as floats, so that what the menus draw
// fades with them; false for any other parameter.
bool SetMenuOpacityColor(NShaderParamMapping* mapping);
