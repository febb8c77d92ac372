/*
 * Fills the table with the four linked entry-point addresses.
 */
#include "setup/gui/viewer_libraries.h"

#include "setup/sigch1/sigch1.h"
#include "viewer/gui/lib/vornch1.h"

ViewerLibraries ViewerLibraries::linked() {
    return {&Ch_Init, &Ch_Destroy, &Crs_Init, &Crs_Destroy};
}
