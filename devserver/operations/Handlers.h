#pragma once
// The handlers of the operation table, by area. Each takes a call whose body the table has
// checked: every listed member is present with its kind, the tenant code is right, and, for the
// operations that ask for one, the token named a user.
#include "devserver/Operation.h"

namespace tallowmere::devserver {

// Sign-in, tokens, environment, password reset, connection test, versions, language packs.
OperationAnswer validateAppUser(Call& call);
OperationAnswer generateJwtToken(Call& call);
OperationAnswer getADEnvironment(Call& call);
OperationAnswer generateLinkForgotPassword(Call& call);
OperationAnswer testConnection(Call& call);
OperationAnswer connectionCheck(Call& call);
OperationAnswer getAppVersions(Call& call);
OperationAnswer getLocalizationData(Call& call);

// Companies and service centres.
OperationAnswer getCompanyByUser(Call& call);
OperationAnswer getServiceCentersByUser(Call& call);
OperationAnswer getOfflineCompanyServiceCenterList(Call& call);

// Type-ahead and pick-list look-ups.
OperationAnswer findUnitNumbers(Call& call);
OperationAnswer findSerialNumbers(Call& call);
OperationAnswer findCustomerNumbers(Call& call);
OperationAnswer findUnitByBarcode(Call& call);
OperationAnswer findModels(Call& call);
OperationAnswer getProductCategories(Call& call);
OperationAnswer getProductLines(Call& call);
OperationAnswer getManufacturers(Call& call);
OperationAnswer getModelList(Call& call);

// A unit's configuration, a customer's equipment, rent-ready, adding equipment.
OperationAnswer getEquipmentConfigurationByUnit(Call& call);
OperationAnswer getEquipmentsByCustomer(Call& call);
OperationAnswer changeRentReady(Call& call);
OperationAnswer getLineOfBusiness(Call& call);
OperationAnswer quickAddEquipment(Call& call);

// Cycle count.
OperationAnswer getEquipmentOffice(Call& call);
OperationAnswer getDetailsForCycleCount(Call& call);
OperationAnswer getMultipleDetailsForCycleCount(Call& call);
OperationAnswer saveCycleCountData(Call& call);
OperationAnswer saveMultipleCycleCountData(Call& call);

// Device token, tutorial, e-mail resend.
OperationAnswer setDeviceToken(Call& call);
OperationAnswer skipIntroScreen(Call& call);
OperationAnswer resendEmail(Call& call);

}  // namespace tallowmere::devserver
