#pragma once

#include "platform/foundation/FileLock.h"

namespace corvina {

// The lock every instance of the app on this home holds from making a report's archives until
// they are read into the mail or the sheet, and while removing them: the archives lie at the
// same places for all. Its file is hidden in the documents folder, so erasing the documents
// leaves it.
platform::FileLock lockReportArchives();

}  // namespace corvina
