/*
 * Forks a child that limits its own file size and runs the save, then judges the cut by how the
 * child ended. The limit and the save's changes in memory stay in the child.
 */
#include "InterruptedSave.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
void KillSelf(int)
{
	raise(SIGKILL);
}
} // namespace

testing::AssertionResult SaveCutShort(SaveCut cut, long limit, const std::function<bool()>& save)
{
	pid_t child = fork();
	if (child < 0)
		return testing::AssertionFailure() << "fork failed";
	if (child == 0)
	{
		// With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
		// process.
		signal(SIGXFSZ, cut == SaveCut::Killed ? KillSelf : SIG_IGN);
		struct rlimit size = {(rlim_t)limit, (rlim_t)limit};
		setrlimit(RLIMIT_FSIZE, &size);
		// _exit skips the exit handlers and stream buffers copied from the parent. Status 0 means
		// that the save reported failure.
		_exit(save() ? 1 : 0);
	}
	int status = 0;
	if (waitpid(child, &status, 0) != child)
		return testing::AssertionFailure() << "the child was not waited for";
	const bool asCut = cut == SaveCut::Killed ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
	                                          : WIFEXITED(status) && WEXITSTATUS(status) == 0;
	if (!asCut)
		return testing::AssertionFailure() << "the child ended with status " << status;
	return testing::AssertionSuccess();
}
