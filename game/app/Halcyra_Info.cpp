/*
 * Supplies the build tag as one fixed string ended by a line break.
 */
#include "Halcyra_Info.h"

const char* Halcyra_Info::GetConfigString()
{
	return "Halcyra:  _QELT _FINALRELEASE _PLAT_LINUX\r\n";
}
