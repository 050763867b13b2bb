/*
 * Checks the diagnostics report text and the attachment names built from a LogEmailModel.
 * diagnosticsReportText lays out bullet lines from the model and a ReportDevice, in either a
 * standard or a warehouse layout. usesWarehouseLayout picks between the two from the shared
 * configuration's product name.
 */
#include <gtest/gtest.h>

#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "corvina/LogUtility/DiagnosticsReport.h"

namespace {

using corvina::LogEmailModel;

// The first string fills the Device Info line and the second fills the Device Resolution line,
// both copied verbatim.
const corvina::ReportDevice kDevice{"iPhone 13 - Linux 6.1.0",
                                    "1170x2532(pixels) 390x844(logical)"};

// Sets every field that the report or the attachment names read, so the filled cases show where
// each one lands.
LogEmailModel fullModel() {
  LogEmailModel model;
  model.buildNumber = "311";
  model.versionNumber = "3.2";
  model.userId = "42";
  model.userName = "Ann Smith";
  model.company = "ACME Rentals";
  model.serviceCenter = "North Yard";
  model.serviceUrl = "https://erp.example/api/";
  model.appName = "Tallowmere+";
  model.tenantCode = "ACME01";
  return model;
}

TEST(DiagnosticsReportTest, TextLayoutsByteForByte) {
  struct Case {
    const char* name;
    LogEmailModel model;
    bool warehouse;
    std::string expected;
  };
  // Empty fields print as nothing, except the user name and app version (and the tenant code in
  // the warehouse layout), which fall back to "N/A". An empty app name leaves the title starting
  // with a blank. The warehouse layout relabels the service centre as Warehouse and adds a Tenant
  // Code line. Every report ends with a blank line.
  const Case cases[] = {
      {"standard, nothing set", LogEmailModel{}, false,
       " Diagnostics details :\n\n"
       "\u2022 User :  - N/A\n"
       "\u2022 Company : \n"
       "\u2022 Service Center : \n"
       "\u2022 Service URL : \n"
       "\u2022 App Version : N/A\n"
       "\u2022 Device Info : iPhone 13 - Linux 6.1.0\n"
       "\u2022 Device Resolution : 1170x2532(pixels) 390x844(logical)\n\n"},
      {"standard, everything set", fullModel(), false,
       "Tallowmere+ Diagnostics details :\n\n"
       "\u2022 User : 42 - Ann Smith\n"
       "\u2022 Company : ACME Rentals\n"
       "\u2022 Service Center : North Yard\n"
       "\u2022 Service URL : https://erp.example/api/\n"
       "\u2022 App Version : 3.2\n"
       "\u2022 Device Info : iPhone 13 - Linux 6.1.0\n"
       "\u2022 Device Resolution : 1170x2532(pixels) 390x844(logical)\n\n"},
      {"warehouse, nothing set", LogEmailModel{}, true,
       " Diagnostics details :\n\n"
       "\u2022 User :  - N/A\n"
       "\u2022 Company : \n"
       "\u2022 Warehouse : \n"
       "\u2022 Tenant Code : N/A\n"
       "\u2022 Service URL : \n"
       "\u2022 App Version : N/A\n"
       "\u2022 Device Info : iPhone 13 - Linux 6.1.0\n"
       "\u2022 Device Resolution : 1170x2532(pixels) 390x844(logical)\n\n"},
      {"warehouse, everything set", fullModel(), true,
       "Tallowmere+ Diagnostics details :\n\n"
       "\u2022 User : 42 - Ann Smith\n"
       "\u2022 Company : ACME Rentals\n"
       "\u2022 Warehouse : North Yard\n"
       "\u2022 Tenant Code : ACME01\n"
       "\u2022 Service URL : https://erp.example/api/\n"
       "\u2022 App Version : 3.2\n"
       "\u2022 Device Info : iPhone 13 - Linux 6.1.0\n"
       "\u2022 Device Resolution : 1170x2532(pixels) 390x844(logical)\n\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(corvina::diagnosticsReportText(c.model, kDevice, c.warehouse), c.expected) << c.name;
  }
}

TEST(DiagnosticsReportTest, WarehouseLayoutOnlyForItsProduct) {
  auto& productName = corvina::CorvinaConfiguration::sharedInstance().productName;
  // Only one product name, matched exactly and case-sensitively, selects the warehouse layout. An
  // absent name does not.
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {std::nullopt, false}, {"Kestrelwick", true}, {"kestrelwick", false}, {"Tallowmere", false}};
  for (const auto& [product, warehouse] : cases) {
    productName = product;
    EXPECT_EQ(corvina::usesWarehouseLayout(), warehouse) << product.value_or("absent");
  }
  // The configuration is a shared instance, so the name is cleared for later tests.
  productName.reset();
}

TEST(DiagnosticsReportTest, AttachmentNames) {
  LogEmailModel model;
  // The name is the app name, an underscore, then the model's file name, or "Diagnostics.zip" when
  // none is set. An empty app name leaves a leading underscore.
  EXPECT_EQ(corvina::logsAttachmentName(model), "_Diagnostics.zip");
  model.appName = "Tallowmere+";
  EXPECT_EQ(corvina::logsAttachmentName(model), "Tallowmere+_Diagnostics.zip");
  model.fileName = "Report.zip";
  EXPECT_EQ(corvina::logsAttachmentName(model), "Tallowmere+_Report.zip");

  // Each ".sqlite" in the name becomes "sqlite.zip", as the doubled and -wal cases show. Names
  // without it come back unchanged.
  const std::pair<std::string, std::string> databases[] = {
      {"Store.sqlite", "Storesqlite.zip"},
      {"Store.db", "Store.db"},
      {"a.sqlite.sqlite", "asqlite.zipsqlite.zip"},
      {"Tallowmere.sqlite-wal", "Tallowmeresqlite.zip-wal"},
  };
  for (const auto& [file, attachment] : databases) {
    EXPECT_EQ(corvina::databaseAttachmentName(file), attachment) << file;
  }
}

}  // namespace
