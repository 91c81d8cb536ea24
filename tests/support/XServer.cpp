#include "XServer.h"

#include <chrono>
#include <thread>

namespace
{
// Xvfb writes the display it took, then a newline, once it listens.
const int WAIT_TENTHS = 100;
} // namespace

XServer::XServer()
    : server("/usr/bin/Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"})
{
	for (int tenth = 0; tenth < WAIT_TENTHS && server.failure.empty(); ++tenth)
	{
		const std::string out = server.Out();
		if (!out.empty() && out.back() == '\n')
		{
			display = ":" + out.substr(0, out.size() - 1);
			return;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
	}
}
