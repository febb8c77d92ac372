#include "solver/src/run_data.h"
