#pragma once

#include <string>

#include "corvina/LogUtility/LogEmailModel.h"

namespace corvina {

// What the report says about the device it was sent from.
struct ReportDevice {
  std::string deviceInfo;  // "iPhone 13 - Linux 6.1.0": model, system name and version
  std::string resolution;  // "1170x2532(pixels) 390x844(logical)"

  static ReportDevice current();
};

// The report's plain text: the standard layout, or the warehouse one (warehouse and tenant code
// lines in place of the service center line). Absent details read as the report's defaults.
std::string diagnosticsReportText(const LogEmailModel& details, const ReportDevice& device,
                                  bool warehouseLayout);

// Whether the configured product asks for the warehouse layout.
bool usesWarehouseLayout();

// The report's file name for the logs archive, "Diagnostics.zip" when it has none.
std::string logsArchiveName(const LogEmailModel& details);
// The name the logs archive is attached under: app name, "_", the logs archive's name.
std::string logsAttachmentName(const LogEmailModel& details);
// The name a database archive is attached under: the file's name with ".sqlite" made
// "sqlite.zip" ("Store.sqlite" -> "Storesqlite.zip").
std::string databaseAttachmentName(const std::string& databaseFileName);

}  // namespace corvina
