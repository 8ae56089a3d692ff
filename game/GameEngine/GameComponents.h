#pragma once
// Registers the game's component types by name, for the assets that name them. The app and the
// asset test call it; every declared window (UIWindow.h) is registered with it.
void RegisterGameComponents();
