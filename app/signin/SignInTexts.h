/*
 * Holds each sign-in and reset text as a key and an English default, and declares localized, which
 * turns one into what a screen shows. The constants are inline constexpr, so every file that
 * includes this header shares one definition.
 */
#pragma once

#include <string>

namespace tallowmere {

// A user-visible text: its localization key and its English default.
struct LocalizedText {
  // Both members are raw pointers that must outlive every use; in this header both point at string
  // literals.
  const char* key;
  const char* defaultText;
};

// The stored server text of the key, or the default (the store's localized-text look-up).
std::string localized(const LocalizedText& text);

// The texts the sign-in and reset screens show.
namespace texts {
inline constexpr LocalizedText errorTitle{"Error", "Error"};
inline constexpr LocalizedText invalidCredentials{"InvalidUsrPwd", "Invalid Username or Password"};
inline constexpr LocalizedText noInternetTitle{"ATNoInternet", "No Internet"};
inline constexpr LocalizedText noInternetMessage{
    "AMNoInternet",
    "You appear to be offline. Please connect to the internet and try again or please make sure "
    "that your app is in online mode."};
inline constexpr LocalizedText inactiveUser{"UserIsInactiveMessage",
                                            "User is inactive. Please contact administrator."};
inline constexpr LocalizedText keystoreUnwritable{
    "KeystoreUnwritable",
    "Your sign-in can't be kept on this device: its keystore can't be written."};
inline constexpr LocalizedText kindlyEnter{"KindlyEnter", "Kindly enter"};
// The reset screen's label text unless the stored validation type is UserPrincipalName.
inline constexpr LocalizedText userName{"UserName", "Username"};
inline constexpr LocalizedText password{"Password", "Password"};
inline constexpr LocalizedText adUserName{"ADUserName", "AD Username"};
inline constexpr LocalizedText adPassword{"ADPassword", "AD Password"};
// Chosen over userName for the label when the stored validation type is "UserPrincipalName".
inline constexpr LocalizedText domainUserName{"DomainUserNameText", "jane.doe@example.com"};
inline constexpr LocalizedText signIn{"SignIn", "SIGN IN"};
inline constexpr LocalizedText troubleSigningIn{"TroubleSigningIn", "Trouble signing in?"};
inline constexpr LocalizedText forgotPassword{"ForgotPassword", "Forgot your Password ?"};
inline constexpr LocalizedText settingsRequiredTitle{"ServiceURLTenantCodeRequired",
                                                     "Service URL and Tenant Code Required"};
inline constexpr LocalizedText settingsRequiredMessage{
    "SettingsRequiredMessage",
    "Tap on Settings, enter the service URL and tenant code, and tap on Save"};
inline constexpr LocalizedText settingsButton{"Settings", "Settings"};
// Capitalized before it reaches the reset screen's navigation bar.
inline constexpr LocalizedText resetPasswordTitle{"ResetPassword", "Reset Password"};
inline constexpr LocalizedText successTitle{"Success", "Success"};
// Passed by the reset presenter when the server answers with user id 0.
inline constexpr LocalizedText invalidUserName{"InvalidUsrName", "Invalid Username"};
// The success message the reset presenter shows for any non-zero user id.
inline constexpr LocalizedText resetLinkSent{
    "InvalidLinkResetPassword",
    "The link for resetting password has been sent successfully to your registered email Id."};
}  // namespace texts

}  // namespace tallowmere
