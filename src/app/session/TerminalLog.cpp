/*
 * Filters log lines by severity for the terminal and, unless verbose, turns the first failed
 * country lookup into one plain warning and drops later ones.
 */
#include "app/session/TerminalLog.h"

#include <string>

namespace {

constexpr std::string_view kLookupFailed = "IP API hata: ";  // the country-flag lookup's error line

}  // namespace

void TerminalLog::Write(LogLevel level, std::string_view message) {
    out_.minimum = verbose ? LogLevel::Info : LogLevel::Warning;
    if (!verbose && message.starts_with(kLookupFailed)) {
        // The lock makes check and set one step, so threads failing together print one warning.
        std::lock_guard lock(mutex_);
        if (lookupReported_) return;
        lookupReported_ = true;
        out_.Write(LogLevel::Warning, "the country-flag service did not answer (" +
                                          std::string(message.substr(kLookupFailed.size())) +
                                          "); the default flag is shown");
        return;
    }
    out_.Write(level, message);
}
