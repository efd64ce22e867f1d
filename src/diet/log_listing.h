#pragma once
// LIST LOG: a dieter's plan and every log record, ten records to a page, one row per day. It
// only reads.
#include "diet/diet_manager.h"

namespace fl {

// The whole operation; returns to the menu with REGISTER highlighted.
DietStep ListLog(DietContext& ctx);

}  // namespace fl
