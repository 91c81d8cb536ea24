#include "ToolRun.h"

#include "ChildProcess.h"

ToolRun::ToolRun(const std::string& program, const std::vector<std::string>& args, bool drawsGL)
{
	ChildProcess child(program, args, {}, drawsGL);
	status = child.Wait();
	out = child.Out();
	err = child.Err();
}
