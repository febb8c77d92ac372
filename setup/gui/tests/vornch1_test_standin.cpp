// Used only when the results viewer library is not part of the build: the two
// entry points the window binds, doing nothing.
#include "viewer/gui/lib/vornch1.h"

int Ch_Init(void) { return 0; }
void Ch_Destroy(void) {}
