#pragma once

// Records the game's control values once per game step and plays them back. Only its state
// exists so far: it neither records nor plays.
class NInputRecorder
{
public:
	NInputRecorder() = default;
	~NInputRecorder();
	NInputRecorder(const NInputRecorder&) = delete;
	NInputRecorder& operator=(const NInputRecorder&) = delete;

	// Made idle on first use.
	static NInputRecorder* GetInstance();
	static NInputRecorder* Instance;

	// 0 idle, 1 recording, 2 playing.
	int state = 0;
};
