#include "NLogTrace.h"

#include "NCore.h"
#include "NLogger.h"
#include "NTimer.h"

void LogTrace(const char* name)
{
	if (!NCore::GetInstance()->DoLogging())
	{
		return;
	}
	gTimer->update();
	NLogger::Log(name);
}
