/*
 * Serves a constant banner string that callers must not free.
 */
#include "ZELM_Math_Info.h"

const char* ZELM_Math_Info::GetConfigString()
{
	return "ZELM Math:  _QELT _FINALRELEASE _PLAT_LINUX\r\n";
}
