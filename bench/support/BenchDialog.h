#pragma once

class NDialogConsumerComponent;
class Player;

// The player talks to itself: its dialog provider takes the conversation of the XML text (a
// DialogProvider element), revealed at once, and its consumer shows it. Null, with nothing done,
// when the player lacks either component.
NDialogConsumerComponent* OpenBenchDialog(Player& player, const char* conversation);
