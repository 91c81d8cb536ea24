// nmstool: writes ".nms" tunes from readable text sources with the engine's own tune writer,
// prints tunes back as that text (a printed tune builds the same file again), and plays tunes
// through the engine's synthesizer into WAV files to listen to.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "NAudioMgr.h"
#include "NFileHelpers.h"
#include "NMSTune.h"
#include "NOfflineAudio.h"
#include "NStreamMgr.h"
#include "NStreamingAudio_NMS.h"
#include "NWaveFileHeader.h"
#include "QELTAudioBuffer.h"
#include "TuneSource.h"

namespace
{
// Longest render: ten minutes of 16-bit stereo are some 100 MB.
const float MAX_RENDER_SECONDS = 600.0f;
const uint32_t OUTPUT_FRAME_BYTES = 4;

int Usage()
{
	fprintf(stderr, "usage: nmstool build <tune.txt> <out.nms>   compile a tune source\n"
	                "       nmstool dump <in.nms>                print a tune as its source\n"
	                "       nmstool render <in.nms> <out.wav> <seconds>\n"
	                "                                            play a tune as the game plays music, at\n"
	                "                                            full volume without reverb, into a\n"
	                "                                            16-bit stereo 44100 Hz WAV\n"
	                "Source lines (\"#\" starts a comment):\n"
	                "  voice <0-3> volume <0-15> duty <0-3> <on|off>\n"
	                "  loop <event index, -1 for the start>\n"
	                "  <time> <0|1|2|drum|noise> <note: C-1..G9, 0..127, -> <velocity: 0..127, ->\n"
	                "         [bend <semitones>] [end|loop]\n");
	return 2;
}

int Build(const char* sourcePath, const char* outPath)
{
	char* text = nullptr;
	int length = 0;
	ReadDiskFile(sourcePath, text, length);
	if (!text)
	{
		fprintf(stderr, "nmstool: cannot read %s\n", sourcePath);
		return 1;
	}
	std::string const source(text, length);
	delete[] text;
	NMSTune tune;
	std::string error;
	if (!TuneSource::Parse(source, tune, error))
	{
		fprintf(stderr, "nmstool: %s: %s\n", sourcePath, error.c_str());
		return 1;
	}
	if (!tune.SaveToFile(outPath))
	{
		fprintf(stderr, "nmstool: cannot write %s\n", outPath);
		return 1;
	}
	return 0;
}

// Read through the stream manager, as the game reads tunes; every voice is on unless the file's
// enables say otherwise. False, reported, when the file is no tune.
bool ReadTune(const char* path, int priority, NMSTune& tune)
{
	const char* const name = NStreamMgr::GetInstance()->AddFolderOfFile(path);
	tune = NMSTune(name, priority, 0xFF);
	if (tune.IsLoaded())
		return true;
	fprintf(stderr, "nmstool: %s is no tune the engine reads\n", path);
	return false;
}

int Dump(const char* path)
{
	NMSTune tune;
	if (!ReadTune(path, 0, tune))
		return 1;
	std::string const text = TuneSource::Write(tune);
	fwrite(text.data(), 1, text.size(), stdout);
	return 0;
}

bool ReadSeconds(const char* text, float& seconds)
{
	char* end = nullptr;
	seconds = strtof(text, &end);
	return *text != 0 && *end == 0 && std::isfinite(seconds) && seconds > 0.0f &&
	       seconds <= MAX_RENDER_SECONDS;
}

// The game's way with no device and no thread: the synthesizer loaded streamed and played looping,
// then the tune played on it, and the device's output of the first frames, from the moment the
// synthesizer starts.
std::vector<uint8_t> PlayOffline(const NMSTune& tune, uint32_t frames)
{
	NOfflineAudio device;
	NStreamingAudio_NMS* const synth = NStreamingAudio_NMS::Load();
	synth->Play(true);
	synth->PlayTune(tune, gNullStr, NMS_USAGE_UNSCALED, false);
	std::vector<uint8_t> output;
	device.Render((frames + NOfflineAudio::BLOCK_FRAMES - 1) / NOfflineAudio::BLOCK_FRAMES, output);
	output.resize((size_t)frames * OUTPUT_FRAME_BYTES);
	// The manager takes the synthesizer down with it.
	delete NAudioMgr::GetInstance();
	return output;
}

int Render(const char* tunePath, const char* outPath, const char* secondsText)
{
	float seconds = 0.0f;
	if (!ReadSeconds(secondsText, seconds))
	{
		fprintf(stderr, "nmstool: \"%s\" is no length in seconds (more than 0, at most %g)\n", secondsText,
		        (double)MAX_RENDER_SECONDS);
		return 2;
	}
	NMSTune tune;
	if (!ReadTune(tunePath, 1, tune))
		return 1;
	uint32_t const frames = (uint32_t)(seconds * (float)QELTAudioBuffer::OUTPUT_RATE);
	std::vector<uint8_t> const output = PlayOffline(tune, frames);
	NWaveFileHeader header;
	header.SetPCMFormat(QELTAudioFormat{2, 16, QELTAudioBuffer::OUTPUT_RATE}, (uint32_t)output.size());
	if (!header.SaveWAV(outPath, output.data()))
	{
		fprintf(stderr, "nmstool: cannot write %s\n", outPath);
		return 1;
	}
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc == 4 && strcmp(argv[1], "build") == 0)
		return Build(argv[2], argv[3]);
	if (argc == 3 && strcmp(argv[1], "dump") == 0)
		return Dump(argv[2]);
	if (argc == 5 && strcmp(argv[1], "render") == 0)
		return Render(argv[2], argv[3], argv[4]);
	return Usage();
}
