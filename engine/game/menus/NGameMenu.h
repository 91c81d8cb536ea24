#pragma once

// Base of every menu. The menu manager owns the menus it is handed and deletes them.
class NGameMenu
{
public:
	NGameMenu() = default;
	NGameMenu(const NGameMenu&) = delete;
	NGameMenu& operator=(const NGameMenu&) = delete;
	virtual ~NGameMenu() = default;
};
