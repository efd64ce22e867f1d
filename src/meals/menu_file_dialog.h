#pragma once
// The save dialogue that ends every meal planning: SAVE MENU (Y/N)? on row 23; Y asks for a file
// name (".MNU" added, an existing file replaced only after a second Y), N saves to BACKUP.MNU
// without asking. Then the main menu. An empty meal is not saved.
//
// The menu's date text becomes today's date on saving when the number of items differs from the
// menu file read last, or when edit mode was entered since the planning screen was last entered;
// a menu read and saved unchanged keeps its date.
//
// A file that cannot be written gets a one-line message on row 23 naming it; the old file stays
// as it was. For a named file the name is asked again (Esc then goes back to the SAVE MENU
// question, so a folder that takes no file cannot hold the user); for BACKUP.MNU the message
// waits for Enter and the main menu follows. A file that was written but whose folder the disk
// did not confirm (the new menu is in place, but may not survive a power loss) gets "NAME SAVED,
// BUT THE DISK DID NOT CONFIRM IT." on row 23, waiting for Enter; then the main menu.
#include "console/trampoline.h"

namespace fl {

struct FoodAnalysisContext;

Step<FoodAnalysisContext> SaveMenuDialog(FoodAnalysisContext& ctx);

}  // namespace fl
