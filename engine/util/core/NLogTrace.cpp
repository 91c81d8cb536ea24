/*
 * Passes traces to NLogger, moving the clock only when one is wanted.
 */
#include "NLogTrace.h"

#include "NLogger.h"
#include "NTimer.h"

void LogTrace(const char* name)
{
	if (!NLogger::Wanted())
	{
		return;
	}
	gTimer->update();
	NLogger::Emit(name, NLogger::Kind_Trace);
}
