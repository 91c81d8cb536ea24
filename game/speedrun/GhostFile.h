#pragma once

#include <cstdint>
#include <cstdio>

#include "GhostSample.h"
#include "NString.h"
#include "NUtilVector.h"

// The ".vgd" ghost file, little-endian: the magic ".vgd" (written, never checked), the major and
// minor version (int16 each), in versions above 1.0 the run's time in milliseconds and its deaths
// (int32 each), then the sample count (int32) and that many packed samples, oldest first. The
// writer always writes version 1.1; the reader takes every version.
//
// A ghost file is outside input (a leaderboard ghost may come from anywhere), so the reader never
// trusts its count: it stops at the end of the file and sizes nothing by the count.
class GhostFile
{
public:
	static constexpr int16_t MAJOR = 1;
	static constexpr int16_t MINOR = 1;

	struct Header
	{
		int16_t major = 0;
		int16_t minor = 0;
		// Only in versions above 1.0; 0 otherwise.
		int32_t milliseconds = 0;
		int32_t deaths = 0;
		int32_t count = 0;

		// Major above 1, or 1 with a minor above 0, compared signed.
		bool IsTimed() const;
	};

	GhostFile() = default;
	GhostFile(const GhostFile&) = delete;
	GhostFile& operator=(const GhostFile&) = delete;
	~GhostFile();

	// Opens the file and reads its header. False when there is no such file, and when it ends
	// inside its header, which is logged.
	bool Open(const NString& path);
	const Header& GetHeader() const { return header; }
	// Appends the samples after the header: as many as the count says and the file holds, so a
	// count beyond the end reads what is there (logged) and a cut-off last record is left out.
	// Answers how many were read.
	int ReadSamples(NUtilVector<GhostSample>& samples);

	// The whole file through a new file renamed over path; false, the old file whole, when the
	// new one could not be made, written or renamed.
	static bool Write(const char* path, int32_t milliseconds, int32_t deaths,
	                  const NUtilVector<GhostSample>& samples);
	// Bytes of a whole ghost file as they stand (a copy, a download) the same way; none makes an
	// empty file.
	static bool WriteBytes(const char* path, const void* bytes, unsigned int size);
	// A time in whole milliseconds, floored, as the time field and the leaderboard keep it;
	// clamped to the int range.
	static int32_t Milliseconds(float seconds);

private:
	bool ReadHeader();

	FILE* file = nullptr;
	NString path;
	Header header;
};
