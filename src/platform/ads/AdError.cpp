/*
 * Turns an error code into its fixed text once, when the error is built, so the message needs no
 * later lookup; a value outside the listed codes reads "Unknown error."
 */
#include "platform/ads/AdError.h"

static const char* MessageOf(AdError::Code code) {
    switch (code) {
        case AdError::Code::NetworkError: return "Network error.";
        case AdError::Code::NoFill: return "No fill.";
        case AdError::Code::ShowFailed: return "The ad could not be shown.";
        case AdError::Code::AlreadyShown: return "The ad has already been shown.";
        case AdError::Code::Destroyed: return "The ad has been destroyed.";
        case AdError::Code::AnotherAdShowing: return "Another full-screen ad is already showing.";
    }
    return "Unknown error.";
}

AdError::AdError(Code code) : code_(code), message_(MessageOf(code)) {}
