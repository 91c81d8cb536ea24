#pragma once

#include <cstdint>
#include <cstdio>

#include "NStreamingAudio.h"

// Base of the sounds streamed from a file: the music thread reads on into the part of the ring the
// device has played since the last refill, once more than the update fraction of it has played, so
// what is read now is heard one ring later. A looping sound runs on from the start of its data; one
// that stops at its end writes silence after its last data and lets the device play all of it
// before the ring stops by itself. Played again once stopped, it starts from the beginning.
//
// A file that will not open is logged once and read as a source that has ended: the sound plays
// silence.
class NStreamingAudio_File : public NStreamingAudio
{
public:
	// Closes the file.
	void MsT_DeinitStream() override;
	// The queued messages, then the refill when enough has played, then the switch to play the ring
	// out once its last data lies ahead of the device.
	void MsT_UpdateStream() override;
	// A stream that has ended and is found stopped is rewound and filled afresh first, for the way
	// it is played now.
	void MsT_Play(bool loop, bool once) override;
	// Rewinds the ring and fills it afresh from the start of the source. A ring that plays goes on
	// from there looping, also when it was left to play out after the source ended.
	void MsT_Stop() override;
	// Rewinds the source and fills the ring from its start.
	void MsT_InitialBufferFill(void* destination, uint32_t count) override;

	// The open file, or null.
	FILE* GetFile() const { return file; }

protected:
	// Opens the asset's source file at the given byte offset, or silences the ring when it will not
	// open.
	void MsT_OpenSource(int64_t offset);
	// The source has nothing more to give: the ring now holds its last data, which the device
	// reaches after it has wrapped the given number of times from the play position given.
	void MsT_SourceEnded(uint32_t wraps, uint32_t play);
	// Puts the open file back where the source starts; a source with no place to go back to does
	// nothing.
	virtual void MsT_RewindSource();
	// Writes count bytes from the open file, going on from the start of the data unless the sound
	// stops at its end; true when the data ended (the rest is then silence).
	virtual bool MsT_ReadSource(void* destination, uint32_t count) = 0;

	FILE* file = nullptr;

private:
	// Fills one locked region; true when the source ended in it. Silence once it has ended.
	bool FillRegion(void* region, uint32_t count);
	// Refills the count bytes played since the last refill, up to the play position.
	void Refill(uint32_t play, uint32_t count);
	// Once the last data lies before the device's next wrap, the ring is set to play out and stop.
	void PlayOutWhenDue(uint32_t play);

	// After the source ended: the wraps the device must still make before the ring may play out;
	// -1 while there is nothing to wait for.
	int32_t endWraps = -1;
	// The play position at the last look, to see the device wrap.
	uint32_t seenPlay = 0;
};
