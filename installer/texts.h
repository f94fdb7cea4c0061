#pragma once

#include "platform.h"

// Every text the installer shows, in German and Italian, as UTF-16 on Windows (wide strings).
namespace lorvane::updater {

struct Texts {
    const wchar_t* confirmTitle;
    const wchar_t* confirmText;
    const wchar_t* progressTitle;
    const wchar_t* progressHeading;
    const wchar_t* statusFirst;
    const wchar_t* statusClosing;
    const wchar_t* statusExtracting;
    const wchar_t* statusCopying;
    const wchar_t* statusFinishing;
    const wchar_t* statusDone;
    const wchar_t* statusFailed;
    const wchar_t* completionTitle;
    const wchar_t* completionHeading;
    const wchar_t* completionText;
    const wchar_t* completionCheckBox;
    const wchar_t* completionButton;
};

const Texts& textsFor(Language language);

// The box for a wrong command line is always German: the language is not known yet.
extern const wchar_t* const argumentErrorTitle;
extern const wchar_t* const argumentErrorText;

} // namespace lorvane::updater
