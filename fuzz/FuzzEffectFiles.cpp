// libFuzzer target: any effect (a technique list, the vertex and pixel shaders and the pass state
// file every pass of the list reads, see FuzzEffect.h) must load through the renderer's effect
// compiler, with its states, GL compile and link, uniform reflection and parameter mappings, and
// unload without fault. Needs a display.

#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzEffect.h"
#include "FuzzFiles.h"
#include "FuzzRenderer.h"
#include "NFileHelpers.h"
#include "NRenderer.h"

namespace
{
// Passes read beyond this many are left to find no files.
const size_t MOST_PASSES = 8;

std::vector<std::string> written;

void Write(const std::string& name, const std::string& bytes)
{
	if (!IsPlainFileName(name.c_str()) || name.size() > 200)
		return;
	written.push_back(FuzzFiles::Write(name.c_str(), (const uint8_t*)bytes.data(), bytes.size()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzRenderer::Start();
	for (const std::string& path : written)
		unlink(path.c_str());
	written.clear();
	const FuzzEffect::Parts parts = FuzzEffect::Split((const char*)data, size);
	Write("Fuzz_GLSL.xml", parts.list);
	const std::vector<std::pair<std::string, std::string>> passes = FuzzEffect::Passes(parts.list);
	for (size_t i = 0; i < passes.size() && i < MOST_PASSES; ++i)
	{
		const std::string prefix = "Fuzz_" + passes[i].first + "_" + passes[i].second;
		Write(prefix + "_VS.glsl", parts.vertex);
		Write(prefix + "_PS.glsl", parts.pixel);
		Write(prefix + "_State.ini", parts.state);
	}
	const NHashedString name("FuzzEffect");
	NRenderer::GetInstance()->loadShader("Fuzz.fxo", name);
	NRenderer::GetInstance()->unloadShader(name);
	return 0;
}
