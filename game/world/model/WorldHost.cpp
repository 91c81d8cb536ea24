/*
 * Finds the host by dynamic_cast, so callers must allow for null.
 */
#include "WorldHost.h"

#include "NBaseGame.h"

WorldHost* WorldHost::OfApplication(NBaseGame* application)
{
	return dynamic_cast<WorldHost*>(application);
}

WorldHost* WorldHost::RunningHost()
{
	return OfApplication(NBaseGame::GetRunningInstance());
}
