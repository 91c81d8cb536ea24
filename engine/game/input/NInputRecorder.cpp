#include "NInputRecorder.h"

NInputRecorder* NInputRecorder::Instance = nullptr;

NInputRecorder::~NInputRecorder()
{
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

NInputRecorder* NInputRecorder::GetInstance()
{
	if (!Instance)
	{
		Instance = new NInputRecorder();
	}
	return Instance;
}
