/*
 * Keeps one file name from being left behind when a termination signal ends the process, and makes
 * and recognises the names used for such files. The constructor puts a handler on the ending
 * signals, Hold publishes a name in file-wide variables that the handler reads, Release withdraws
 * it, and the destructor puts the earlier actions back. Those variables belong to no object, so
 * two objects alive together would share them. Making and recognising a name both split it through
 * siblingPartsOf, which keeps the two in agreement.
 */
#include "AfxTemporaryName.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <unistd.h>

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr size_t kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// What the handler reads: written before heldName is set, so a signal sees
// either no name or a whole one.
int heldFolder = -1;
char heldNameText[NAME_MAX + 1];
std::atomic<bool> heldName{false};

struct sigaction previousActions[kSignalCount];
bool installed[kSignalCount];

// Runs at any point of the program, so it keeps to an atomic load, unlinkat and raise, which are
// allowed in a signal handler; no memory is allocated and no lock is taken.
void removeHeldNameAndEnd(int signalNumber)
{
    const int savedErrno = errno;
    if (heldName.load())
        ::unlinkat(heldFolder, heldNameText, 0);
    // The action is back to the default (SA_RESETHAND) and the signal is not
    // blocked here (SA_NODEFER), so raising it ends the process as it would
    // have ended without this handler.
    ::raise(signalNumber);
    errno = savedErrno;
}

} // namespace

AfxTemporaryName::AfxTemporaryName()
{
    for (size_t i = 0; i < kSignalCount; ++i) {
        installed[i] = false;
        // A signal that is already handled or ignored fails this test and keeps installed[i]
        // false, so the destructor leaves it alone too.
        if (::sigaction(kEndingSignals[i], nullptr, &previousActions[i]) != 0 ||
            previousActions[i].sa_handler != SIG_DFL || (previousActions[i].sa_flags & SA_SIGINFO))
            continue;
        struct sigaction action {};
        action.sa_handler = removeHeldNameAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        installed[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
}

AfxTemporaryName::~AfxTemporaryName()
{
    Release();
    for (size_t i = 0; i < kSignalCount; ++i) {
        if (installed[i])
            ::sigaction(kEndingSignals[i], &previousActions[i], nullptr);
    }
}

void AfxTemporaryName::Hold(int hFolder, const std::string& name)
{
    // The flag goes down before the text changes, so a signal in the middle of the copy removes
    // nothing instead of following a half-written name.
    heldName.store(false);
    heldFolder = hFolder;
    const size_t length = name.size() < NAME_MAX ? name.size() : NAME_MAX;
    std::memcpy(heldNameText, name.data(), length);
    heldNameText[length] = '\0';
    heldName.store(true);
}

void AfxTemporaryName::Release()
{
    heldName.store(false);
}

namespace {

constexpr char kMarkerLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// A fresh name is "." + the stem + ".~" + this many letters + the extension.
constexpr size_t kMarkerLetterCount = 8;
constexpr std::string_view kMarkerStart = ".~";

struct SiblingParts {
    std::string stem;
    std::string extension;
};

SiblingParts siblingPartsOf(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    // The last dot counts: "a.tar.gz" gives ".gz". A name whose only dot comes first, such as
    // ".profile", is all stem.
    std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
    if (extension.size() > 16)
        extension.clear();
    // With a NAME_MAX of 255 and ".csv", 255 - 1 - 2 - 8 - 4 leaves 240 bytes for the stem.
    const size_t room = NAME_MAX - 1 - kMarkerStart.size() - kMarkerLetterCount - extension.size();
    return {name.substr(0, std::min(name.size() - extension.size(), room)), extension};
}

} // namespace

std::string AfxFreshSiblingName(const std::string& name)
{
    static std::mt19937_64 generator{std::random_device{}() ^ static_cast<unsigned long long>(::getpid())};
    const SiblingParts parts = siblingPartsOf(name);
    std::string marker(kMarkerStart);
    // The array's terminating zero is left out of the count, so it is never drawn as a letter.
    for (size_t i = 0; i < kMarkerLetterCount; ++i)
        marker += kMarkerLetters[generator() % (sizeof kMarkerLetters - 1)];
    return "." + parts.stem + marker + parts.extension;
}

bool AfxIsFreshSiblingName(std::string_view candidate, const std::string& name)
{
    const SiblingParts parts = siblingPartsOf(name);
    const std::string head = "." + parts.stem + std::string(kMarkerStart);
    // The length is compared first: a candidate shorter than the extension would make the last
    // substr start out of range and throw.
    if (candidate.size() != head.size() + kMarkerLetterCount + parts.extension.size() ||
        candidate.substr(0, head.size()) != head ||
        candidate.substr(candidate.size() - parts.extension.size()) != parts.extension)
        return false;
    const std::string_view letters = candidate.substr(head.size(), kMarkerLetterCount);
    return letters.find_first_not_of(kMarkerLetters) == std::string_view::npos;
}
