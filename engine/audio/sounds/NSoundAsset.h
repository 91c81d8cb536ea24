#pragma once

#include <cstdint>
#include <cstdio>

#include "NString.h"
#include "QELTAudioBufferDesc.h"
#include "QELTAudioFormat.h"

class NAudioInterface;
class QELTAudioBuffer;

// The source behind a sound: its sample format, the size of its mixer buffer, the one filling of
// that buffer at load time, and the sound object it makes. NAudioMgr::LoadSound drives every kind
// through the same steps: InitFromFile, PostInit, buffer creation from GetDesc, InitBuffer,
// PreFillBuffer, PostInitBuffer, GetAudioInterface.
class NSoundAsset
{
public:
	NSoundAsset();
	// Releases the mixer buffer.
	virtual ~NSoundAsset();
	NSoundAsset(const NSoundAsset&) = delete;
	NSoundAsset& operator=(const NSoundAsset&) = delete;

	// Looks the file's entry up in the content sources when a path is given, noting the file that
	// holds it for streaming. False when the asset cannot be made from it (logged by the kind that
	// refuses).
	virtual bool InitFromFile(const char* path);
	// Notes whether the sound streams and sizes the buffer description accordingly.
	virtual void PostInit(bool stream);
	// Locks the whole buffer and hands out its regions; they stay untouched when the lock is refused.
	virtual void InitBuffer(void*& first, uint32_t& firstLength, void*& second, uint32_t& secondLength);
	virtual void PreFillBuffer(void* first, uint32_t firstLength, void* second, uint32_t secondLength);
	// Unlocks the buffer and rewinds it.
	virtual void PostInitBuffer(void* first, uint32_t firstLength, void* second, uint32_t secondLength);
	// A new sound object over this asset, or null when this kind makes none.
	virtual NAudioInterface* GetAudioInterface();
	virtual uint32_t GetBufferSize();
	// The stream length set in the audio manager, in this asset's bytes, whole frames only.
	virtual uint32_t GetBufferSize_Stream();
	virtual uint32_t GetBufferSize_Memory();

	uint32_t BufferLen_Bytes() const { return desc.size; }
	// 0 when the format gives no bytes per second or no bytes per frame.
	float BufferLen_Seconds() const;
	uint32_t BufferLen_Samples() const;
	uint32_t BytesPerSecond() const;
	// Bytes of one sample frame, all channels.
	uint32_t FrameBytes() const;

	const QELTAudioFormat& GetFormat() const { return format; }
	const QELTAudioBufferDesc& GetDesc() const { return desc; }
	QELTAudioBuffer* GetBuffer() const { return buffer; }
	// The asset owns the buffer from here on.
	void SetBuffer(QELTAudioBuffer* newBuffer) { buffer = newBuffer; }
	bool IsStream() const { return stream; }
	int GetEntryOffset() const { return entryOffset; }
	// The file that holds the entry: the pack's, or a loose file's own path as the stream manager
	// found it; empty when no content source had the entry.
	const NString& GetSourcePath() const { return sourcePath; }
	// Opens the source path for binary reading at the given byte offset into it; null when there is
	// none or it will not open there.
	FILE* OpenSource(int64_t offset) const;

	void IncRefCt() { ++refCount; }
	int DecRefCt() { return --refCount; }

protected:
	QELTAudioFormat format;
	QELTAudioBufferDesc desc;
	QELTAudioBuffer* buffer = nullptr;
	// The file's entry in its container: -1 when no content source has it. The container path is
	// the pack's (owned by the stream manager), null for a loose file.
	int entrySize = 0;
	int entryOffset = 0;
	char* containerPath = nullptr;
	NString sourcePath;
	// File position of the first sample byte, and the bytes from there to the entry's end.
	int dataStart = 0;
	int dataLength = 0;
	bool stream = false;
	int refCount = 0;
};
