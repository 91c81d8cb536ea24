// wavtool: writes PCM WAV files from short recipes with the engine's own WAV writer, and describes
// WAV files as the engine reads them.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "NAudioInterface.h"
#include "NAudioMgr.h"
#include "NFileHelpers.h"
#include "NSoundAsset.h"
#include "NStreamMgr.h"
#include "NWaveFileHeader.h"
#include "QELTAudioBuffer.h"
#include "QELTAudioMixer.h"
#include "WavRecipe.h"
#include "WavSynth.h"

namespace
{
// Returns 2 for a wrong command line, while a failed make or info returns 1.
int Usage()
{
	fprintf(stderr, "usage: wavtool make <recipe> <out.wav>   render a recipe into a PCM WAV file\n"
	                "       wavtool info <file.wav>           print the format, length and peak level\n"
	                "Recipe instructions (one per line, \"#\" starts a comment):\n"
	                "  format <rate> <8|16> <mono|stereo>, seed <n>, volume <0..1>, pan <-1..1>,\n"
	                "  envelope <attack> <decay> <sustain> <release>, tone <hz> <seconds>,\n"
	                "  square <hz> <seconds> [duty], noise <seconds> [hz],\n"
	                "  sweep <from hz> <to hz> <seconds> [sine|square], silence <seconds>\n");
	return 2;
}

// Parses and renders entirely in memory, so a recipe that is refused never touches the output
// file.
int Make(const char* recipePath, const char* outPath)
{
	char* text = nullptr;
	int length = 0;
	ReadDiskFile(recipePath, text, length);
	// A pointer still null after the read is taken as failure.
	if (!text)
	{
		fprintf(stderr, "wavtool: cannot read %s\n", recipePath);
		return 1;
	}
	std::string const source(text, length);
	// The buffer belongs to this function; source already holds a copy made by length, so no
	// terminator was needed.
	delete[] text;
	WavRecipe recipe;
	std::string error;
	if (!recipe.Parse(source, error))
	{
		fprintf(stderr, "wavtool: %s: %s\n", recipePath, error.c_str());
		return 1;
	}
	// The synth keeps only a reference to the recipe, which outlives it here.
	std::vector<uint8_t> const samples = WavSynth(recipe).Render();
	NWaveFileHeader header;
	// The header takes the data size in bytes, so rendering has to be finished first.
	header.SetPCMFormat(recipe.format, (uint32_t)samples.size());
	if (!header.SaveWAV(outPath, samples.data()))
	{
		fprintf(stderr, "wavtool: cannot write %s\n", outPath);
		return 1;
	}
	return 0;
}

// The largest sample's share of full scale; 0 for the formats the mixer plays silent.
float Peak(const QELTAudioFormat& format, const unsigned char* data, uint32_t size)
{
	int peak = 0;
	// Joins the bytes low first, restores the sign through int16_t and widens to int before abs,
	// so -32768 gives 32768, a peak of 1.0. A lone last byte is left out.
	for (uint32_t at = 0; format.bitsPerSample == 16 && at + 2 <= size; at += 2)
		peak = std::max(peak, std::abs((int)(int16_t)(uint16_t)(data[at] | data[at + 1] << 8)));
	// 8-bit samples are centred on 128, and 256 brings them to the 16-bit scale: byte 0 gives
	// 32768, or 1.0, and byte 255 gives 32512, or about 0.99.
	for (uint32_t at = 0; format.bitsPerSample == 8 && at < size; ++at)
		peak = std::max(peak, std::abs((int)data[at] - 128) * 256);
	return (float)peak / 32768.0f;
}

// Loaded through the stream manager and the audio manager, exactly as the game loads sounds.
int Info(const char* path)
{
	// The name returned here, not the path given, is what the sound is loaded and printed under.
	std::string const name = NStreamMgr::GetInstance()->AddFolderOfFile(path);
	QELTAudioMixer().Init();
	NAudioMgr* const audio = NAudioMgr::GetInstance();
	NAudioInterface* const sound =
	    audio->LoadSound(name.c_str(), NHashedString(name.c_str()), gNullStr, false);
	if (!sound)
	{
		fprintf(stderr, "wavtool: %s is no WAV sound the engine plays\n", path);
		delete audio;
		return 1;
	}
	const NSoundAsset* const asset = sound->GetAsset();
	const QELTAudioFormat& format = asset->GetFormat();
	const QELTAudioBuffer* const buffer = asset->GetBuffer();
	printf("%s: %u channel%s, %u bits, %u Hz, %u bytes (%.3f s), peak %.2f\n", name.c_str(), format.channels,
	       format.channels == 1 ? "" : "s", format.bitsPerSample, format.samplesPerSecond, buffer->GetSize(),
	       asset->BufferLen_Seconds(), Peak(format, buffer->GetData(), buffer->GetSize()));
	// The asset, its format and its buffer are only borrowed through the sound, so the manager
	// that loaded it goes after their last use.
	delete audio;
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	// argc counts the program name too. A known command with the wrong number of arguments falls
	// through to the usage text.
	if (argc == 4 && strcmp(argv[1], "make") == 0)
		return Make(argv[2], argv[3]);
	if (argc == 3 && strcmp(argv[1], "info") == 0)
		return Info(argv[2]);
	return Usage();
}
