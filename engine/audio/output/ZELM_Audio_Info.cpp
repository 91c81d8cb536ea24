/*
 * Returns a constant banner string that ends with CR LF.
 */
#include "ZELM_Audio_Info.h"

const char* ZELM_Audio_Info::GetConfigString()
{
	return "ZELM Audio:  _QELT _FINALRELEASE _PLAT_LINUX\r\n";
}
