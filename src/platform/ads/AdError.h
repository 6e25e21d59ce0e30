#pragma once
// Why a load or a show did not succeed. The message is the text a caller logs.
#include <string>

class AdError {
public:
    enum class Code {
        NetworkError,      // the request never got an answer
        NoFill,            // the network had no advertisement for the request
        ShowFailed,        // the advertisement could not be put on screen
        AlreadyShown,      // a full-screen advertisement is shown once only
        Destroyed,         // the advertisement was destroyed before it was shown
        AnotherAdShowing,  // one full-screen advertisement at a time
    };

    explicit AdError(Code code);

    Code GetCode() const { return code_; }
    const std::string& GetMessage() const { return message_; }

private:
    Code code_;
    std::string message_;
};
