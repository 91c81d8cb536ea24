#pragma once

// Refusals of one kind made again and again in one pass, as a hostile file can make one for each of
// a hundred thousand records: the first few are logged as they come, the rest only counted, so that
// the caller sums them up in one line at the end instead of filling the log.
class NRefusalTally
{
public:
	explicit NRefusalTally(int shown = 10) : shown(shown) {}

	// Counts one refusal; whether it is one of the first few, to be logged as it is.
	bool Shows() { return ++count <= shown; }
	// The refusals counted but not shown.
	int Hidden() const { return count > shown ? count - shown : 0; }

private:
	int shown;
	int count = 0;
};
