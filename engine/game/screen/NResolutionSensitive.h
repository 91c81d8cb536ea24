#pragma once

class NBaseGame;

// Something that follows the logical screen size: it joins the application's list when
// built and leaves it when destroyed, and hears of every new size in list order.
class NResolutionSensitive
{
public:
	NResolutionSensitive();
	virtual ~NResolutionSensitive();
	NResolutionSensitive(const NResolutionSensitive&) = delete;
	NResolutionSensitive& operator=(const NResolutionSensitive&) = delete;

	virtual void ResolutionChanged(int width, int height) = 0;

protected:
	// The running application, never made on demand: objects built in tests or destroyed
	// after the application has gone have no list to join or leave.
	static NBaseGame* RunningGame();
	// The running application's logical screen; 0 x 0 without one.
	static int LogicalScreenWidth();
	static int LogicalScreenHeight();
};
