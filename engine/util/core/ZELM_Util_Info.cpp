#include "ZELM_Util_Info.h"

const char* ZELM_Util_Info::GetConfigString()
{
	return "ZELM Util:  _QELT _FINALRELEASE _PLAT_LINUX\r\n";
}
