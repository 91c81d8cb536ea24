#pragma once

// The application's window record.
class NWindow
{
public:
	virtual ~NWindow() = default;
	virtual bool CanHaveMenu();
	virtual bool HasMenu();
};
