/*
 * Remembers the running game at construction, so the pop reaches the object pushed to.
 */
#include "NExceptionContext.h"

#include "NBaseGame.h"

NExceptionContext::NExceptionContext(const NHashedString& name) : game(NBaseGame::GetRunningInstance())
{
	if (game)
		game->PushExceptionString(name);
}

NExceptionContext::~NExceptionContext()
{
	if (game)
		game->PopExceptionString();
}
