/*
 * Supplies a fixed banner, a literal that stays valid for the whole run.
 */
#include "ZELM_Game_Info.h"

const char* ZELM_Game_Info::GetConfigString()
{
	return "ZELM Game:  _QELT _FINALRELEASE _PLAT_LINUX\r\n";
}
