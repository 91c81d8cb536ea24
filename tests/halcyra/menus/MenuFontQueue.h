#pragma once

#include <string>
#include <vector>

#include "NFont.h"

class HalcyraGame;

// What the top menu gives the game's menu font to draw in a frame of its own; valid until the next
// draw. A text drawn over its shadow comes twice, the shadow first.
const NUtilVector<NFont::QueuedString>& RedrawnMenuTexts(HalcyraGame& game);
// The last copy of the text (the one over its shadow); null when it is not drawn.
const NFont::QueuedString* RedrawnMenuText(HalcyraGame& game, const std::string& text);
std::vector<std::string> RedrawnMenuStrings(HalcyraGame& game);
