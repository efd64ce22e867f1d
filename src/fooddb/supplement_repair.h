#pragma once
// Start-up repair of the food database after a crash in the middle of a change of the user's
// foods (see supplement_rewrite.h for the order of the writes). The one state a crash can leave
// that needs mending is FLFOOD.DAT already new and FL.HDR still old: then FL.HDR.tmp lies whole
// beside them, its value 23 disagrees with FL.HDR's, and FLFOOD.DAT's length and FLUSER.DAT agree
// with it. The change is then finished by renaming FL.HDR.tmp over FL.HDR. Every other leftover
// temporary file is from a change that was never made and is removed.
#include <filesystem>

#include "console/console.h"
#include "storage/folder_lock.h"

namespace fl {

enum class RepairResult {
  Sound,        // nothing to mend (leftover temporary files removed)
  Repaired,     // the interrupted change was finished
  NotRepaired,  // it needed finishing, but FL.HDR could not be replaced
};

// Runs before the category bounds are loaded. A missing FLFOOD.DAT or FL.HDR is left for the
// missing-file exit: nothing is created. Takes the folder's lock: while another copy holds it,
// the temporary files are that copy's own and nothing is touched (Sound).
RepairResult RepairFoodDatabase(const std::filesystem::path& folder);

// The same for a writer that already holds the folder's lock.
RepairResult RepairFoodDatabaseLocked(const std::filesystem::path& folder, const FolderLock& lock);

// Tells the user what the repair did and waits for Enter; nothing for Sound.
void ShowRepairNotice(Console& con, RepairResult result);

}  // namespace fl
