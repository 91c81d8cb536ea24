#include <benchmark/benchmark.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "BenchUserFolder.h"

// Start-up to the first frame: from the fork that execs the program to the return of its first
// SDL_GL_SwapWindow, for the game as the README runs it (default preferences in a per-user folder
// of the benchmark's own, headless message boxes, dummy audio) and, in the same iteration, for a
// plain SDL2 + GL program that opens the same window and presents one cleared frame. The swap is
// seen by a probe loaded with LD_PRELOAD (bench/support/FirstSwapProbe), which ends each process
// there. The two alternate which goes first, so a busy machine weighs on both alike; the time is
// the game's, beside it the plain program's and their ratio. Needs a display (Xvfb with
// LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
int64_t Nanoseconds()
{
	timespec now{};
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

// Seconds from the fork to each of the program's first presents, as many as asked for; fewer
// when the program ended before presenting them all or took longer than a minute.
std::vector<double> SecondsToPresents(const char* program, int frames)
{
	std::vector<double> presents;
	int ends[2];
	if (pipe(ends) != 0)
		return presents;
	const int64_t start = Nanoseconds();
	const pid_t child = fork();
	if (child == 0)
	{
		close(ends[0]);
		setenv("HALCYRA_PROBE_FD", std::to_string(ends[1]).c_str(), 1);
		setenv("HALCYRA_PROBE_FRAMES", std::to_string(frames).c_str(), 1);
		setenv("LD_PRELOAD", HALCYRA_FIRST_FRAMES_PROBE, 1);
		execl(program, program, (char*)nullptr);
		_exit(127);
	}
	close(ends[1]);
	pollfd wait{ends[0], POLLIN, 0};
	int64_t presented = 0;
	while (child > 0 && (int)presents.size() < frames && poll(&wait, 1, 60000) == 1 &&
	       read(ends[0], &presented, sizeof(presented)) == (ssize_t)sizeof(presented))
		presents.push_back((double)(presented - start) * 1e-9);
	close(ends[0]);
	if (child > 0)
	{
		if ((int)presents.size() < frames)
			kill(child, SIGKILL);
		waitpid(child, nullptr, 0);
	}
	return presents;
}
} // namespace

// The game presents twice before its frame loop has drawn anything: a blank scene as the
// renderer starts, then the loop's first frame, the intro splash's first picture.
const int GAME_PRESENTS = 2;

static void BM_StartupToFirstFrame(benchmark::State& state)
{
	static BenchUserFolder folder;
	double game = 0.0;
	double blank = 0.0;
	double plain = 0.0;
	bool gameFirst = true;
	for (auto _ : state)
	{
		std::vector<double> gamePresents;
		std::vector<double> plainPresents;
		if (gameFirst)
			gamePresents = SecondsToPresents(HALCYRA_GAME, GAME_PRESENTS);
		plainPresents = SecondsToPresents(HALCYRA_PLAIN_FIRST_FRAME, 1);
		if (!gameFirst)
			gamePresents = SecondsToPresents(HALCYRA_GAME, GAME_PRESENTS);
		gameFirst = !gameFirst;
		if (gamePresents.size() != GAME_PRESENTS || plainPresents.size() != 1)
		{
			state.SkipWithError("a program ended without presenting its frames (is there a display?)");
			return;
		}
		state.SetIterationTime(gamePresents.back());
		game += gamePresents.back();
		blank += gamePresents.front();
		plain += plainPresents.front();
	}
	const double runs = (double)state.iterations();
	state.counters["blank_scene_ms"] = blank * 1e3 / runs;
	state.counters["plain_ms"] = plain * 1e3 / runs;
	state.counters["ratio"] = plain > 0.0 ? game / plain : 0.0;
	state.counters["blank_scene_ratio"] = plain > 0.0 ? blank / plain : 0.0;
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
