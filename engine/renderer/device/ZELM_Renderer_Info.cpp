/*
 * Returns a fixed build banner that ends in a carriage return and line feed.
 */
#include "ZELM_Renderer_Info.h"

const char* ZELM_Renderer_Info::GetConfigString()
{
	return "ZELM Renderer:  _QELT _FINALRELEASE _PLAT_LINUX\r\n";
}
