// The meal model's code arrives with meal planning; this unit keeps the library non-empty.
#include "meals/composition.h"
