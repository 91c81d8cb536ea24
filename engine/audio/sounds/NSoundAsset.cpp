/*
 * Finds where a sound's bytes live, works out its buffer size from the format, and brackets the
 * first fill of the mixer buffer between a lock and an unlock with rewind. The base kind sizes a
 * memory buffer as 0, fills nothing and makes no sound object, leaving those steps to derived
 * kinds.
 */
#include "NSoundAsset.h"

#include <cmath>

#include "NAudioMgr.h"
#include "NStreamMgr.h"
#include "QELTAudioBuffer.h"

NSoundAsset::NSoundAsset() {}

NSoundAsset::~NSoundAsset()
{
	QELTAudioBuffer::Release(buffer);
}

bool NSoundAsset::InitFromFile(const char* path)
{
	if (!path)
		return true;
	NStreamMgr::GetInstance()->GetFileInfo(path, entrySize, entryOffset, containerPath,
	                                       NStreamMgr::SOURCE_CONTENT);
	// A loose file names no container: its own path is where the folder lookup found it. Copied, as
	// a pack may be let go while its sound still plays.
	if (containerPath)
		sourcePath = containerPath;
	else if (entrySize >= 0)
		sourcePath = NStreamMgr::FolderFileAppendedName;
	return true;
}

FILE* NSoundAsset::OpenSource(int64_t offset) const
{
	if (sourcePath.GetText()[0] == 0)
		return nullptr;
	FILE* const file = fopen(sourcePath.GetText(), "rb");
	// A failed seek closes the file here, so a caller has to close only a non-null result.
	if (file && fseeko(file, offset, SEEK_SET) != 0)
	{
		fclose(file);
		return nullptr;
	}
	return file;
}

void NSoundAsset::PostInit(bool streamed)
{
	// Must be set before GetBufferSize, which picks the stream or memory size by it.
	stream = streamed;
	desc.size = GetBufferSize();
	// The description points into this asset, so it is valid only while the asset lives.
	desc.format = &format;
}

void NSoundAsset::InitBuffer(void*& first, uint32_t& firstLength, void*& second, uint32_t& secondLength)
{
	buffer->Lock(0, 0, first, firstLength, second, secondLength, QELTAudioBuffer::LOCK_ENTIRE);
}

void NSoundAsset::PreFillBuffer(void*, uint32_t, void*, uint32_t) {}

void NSoundAsset::PostInitBuffer(void* first, uint32_t firstLength, void* second, uint32_t secondLength)
{
	buffer->Unlock(first, firstLength, second, secondLength);
	buffer->SetCurrentPosition(0);
}

NAudioInterface* NSoundAsset::GetAudioInterface()
{
	return nullptr;
}

uint32_t NSoundAsset::GetBufferSize()
{
	return stream ? GetBufferSize_Stream() : GetBufferSize_Memory();
}

uint32_t NSoundAsset::GetBufferSize_Stream()
{
	// An absurd format must not overflow the cast.
	float const bytes = (float)BytesPerSecond() * NAudioMgr::GetInstance()->GetStreamLength();
	// The cap is the largest float below 2^32, so the cast stays in range.
	uint32_t const size = (uint32_t)std::fmin(bytes, 4294967040.0f);
	// With 4-byte frames, 10 bytes are cut to 8; a frame size of 0 skips the modulo.
	uint32_t const frame = FrameBytes();
	// A partial frame at the ring's end would never be played.
	return frame > 0 ? size - size % frame : size;
}

uint32_t NSoundAsset::GetBufferSize_Memory()
{
	return 0;
}

float NSoundAsset::BufferLen_Seconds() const
{
	uint32_t const perSecond = BytesPerSecond();
	return perSecond > 0 ? (float)desc.size / (float)perSecond : 0.0f;
}

uint32_t NSoundAsset::BufferLen_Samples() const
{
	uint32_t const frameBytes = FrameBytes();
	return frameBytes > 0 ? desc.size / frameBytes : 0;
}

uint32_t NSoundAsset::FrameBytes() const
{
	return format.bitsPerSample / 8 * format.channels;
}

uint32_t NSoundAsset::BytesPerSecond() const
{
	// 16-bit stereo at 44100 Hz gives 32 / 8 * 44100 = 176400.
	return format.bitsPerSample * format.channels / 8 * format.samplesPerSecond;
}
