/*
 * Starts the child process, waits for its end and copies its status and output.
 */
#include "ToolRun.h"

#include "ChildProcess.h"

ToolRun::ToolRun(const std::string& program, const std::vector<std::string>& args, bool drawsGL,
                 const std::vector<std::string>& environment)
{
	ChildProcess child(program, args, environment, drawsGL);
	status = child.Wait();
	out = child.Out();
	err = child.Err();
}
