namespace game_placeholder { int Unused() { return 0; } }
