#pragma once

#include "NHandle.h"

class NDefinedComponent;
class NEntity;

// An interactable's reaction to its searcher: the callback when there is one, then, while the
// component still stands (the callback may delete its entity), the definition's "OnFrobbed" event
// with the component as self and the searcher, taken again from what it resolves to, as other.
// Nothing of the component is read after the event starts, which may delete it too.
void RunFrobReaction(NDefinedComponent& component, void (*callback)(NEntity* owner, NHandle searcher),
                     NEntity* owner, NHandle searcher);
