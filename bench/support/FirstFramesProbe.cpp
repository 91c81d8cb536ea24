// Loaded into a started program with LD_PRELOAD, it stands in for SDL_GL_SwapWindow: each of the
// program's first HALCYRA_PROBE_FRAMES presents (1 when unset) goes through SDL's own call, then
// the steady clock's time (nanoseconds, one native-endian 64-bit integer) is written to the
// descriptor named by HALCYRA_PROBE_FD, if any; after the last the process ends at once, without its
// shut-down. With HALCYRA_PROBE_SHOT naming a file, the last frame's back buffer is first written
// there as a binary PPM, so two builds' pictures can be compared. Nothing else of the program
// changes.
#include <SDL.h>
#include <GL/gl.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{
int presented = 0;

int Setting(const char* name, int fallback)
{
	const char* value = getenv(name);
	return value ? atoi(value) : fallback;
}

void WriteShot(SDL_Window* window, const char* path)
{
	int width = 0;
	int height = 0;
	SDL_GL_GetDrawableSize(window, &width, &height);
	std::vector<unsigned char> pixels((size_t)width * (size_t)height * 3);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadBuffer(GL_BACK);
	glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
	FILE* file = fopen(path, "wb");
	if (!file)
		return;
	fprintf(file, "P6\n%d %d\n255\n", width, height);
	for (int row = height - 1; row >= 0; --row)
		fwrite(pixels.data() + (size_t)row * (size_t)width * 3, 1, (size_t)width * 3, file);
	fclose(file);
}
} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
	using Swap = void (*)(SDL_Window*);
	static Swap const real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
	const bool last = ++presented >= Setting("HALCYRA_PROBE_FRAMES", 1);
	const char* shot = getenv("HALCYRA_PROBE_SHOT");
	if (last && shot)
		WriteShot(window, shot);
	real(window);
	timespec now{};
	clock_gettime(CLOCK_MONOTONIC, &now);
	const int64_t nanoseconds = (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
	const int fd = Setting("HALCYRA_PROBE_FD", -1);
	if (fd >= 0 && write(fd, &nanoseconds, sizeof(nanoseconds)) != (ssize_t)sizeof(nanoseconds))
		_exit(3);
	if (last)
		_exit(0);
}
