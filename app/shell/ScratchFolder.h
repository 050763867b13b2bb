#pragma once

namespace tallowmere {

// Takes the app home's scratch folder for this process. Each running instance holds the home's
// instance lock ("tmp.lock" beside the folder) shared while it runs; a launch that finds no other
// instance running empties the folder first, so what an earlier run left goes, and nothing that a
// running instance is using (a report's archives) is taken from under it. Call after the home is
// configured, on the main thread; configuring another home lets go of the former one.
void claimScratchFolder();

}  // namespace tallowmere
