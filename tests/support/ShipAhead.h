// ShipAhead.h
// A save with an NPC ship held still straight ahead of the player's ship: a
// target that stays in the line of fire however slowly the game draws.
#pragma once

#include <string>

class ObjectBlobList;

// Copies save into out (an empty list) with the first NPC ship flying free
// (not in a station, not flying into or out of one) standing distance units
// straight ahead of the player's ship, at rest, with its engine and turn at
// nothing and its controls off: it stays where it was put until something
// moves it, while its AI still takes note of who hits it. Its slot; -1, with
// why telling the reason, when save holds no such ship.
int holdShipAhead(const ObjectBlobList& save, float distance, ObjectBlobList& out, std::string* why);
