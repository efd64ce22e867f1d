#include "diet/diet_state.h"  // the diet manager arrives here
