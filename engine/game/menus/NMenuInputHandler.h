#pragma once

#include "EMenuMessage.h"

// What the menu manager sends messages to: a menu, or the widget of a menu that is being edited.
class NMenuInputHandler
{
public:
	NMenuInputHandler() = default;
	NMenuInputHandler(const NMenuInputHandler&) = delete;
	NMenuInputHandler& operator=(const NMenuInputHandler&) = delete;
	virtual ~NMenuInputHandler() = default;

	virtual void Handle(EMenuMessage const& message, void* payload) = 0;

	// A widget's menu, set when it is added; null for a menu.
	NMenuInputHandler* owner = nullptr;
};
