#pragma once

#include "NHashedString.h"
#include "NUtilVector.h"

// Where the GL spends a frame: a time-elapsed query around each pass the frame walk draws (its
// clears and its draws, from the first GL call to the last), kept by the pass's place in the walk
// and added up over the frames collected. The walk fills it while the renderer holds it
// (NRenderer::passTimes); without a timer query in the GL it keeps only the passes.
class NPassTimes
{
public:
	struct Pass
	{
		NHashedString name;
		// The size of the target it draws into.
		int width = 0;
		int height = 0;
		// The GL's nanoseconds over the frames collected.
		double nanoseconds = 0.0;
		unsigned int frames = 0;
	};

	NPassTimes();
	~NPassTimes();
	NPassTimes(const NPassTimes&) = delete;
	NPassTimes& operator=(const NPassTimes&) = delete;

	// From the walk: at its start, and around each pass it draws.
	void BeginFrame();
	void Begin(NHashedString pass, int width, int height);
	void End();
	// Waits for the passes of the frame walked last and adds their times; a pass that now stands at
	// another place of the walk starts its figures again.
	void Collect();

	const NUtilVector<Pass>& Passes() const { return passes; }
	bool Timed() const { return timed; }

private:
	NUtilVector<Pass> passes;
	// A query per place in the walk, made as the walk first reaches it.
	NUtilVector<unsigned int> queries;
	// The places begun in the frame walked last.
	unsigned int begun = 0;
	bool open = false;
	bool timed = false;
};
