// The game's executable; the window and the frame loop come from platform/app.
int main() { return 0; }
