#pragma once

#include <string>

#include "ChildProcess.h"

// An X server of the test's own (Xvfb on a display it picks itself, with the screen the test
// command's servers have), for a second window that takes keyboard focus while the test's display
// shows another. It ends with the object.
class XServer
{
public:
	XServer();

	// ":<number>", or empty when the server did not start.
	const std::string& Display() const { return display; }

private:
	ChildProcess server;
	std::string display;
};
