/*
 * Holds the fixed table of analytics request signatures, one per kind, each an ordered list of
 * typed fields with an optional event name, and checks a request against it. isWellFormed looks up
 * the kind's signature, then compares the request's value array with the signature's fields
 * position by position, so order matters as much as type. Field keys are never consulted. Field
 * lists used by more than one kind are defined once and shared.
 */
#include "platform/forms/FormsAnalyticsRequest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform::forms {

namespace {

constexpr FormsValueType I = FormsValueType::integer;
constexpr FormsValueType T = FormsValueType::text;
constexpr FormsValueType F = FormsValueType::flag;

using Fields = std::vector<FormsAnalyticsField>;

// Shared field lists: a change here changes every kind that names the list (kTemplateTransaction
// serves 30 and 36, kSignature 34 and 35, kTransactionTemplate 38 and 39, kFileTyped 42 and 43).
const Fields kTemplateTransaction = {{"templateId", I}, {"templateName", T}, {"transactionId", I}};
const Fields kSignature = {{"templateId", I},    {"templateName", T}, {"signatureName", T},
                           {"transactionId", I}, {"questionId", T},   {"answerId", I}};
const Fields kTransactionTemplate = {{"transactionId", I}, {"templateId", I}, {"templateName", T}};
const Fields kFileTyped = {
    {"transactionId", I}, {"questionId", I}, {"answerId", I}, {"fileType", T}};

// Checks only the JSON kind of the value. An integer field needs a JSON integer, so 3.0, "3" and
// true all fail for it.
bool matches(const json::Value& value, FormsValueType type) {
  switch (type) {
    case FormsValueType::integer:
      return value.is_number_integer();
    case FormsValueType::text:
      return value.is_string();
    case FormsValueType::flag:
      return value.is_boolean();
  }
  // Reached only for a type value outside the three enumerators, which then matches nothing.
  return false;
}

}  // namespace

const std::vector<FormsAnalyticsSignature>& formsAnalyticsSignatures() {
  // Built once on first call, with that construction guarded by the language against concurrent
  // callers. Pointers into it stay valid for the rest of the program. Kinds must stay unique,
  // since lookup returns the first match.
  static const std::vector<FormsAnalyticsSignature> signatures = {
      {17,
       {{"reportName", T}, {"reportUrl", T}, {"transactionId", I}, {"isReportSent", F}},
       "Report_Shared"},
      {18, {{"alertMessage", T}, {"alertTitle", T}}, "Alert_Shown"},
      {19, {{"activityId", I}, {"activityNo", I}, {"activityName", T}}, nullptr},
      {20,
       {{"templateId", I}, {"templateName", T}, {"isPreviousTemplate", F}, {"isSubmitted", F}},
       nullptr},
      {21,
       {{"transactionId", I}, {"templateId", I}, {"activityId", I}, {"numberOfFiles", I}},
       nullptr},
      {22,
       {{"transactionId", I},
        {"templateId", I},
        {"activityId", I},
        {"numberOfFiles", I},
        {"reportName", T}},
       nullptr},
      {23, {{"transactionId", I}, {"templateId", I}, {"activityId", I}}, nullptr},
      {24, {{"transactionId", I}, {"reportUrl", T}, {"reportName", T}}, nullptr},
      {25, {{"transactionId", I}}, "Email_Resent"},
      {26, {{"transactionId", I}, {"serviceOrderNumber", T}, {"unitNumber", T}}, nullptr},
      {27, {{"templateId", I}, {"templateName", T}, {"numberOfSections", I}}, "Form_Rendered"},
      {28, {{"templateId", I}, {"templateName", T}, {"questionCategoryId", I}}, nullptr},
      {29,
       {{"templateId", I},
        {"templateName", T},
        {"questionCategoryId", I},
        {"questionId", I},
        {"answerId", I},
        {"commentText", T}},
       "Comment_Saved"},
      {30, kTemplateTransaction, nullptr},
      {31,
       {{"templateId", I},
        {"templateName", T},
        {"transactionId", I},
        {"questionId", I},
        {"answerId", I}},
       nullptr},
      {32,
       {{"templateId", I},
        {"templateName", T},
        {"questionCategoryId", I},
        {"questionId", I},
        {"answerId", I},
        {"sectionName", T},
        {"validationName", T}},
       nullptr},
      {33,
       {{"templateId", I}, {"templateName", T}, {"transactionId", T}, {"numberOfSignatures", I}},
       nullptr},
      {34, kSignature, "Signature_Added"},
      {35, kSignature, nullptr},
      {36, kTemplateTransaction, nullptr},
      {37,
       {{"templateId", I}, {"templateName", T}, {"transactionId", I}, {"isSubmitted", F}},
       nullptr},
      {38, kTransactionTemplate, nullptr},
      {39, kTransactionTemplate, nullptr},
      {40,
       {{"transactionId", I},
        {"templateId", I},
        {"templateName", T},
        {"statusCode", I},
        {"failureMessage", T}},
       nullptr},
      {41, {{"transactionId", I}, {"questionId", I}, {"answerId", I}}, nullptr},
      {42, kFileTyped, nullptr},
      {43, kFileTyped, nullptr},
      {44,
       {{"transactionId", I},
        {"questionId", I},
        {"answerId", I},
        {"fileType", T},
        {"numberOfFiles", I}},
       nullptr},
      {45,
       {{"transactionId", I}, {"questionId", I}, {"answerId", I}, {"fileType", T}, {"fileName", T}},
       "Media Captured"},
      {46,
       {{"transactionId", I},
        {"questionId", I},
        {"answerId", I},
        {"fileName", T},
        {"numberOfAnnotations", I}},
       "Image_Edited"},
      {47,
       {{"transactionId", I}, {"questionId", I}, {"answerId", I}, {"fileName", T}, {"fileType", T}},
       "Image_Cropped"},
      {48,
       {{"transactionId", I},
        {"questionId", I},
        {"answerId", I},
        {"fileName", T},
        {"isSalesImage", F}},
       nullptr},
      {49,
       {{"transactionId", I}, {"questionId", I}, {"answerId", I}, {"fileName", T}, {"fileUrl", T}},
       "Video_Opened"},
      {50,
       {{"transactionId", I},
        {"questionId", I},
        {"answerId", I},
        {"fileName", T},
        {"fileType", T},
        {"numberOfChunks", I},
        {"isManualUpload", F}},
       "Media_Uploaded"},
  };
  return signatures;
}

const FormsAnalyticsSignature* formsAnalyticsSignature(int kind) {
  const auto& all = formsAnalyticsSignatures();
  // Linear search over the table. The result points into the static vector, or is nullptr when no
  // entry has this kind.
  const auto found = std::find_if(
      all.begin(), all.end(), [kind](const FormsAnalyticsSignature& s) { return s.kind == kind; });
  return found == all.end() ? nullptr : &*found;
}

bool FormsAnalyticsRequest::isWellFormed() const {
  const auto* signature = formsAnalyticsSignature(kind);
  // An unknown kind, a values that is not an array, or a count mismatch fails before any type
  // check. Example: kind 25 has one field, so values [7] passes this step and [7, 8] does not.
  if (signature == nullptr || !values.is_array() || values.size() != signature->fields.size()) {
    return false;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Position i must match field i's type, so [7] is well formed for kind 25 but ["7"] is not.
    if (!matches(values[i], signature->fields[i].type)) return false;
  }
  // An absent extra map is allowed; a present one must be a JSON object, so a JSON null stored in
  // the optional fails.
  return !extraParameters || extraParameters->is_object();
}

}  // namespace platform::forms
