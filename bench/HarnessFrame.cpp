#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "BenchApplication.h"
#include "GameHarness.h"
#include "QuickStartedGame.h"
#include "NPassTimes.h"
#include "NRenderer.h"
#include "NWindowSub.h"
#include "PassTimesReport.h"
#include "PlainGLPeer.h"
#include "Player.h"

// One whole frame of play through the game harness: the game steps due at 60 frames a second, the
// picture path and the present, in the sample campaign's first room, entered with a quick start and
// past the intro splash, in a window of 1280 x 720 and of 1920 x 1080. Beside the wall time and
// the main thread's (the CPU column) each reports the CPU of all the process's threads, the GL's
// rasterizer threads with them, which is what holds on a busy machine; and after each frame, outside
// the timing, the plain-GL peer draws the same full-screen passes at that size, so that the frame
// stands as a ratio to what the GL driver itself needs. The second benchmark times each pass the
// frame walk draws with the GL's own clock. Needs a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{
struct Scene
{
	BenchApplication application{
	    QuickStartedGame(), "Quintarra",
	    "[Video]\r\nFullscreen: false\r\nWidthWindowed: 1280\r\nHeightWindowed: 720\r\n"
	    "VSync: false\r\n"};
	GameHarness* game = static_cast<GameHarness*>(application.game);
	PlainGLPeer* peer = nullptr;

	Scene()
	{
		if (PlayUntilInPlay(application, *game))
			peer = new PlainGLPeer(game->window->window, NRenderer::Instance->context);
	}
	~Scene() { delete peer; }

	bool InPlay() const { return application.Drawing() && game->StepsPlayed() > 0 && game->player; }
	bool Ready() const { return InPlay() && peer && peer->Ready(); }

	// The window at the size, with a frame drawn at it.
	void Resize(int width, int height)
	{
		if (game->backBufferWidth != width || game->backBufferHeight != height)
			game->SetResolution(width, height);
		game->RunFrame();
	}
};

Scene& TheScene()
{
	static Scene scene;
	return scene;
}

// User and system seconds of every thread of the process.
double ProcessSeconds()
{
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	auto seconds = [](const timeval& t) { return (double)t.tv_sec + (double)t.tv_usec * 1e-6; };
	return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Now()
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

static void BM_HarnessFrame(benchmark::State& state)
{
	Scene& scene = TheScene();
	if (!scene.Ready())
	{
		state.SkipWithError("no OpenGL window, or the quick start did not come into play");
		return;
	}
	const int width = (int)state.range(0);
	const int height = (int)state.range(1);
	scene.Resize(width, height);
	scene.peer->Frame(width, height);
	double frameCPU = 0.0;
	double frameWall = 0.0;
	double peerCPU = 0.0;
	double peerWall = 0.0;
	const int stepsBefore = scene.game->StepsPlayed();
	for (auto _ : state)
	{
		const double cpuStart = ProcessSeconds();
		const double wallStart = Now();
		scene.game->RunFrame();
		const double wallEnd = Now();
		const double cpuEnd = ProcessSeconds();
		state.PauseTiming();
		scene.peer->Frame(width, height);
		const double peerEnd = Now();
		peerCPU += ProcessSeconds() - cpuEnd;
		peerWall += peerEnd - wallEnd;
		frameCPU += cpuEnd - cpuStart;
		frameWall += wallEnd - wallStart;
		state.ResumeTiming();
	}
	const double frames = (double)state.iterations();
	state.counters["cpu_all_threads_ms"] = frameCPU * 1e3 / frames;
	state.counters["peer_ms"] = peerWall * 1e3 / frames;
	state.counters["peer_cpu_all_threads_ms"] = peerCPU * 1e3 / frames;
	state.counters["peer_ratio"] = peerWall > 0.0 ? frameWall / peerWall : 0.0;
	state.counters["peer_cpu_ratio"] = peerCPU > 0.0 ? frameCPU / peerCPU : 0.0;
	state.counters["steps_per_frame"] = (double)(scene.game->StepsPlayed() - stepsBefore) / frames;
}
BENCHMARK(BM_HarnessFrame)
    ->ArgNames({"width", "height"})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

static void BM_HarnessFramePasses(benchmark::State& state)
{
	Scene& scene = TheScene();
	if (!scene.Ready())
	{
		state.SkipWithError("no OpenGL window, or the quick start did not come into play");
		return;
	}
	scene.Resize((int)state.range(0), (int)state.range(1));
	NPassTimes times;
	if (!times.Timed())
	{
		state.SkipWithError("the GL has no timer query");
		return;
	}
	NRenderer::Instance->passTimes = &times;
	for (auto _ : state)
	{
		scene.game->RunFrame();
		times.Collect();
	}
	NRenderer::Instance->passTimes = nullptr;
	ReportPassTimes(state, times);
}
BENCHMARK(BM_HarnessFramePasses)
    ->ArgNames({"width", "height"})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
