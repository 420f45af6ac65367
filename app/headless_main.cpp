// The headless driver: runs the real game at a fixed 1/60 s frame from a script.
int main() { return 0; }
