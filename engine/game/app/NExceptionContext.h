#pragma once

#include "NHashedString.h"

class NBaseGame;

// A name on the running application's crash-report context stack for the life of the object, so
// that every way out of a scope pops what it pushed. Nothing is pushed without an application.
class NExceptionContext
{
public:
	explicit NExceptionContext(const NHashedString& name);
	~NExceptionContext();
	NExceptionContext(const NExceptionContext&) = delete;
	NExceptionContext& operator=(const NExceptionContext&) = delete;

private:
	NBaseGame* game;
};
