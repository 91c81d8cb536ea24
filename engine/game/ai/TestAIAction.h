#pragma once

// What the simple AI is doing, and so what its owner is asked to do.
enum TestAIAction : int
{
	TestAIAction_None = 0,
	TestAIAction_Wait = 1,
	TestAIAction_Turn = 2,
	TestAIAction_Move = 3,
	TestAIAction_Attack = 4,
};
