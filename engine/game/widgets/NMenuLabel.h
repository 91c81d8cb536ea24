#pragma once

#include "NMenuButton.h"

// A widget that is only read: captions and values. It is never selected, edited or dragged.
class NMenuLabel : public NMenuButton
{
public:
	bool Selectable() const override { return false; }
	bool Editable() const override { return false; }
	bool DraggableX() const override { return false; }
	bool DraggableY() const override { return false; }
};
