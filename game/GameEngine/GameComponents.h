#pragma once
// Registers the game's component types by name, for the assets that name them. The app and the
// asset test call it; each panel class adds its line.
void RegisterGameComponents();
