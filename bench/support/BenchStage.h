#pragma once

#include <initializer_list>

#include "NHashedString.h"

// A render stage of some of the application's passes, for drawing them alone; destroyed with this.
class BenchStage
{
public:
	BenchStage(NHashedString name, std::initializer_list<NHashedString> passes);
	~BenchStage();
	BenchStage(const BenchStage&) = delete;
	BenchStage& operator=(const BenchStage&) = delete;

	// One frame of the stage's passes, finished with glFinish so that the drawing is inside it.
	void Draw() const;

private:
	NHashedString name;
};
