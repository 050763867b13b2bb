/*
 * Counts the live probes per thread, so probes nest and other threads are unaffected.
 */
#include "platform/ui/HitTestProbe.h"

namespace platform::ui {
namespace {

thread_local int probes = 0;

}  // namespace

HitTestProbe::HitTestProbe() { ++probes; }

HitTestProbe::~HitTestProbe() { --probes; }

bool HitTestProbe::active() { return probes > 0; }

}  // namespace platform::ui
