/*
 * Fills a ViewerLibraries with the linked Ch_Init, Ch_Destroy, Crs_Init and Crs_Destroy, in that
 * order.
 */
#include "viewer_libraries.h"

#include "sigch1.h"
#include "vornch1.h"

ViewerLibraries ViewerLibraries::linked()
{
    return {&Ch_Init, &Ch_Destroy, &Crs_Init, &Crs_Destroy};
}
