// Linked with one layer's library whole and the layers below it only: every
// routine the layer calls must be defined there, so a call to an area above it
// is an undefined reference and this program does not build.
int main() { return 0; }
